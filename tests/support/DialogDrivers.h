// SPDX-License-Identifier: MIT
#pragma once

// Drivers for the modal steps of a script function, acting as a user does.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ModalDriver.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "ui/folders/FolderBrowser.h"
#include "ui/functions/OptionsDlgs.h"
#include "ui/scripts/SelectDlg.h"

namespace talven::test {

// The folder browser, answered as a user picks a folder in it.
inline void ChooseFolder(const std::string& folder) {
  WhenModal<CFolderBrowser>([folder](CFolderBrowser* browser) {
    EXPECT_TRUE(browser->SelectFolder(folder));
    Button(browser, QDialogButtonBox::Ok)->click();
  });
}

// The next message box, answered with OK; its text goes into `text` when given.
inline void ConfirmMessage(QString* text = nullptr) {
  WhenModal<QMessageBox>([text](QMessageBox* box) {
    if (text) *text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
}

// A function's option dialog as its option step opens it, shown but not run.
inline std::unique_ptr<COptionsDlg> ShowOptionsDlg(const Session& session, std::string_view key) {
  CSave14 holder(session);
  EXPECT_EQ(holder.ReadFile(), 1);
  auto dialog = MakeOptionsDlg(session, key, LoadOptions(ScriptFunctionFor(key), holder));
  dialog->show();
  return dialog;
}

// Selects the rows given in the selection dialog and presses OK (then confirms the
// writer's report, whose text goes into `created`) or Cancel.
inline void SelectAndPress(const char* objectName, std::vector<int> rows, bool ok,
                           QString* created = nullptr) {
  WhenModal<CSelectDlg>(objectName, [rows, ok, created](CSelectDlg* select) {
    auto* list = select->findChild<QListWidget*>("drawingList");
    list->clearSelection();
    for (const int row : rows) list->item(row)->setSelected(true);
    if (ok) ConfirmMessage(created);
    Button(select, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
  });
}

// Watches for a selection dialog where none should open; closes it rather than hang.
class SelectionWatch {
 public:
  SelectionWatch() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (auto* select = qobject_cast<CSelectDlg*>(QApplication::activeModalWidget())) {
        m_opened = true;
        select->reject();
      }
    });
    m_timer.start(10);
  }
  bool Opened() const { return m_opened; }

 private:
  QTimer m_timer;
  bool m_opened = false;
};

}  // namespace talven::test
