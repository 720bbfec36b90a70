#pragma once

// The option dialogs of the script functions, and the option step that runs them.

#include <memory>
#include <string_view>

#include "ui/functions/OptionsDlg.h"

namespace talven {

class CRelease14OptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CRelease14OptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "r14", members, parent) {}
};

class CRelease13OptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CRelease13OptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "r13", members, parent) {}
};

class CRelease12OptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CRelease12OptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "r12", members, parent) {}
};

class CA2000OptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CA2000OptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "a2000", members, parent) {}
};

class CCopyPasteOptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CCopyPasteOptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "copypaste", members, parent) {}
};

class CTwoLineOptionsDlg : public COptionsDlg {
  Q_OBJECT
 public:
  CTwoLineOptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr)
      : COptionsDlg(session, "twoline", members, parent) {}
};

// The dialog of a function over the members it opens with.
std::unique_ptr<COptionsDlg> MakeOptionsDlg(const Session& session, std::string_view key,
                                            const ConfigRecord& members, QWidget* parent = nullptr);

// The option step of a function: its dialog, filled from the record, stored on OK.
// 1 when stored (and the output folder exists where the function tests it), else 0.
int RunOptions(const Session& session, std::string_view key, QWidget* parent = nullptr);

}  // namespace talven
