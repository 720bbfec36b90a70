#pragma once

#include "functions/OptionsDlg.h"
#include "functions/ReleaseOptions.h"

namespace talven {

// The option dialog of a release conversion, over the members it is given.
class CReleaseOptionsDlg : public COptionsDlg {
  Q_OBJECT

 public:
  const ReleaseOptions& Options() const { return m_options; }

 protected:
  CReleaseOptionsDlg(const Session& session, Release release, ReleaseOptions options,
                     QWidget* parent);
  bool Validate() override;

 private:
  ReleaseOptions m_options;
};

class CRelease14OptionsDlg : public CReleaseOptionsDlg {
  Q_OBJECT
 public:
  CRelease14OptionsDlg(const Session& session, ReleaseOptions options, QWidget* parent = nullptr)
      : CReleaseOptionsDlg(session, Release::R14, std::move(options), parent) {}
};

class CRelease13OptionsDlg : public CReleaseOptionsDlg {
  Q_OBJECT
 public:
  CRelease13OptionsDlg(const Session& session, ReleaseOptions options, QWidget* parent = nullptr)
      : CReleaseOptionsDlg(session, Release::R13, std::move(options), parent) {}
};

class CRelease12OptionsDlg : public CReleaseOptionsDlg {
  Q_OBJECT
 public:
  CRelease12OptionsDlg(const Session& session, ReleaseOptions options, QWidget* parent = nullptr)
      : CReleaseOptionsDlg(session, Release::R12, std::move(options), parent) {}
};

// The option step: shows the release's dialog filled from the record and stores it on
// OK. 1 when stored and the output folder exists, otherwise 0.
int RunReleaseOptions(const Session& session, Release release, QWidget* parent = nullptr);
int RunRelease14Options(const Session& session, QWidget* parent = nullptr);
int RunRelease13Options(const Session& session, QWidget* parent = nullptr);
int RunRelease12Options(const Session& session, QWidget* parent = nullptr);

}  // namespace talven
