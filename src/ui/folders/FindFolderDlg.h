// SPDX-License-Identifier: MIT
#pragma once

#include "core/session/Session.h"
#include "ui/base/TalvenDialog.h"

class QLineEdit;

namespace talven {

// Looks for a folder, and creates new ones, with the folder browser; nobody uses
// what it finds.
class CFindFolderDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  explicit CFindFolderDlg(const Session& session, QWidget* parent = nullptr);
  QString SelectedFolder() const;
  void OnBrowse();

 private:
  const Session& m_session;
  QLineEdit* m_selected = nullptr;
};

// The find-folder dialog as the menu and the "&New Folder" buttons open it, over the
// active window.
void RunFindFolder(const Session& session);

}  // namespace talven
