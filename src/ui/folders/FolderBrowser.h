// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <string>

#include "core/session/Session.h"
#include "ui/base/TalvenDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace talven {

// The folder browser behind every Browse button: a tree of the file system's folders
// under a title line, with an optional status line and "&New Folder..." button.
class CFolderBrowser : public CTalvenDialog {
  Q_OBJECT

 public:
  struct Options {
    bool statusLine = false;
    bool newFolderButton = false;
  };

  CFolderBrowser(const Session& session, QWidget* owner, const QString& title,
                 const std::string& initialFolder, Options options);

  // 1 when a folder was chosen (Result() then holds its path), 0 otherwise.
  int Run();
  const std::string& Result() const { return m_result; }
  // The folder selected in the tree; empty before anything is selected.
  const std::string& CurrentFolder() const { return m_current; }

  // Expands the tree down to a folder and selects it; false when it is not there.
  bool SelectFolder(const std::string& path);
  // The New Folder button's work: asks for a name and creates the folder under the
  // current folder, then shows and selects it.
  void OnNewFolder();
  // Takes the folder typed under the tree, when one was, else the one selected.
  void accept() override;

 protected:
  // Keeps the New Folder button beside wherever the layout puts Cancel.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnFirstShow() override;
  void showEvent(QShowEvent* event) override;

 private:
  void FitNames();
  void OnSelectionChanged();
  void Populate(QTreeWidgetItem* item);
  void Refill(QTreeWidgetItem* item);
  QTreeWidgetItem* ChildAt(QTreeWidgetItem* item, const std::string& path);
  void PlaceNewFolderButton();

  const Session& m_session;
  QTreeWidget* m_tree = nullptr;
  QLabel* m_status = nullptr;
  QLineEdit* m_folder = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_newFolder = nullptr;
  std::string m_current;
  std::string m_result;
};

}  // namespace talven
