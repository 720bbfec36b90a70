#pragma once

#include "functions/ReleaseOptions.h"
#include "scripts/SelectDlg.h"

namespace talven {

// The selection dialogs of the release conversions; texts in the order input folder,
// script file, output folder.
class CRelease14SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease14SelectDlg(const Session& session, std::vector<std::string> texts,
                      QWidget* parent = nullptr);
};

class CRelease13SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease13SelectDlg(const Session& session, std::vector<std::string> texts,
                      QWidget* parent = nullptr);
};

class CRelease12SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease12SelectDlg(const Session& session, std::vector<std::string> texts,
                      QWidget* parent = nullptr);
};

// The selection step of a release conversion: reads the record afresh, opens the
// release's dialog with its texts and runs it. Whether it ended with OK.
bool RunReleaseSelection(const Session& session, Release release, QWidget* parent = nullptr);

}  // namespace talven
