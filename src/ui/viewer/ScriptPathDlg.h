// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "core/session/Session.h"
#include "ui/base/TalvenDialog.h"

class QLineEdit;

namespace talven {

// The script folder the viewer lists: its short path, shown shortened to 30 characters.
class CScriptPathDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  CScriptPathDlg(const Session& session, std::string folder, QWidget* parent = nullptr);

  const std::string& Folder() const { return m_folder; }
  void OnBrowse();
  void ShowFolder();
  void accept() override;

 private:
  const Session& m_session;
  std::string m_folder;
  std::string m_display;
  QLineEdit* m_path = nullptr;
  QLineEdit* m_shown = nullptr;
};

// The first step of the viewer: the script folder confirmed or changed, and stored.
// true when the dialog ended with OK and the record was written.
bool RunScriptPath(const Session& session, QWidget* parent = nullptr);

// The width the script folder is shown in.
inline constexpr std::size_t kScriptPathDisplayWidth = 30;

}  // namespace talven
