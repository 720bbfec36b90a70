#pragma once

// The members of the selection family, and the selection step that runs them.

#include "ui/scripts/SelectDlg.h"

namespace talven {

// Texts in the order input folder, script file, output folder.
class CRelease14SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease14SelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "r14", std::move(texts), parent) {}
};

class CRelease13SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease13SelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "r13", std::move(texts), parent) {}
};

class CRelease12SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CRelease12SelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "r12", std::move(texts), parent) {}
};

class CA2000SelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CA2000SelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "a2000", std::move(texts), parent) {}
};

class CCopyPasteSelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CCopyPasteSelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "copypaste", std::move(texts), parent) {}
};

// Texts in the order input folder, script file, commands.
class CTwoLineSelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CTwoLineSelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "twoline", std::move(texts), parent) {}
};

// Texts in the order input folder, script file.
class CPurgeSelectDlg : public CSelectDlg {
  Q_OBJECT
 public:
  CPurgeSelectDlg(const Session& session, std::vector<std::string> texts, QWidget* parent = nullptr)
      : CSelectDlg(session, "purge", std::move(texts), parent) {}
};

// The member of a selection step, over the texts its opener sets.
std::unique_ptr<CSelectDlg> MakeSelectDlg(const Session& session, std::string_view key,
                                          std::vector<std::string> texts, QWidget* parent = nullptr);

// The selection step of a function: reads the record afresh, opens the dialog that
// the settings choose, with its texts, and runs it. Whether it ended with OK; false
// when the settings choose none.
bool RunSelection(const Session& session, const ScriptFunction& function, QWidget* parent = nullptr);

}  // namespace talven
