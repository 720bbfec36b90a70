// SPDX-License-Identifier: MIT
// Each dialog opens with the focus where the user acts first, and a list's entry current,
// so that typing and the arrow keys go there; Enter still presses the default button.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "DialogDrivers.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "ui/config/PropertiesDlg.h"
#include "ui/folders/CreateFolderDlg.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/folders/FolderBrowser.h"
#include "ui/functions/PurgeOptionsDlg.h"
#include "ui/scripts/SelectDlgs.h"
#include "ui/viewer/ScriptPathDlg.h"
#include "ui/viewer/ScriptSelectDlg.h"
#include "ui/viewer/SpView.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

// Opens the program's dialogs over a home folder with the default folders, a first-run record and
// a few files, and checks what the user meets first: the focused widget, the current list entry,
// and OK and Cancel within reach. The dialogs are kept as factories in a table, so that one is
// built, shown, checked and rejected before the next is made. They read the stored record, so a
// test that needs another setting stores it before it builds the dialog.
class FirstFocusTest : public test::UiTest {
 protected:
  void SetUp() override {
    // Made before the files below, because WriteBytes creates no folders and reports no failure.
    for (const char* folder : kDefaultFolders) fs::create_directory(dir / folder);
    StoreRecord(FirstRunRecord(dir.Home()));
    // Two drawings and two scripts, so that a first row is a choice among several.
    for (const char* file :
         {"REL14DWG/A.DWG", "REL14DWG/B.DWG", "SCRIPTS/ONE.SCR", "SCRIPTS/TWO.SCR"})
      test::WriteBytes(dir / file, "AC1015");
  }
};

TEST_F(FirstFocusTest, EveryDialogStartsWhereTheUserActsFirst) {
  const struct {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* focused;
    int currentRow;  // of the focused list; -1 for a widget that is none
  } rows[] = {
      {"create folder",
       [&] { return std::make_unique<CCreateFolderDlg>(QString::fromStdString(dir / "")); },
       "folderName", -1},
      {"script choice", [&] { return std::make_unique<CScriptSelectDlg>(session); }, "scriptList",
       0},
      {"drawing selection",
       [&] {
         return std::make_unique<CSelectDlg>(session, SelectionStepFor("r14"),
                                             SelectTextsFor("r14"),
                                             std::vector<std::string>{"in", "MYSCRIPT.SCR", "out"});
       },
       "drawingList", 0},
      {"folder browser",
       [&] {
         return std::make_unique<CFolderBrowser>(session, nullptr, "Please specify a folder",
                                                 dir / "SCRIPTS", CFolderBrowser::Options{});
       },
       "folderTree", -2},
      {"options", [&] { return test::ShowOptionsDlg(session, "r14"); }, "scriptName", -1},
      {"purge options", [&] { return std::make_unique<CPurgeOptionsDlg>(session, Stored()); },
       "scriptName", -1},
      {"properties", [&] { return std::make_unique<CPropertiesDlg>(session, Stored()); },
       "scriptName", -1},
      {"path to scripts",
       [&] { return std::make_unique<CScriptPathDlg>(session, dir / "SCRIPTS"); }, "browse", -1},
      {"find folder", [&] { return std::make_unique<CFindFolderDlg>(session); }, "browse", -1},
      {"line editor",
       [&] { return std::make_unique<CSpView>(session, nullptr, dir / "SCRIPTS/ONE.SCR"); },
       "lineList", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dialog);
    const std::unique_ptr<QDialog> dialog = row.make();
    dialog->show();
    dialog->activateWindow();
    // The application's focus widget belongs to the active window, so it means nothing before the
    // dialog is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), row.focused);
    // Edit fields and buttons are no item views and skip this part; their row of -1 is never
    // compared.
    if (auto* view = qobject_cast<QAbstractItemView*>(focused)) {
      EXPECT_TRUE(view->currentIndex().isValid());
      // The folder tree's -2 skips the row as well: a row in a tree counts only within its parent.
      // That some entry is current is still required.
      if (row.currentRow >= 0) {
        EXPECT_EQ(view->currentIndex().row(), row.currentRow);
      }
    }
    // Closed before the next dialog asks for activation, and so that TearDown finds no window
    // open.
    dialog->reject();
  }
}

// The entry made current is not selected by it: a dialog that starts with nothing
// selected still has nothing selected.
TEST_F(FirstFocusTest, TheCurrentEntryLeavesTheSelectionAsItWas) {
  ConfigRecord record = Stored();
  // With this value the dialog starts with no drawing selected. It has to be stored first, as the
  // dialog takes its settings from the session.
  record.drawingSelection = 1;
  StoreRecord(record);
  CSelectDlg dialog(session, SelectionStepFor("r14"), SelectTextsFor("r14"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  auto* list = dialog.findChild<QListWidget*>("drawingList");
  // QListWidget's plain setCurrentRow() would normally select the row too, so row 0 with an empty
  // selection shows that the two are handled apart.
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  dialog.reject();
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// Every option dialog and Properties fit the screen they open on, however little room it
// has: the body scrolls, and OK and Cancel stay on the screen.
TEST_F(FirstFocusTest, EveryLargeDialogFitsTheScreenWithItsButtonsOnIt) {
  std::vector<std::pair<std::string, std::function<std::unique_ptr<QDialog>()>>> dialogs;
  for (const ScriptFunction& function : ScriptFunctions())
    dialogs.emplace_back(std::string(function.key),
                         [&] { return test::ShowOptionsDlg(session, function.key); });
  dialogs.emplace_back("properties",
                       [&] { return std::make_unique<CPropertiesDlg>(session, Stored()); });
  for (const auto& [name, make] : dialogs) {
    SCOPED_TRACE(name);
    const std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    // Lets the layout and any resizing settle before sizes are measured.
    QApplication::processEvents();
    const QRect screen = dialog->screen()->availableGeometry();
    // The frame's size counts the title bar and borders, and the available area leaves out what
    // the desktop keeps for itself.
    EXPECT_LE(dialog->frameGeometry().height(), screen.height());
    EXPECT_LE(dialog->frameGeometry().width(), screen.width());
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
      QPushButton* button = test::Button(dialog.get(), which);
      // Maps the button into the dialog's own coordinates, whatever widgets lie between. In a
      // dialog of 400 by 300, a button of 80 by 24 at (310, 270) ends at (389, 293) and is inside;
      // at y 290 it would end at 313 and fail.
      const QRect shown(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
      EXPECT_TRUE(dialog->rect().contains(shown)) << button->text().toStdString();
    }
    dialog->reject();
  }
}

}  // namespace
}  // namespace talven
