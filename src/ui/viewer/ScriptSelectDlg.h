// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/session/Session.h"
#include "ui/base/TalvenDialog.h"

class QLineEdit;
class QListWidget;

namespace talven {

// The scripts of the script folder, one of which the user opens in the line editor.
class CScriptSelectDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  // The session learns the script folder as where the find-folder dialog starts.
  explicit CScriptSelectDlg(Session& session, QWidget* parent = nullptr);

  // The chosen script stored as the one to view, then opened in the editor. Whether
  // the editor ended with Save.
  bool OpenChosenScript();
  void accept() override;

 protected:
  void OnFirstShow() override;

 private:
  void FillList();

  Session& m_session;
  QListWidget* m_list = nullptr;
  QLineEdit* m_total = nullptr;
  std::string m_folder;              // the folder listed, as read
  std::vector<std::string> m_names;  // the rows' file names as bytes
};

}  // namespace talven
