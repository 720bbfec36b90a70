// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "DialogDrivers.h"
#include "RowName.h"
#include "ScopedEnv.h"
#include "core/config/UserSettings.h"
#include "core/config/Properties.h"
#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "platform/Platform.h"
#include "ui/app/MainFrame.h"
#include "ui/config/PropertiesDlg.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::Button;
using test::ReadBytes;
using test::WhenModal;

// Drives the properties dialog against a record stored on disk. SetUp writes the record, a test
// opens the dialog on Stored(), finds child widgets by object name to read, click or type, and
// then reads the record back. Storing is a step of its own after OK, which Confirm joins to the
// press, so a test that skips Confirm leaves the record as it was. Whatever answers a modal
// message or dialog has to be set up before the click or key that opens it.
class PropertiesTest : public test::UiTest {
 protected:
  // The folders get paths that differ from one another, so an edit wired to the wrong field shows
  // a wrong path. The record must be stored before a test builds its dialog, since the dialog is
  // given Stored().
  void SetUp() override {
    record = FirstRunRecord(dir.Home());
    record.scriptFolder = "/stored/scripts";
    record.outputFolder = "/stored/purge";
    record.drawingSelection = 1;
    record.longFilenames = 1;
    record.copyPasteOutputType = 2;
    record.purgeMode = 1;
    record.purgeType = 5;
    record.includeEntityName = 1;
    record.entityName = "HATCH";
    record.foldersDiffer = 0;
    record.purgeRepeat = 7;
    record.zoomMode = 1;
    record.outputRelease = 1;
    // This field holds a year, while its buttons are numbered by place: 2010 checks
    // newReleaseFormat3, and a click on newReleaseFormat5 stores 2018.
    record.newReleaseFormat = 2010;
    record.a2kOutputFolder = "/stored/a2k";
    record.newReleaseOutputFolder = "/stored/newer";
    StoreRecord(record);
  }
  // Looks for the common button base, so radio buttons and check boxes are both found. An unknown
  // name gives null, which the callers do not test for.
  static QAbstractButton* Choice(QWidget* dialog, const QString& name) {
    return dialog->findChild<QAbstractButton*>(name);
  }
  static QLineEdit* Edit(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name);
  }
  // Presses OK and stores what the dialog holds, as the command does.
  bool Confirm(CPropertiesDlg& dialog) {
    Button(&dialog, QDialogButtonBox::Ok)->click();
    // A dialog still visible after OK has refused a value, so nothing is stored. This holds only
    // if the test called show() first: a dialog that was never shown is not visible either.
    if (dialog.isVisible()) return false;
    // The closed dialog still exists in the caller, so its values can be read here. A result of 1
    // counts as stored.
    return StoreProperties(session, dialog.Opened(), dialog.Members()) == 1;
  }

  // The record as SetUp stored it. Confirm does not update it, so tests compare it with fields
  // that an edit must leave alone.
  ConfigRecord record;
};

// Goes through load, edit and store in one pass, so each setting is checked in both directions.
TEST_F(PropertiesTest, EverySettingIsShownAndStoredWithTheScriptPathRebuilt) {
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Talven - properties");
  EXPECT_EQ(Edit(&dialog, "scriptsPath")->text(), "/stored/scripts");
  EXPECT_EQ(Edit(&dialog, "purgeOutputPath")->text(), "/stored/purge");
  EXPECT_EQ(Edit(&dialog, "a2000Path")->text(), "/stored/a2k");
  EXPECT_EQ(Edit(&dialog, "newReleasePath")->text(), "/stored/newer");
  // SetUp does not set this one: it comes from the first-run record, and its leading blank is part
  // of the value.
  EXPECT_EQ(Edit(&dialog, "twoLineCommands")->text(), " projectname project1");
  EXPECT_EQ(Edit(&dialog, "entityName")->text(), "HATCH");
  EXPECT_EQ(Edit(&dialog, "purgeRepeatEdit")->text(), "7");
  // A button is named by its setting and a number, which is the stored value except for
  // newReleaseFormat: purgeType 5 checks purgeType5.
  for (const char* checked : {"drawingSelection1", "longFilenames1", "foldersDiffer0",
                              "copyPasteOutputType2", "zoomMode1", "purgeMode1", "purgeType5",
                              "outputRelease1", "newReleaseFormat3"})
    EXPECT_TRUE(Choice(&dialog, checked)->isChecked()) << checked;
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("includeEntityName")->isChecked());
  EXPECT_EQ(Choice(&dialog, "purgeType4")->text(), "ltypes");
  // The tip ends in a blank, which the comparison includes.
  EXPECT_EQ(dialog.findChild<QPushButton*>("release13Browse")->toolTip(),
            "Find converted release 13 drawings folder ");

  // Each of these differs from the button checked above, so a setting that is not stored keeps its
  // old value and fails below.
  for (const char* click : {"drawingSelection0", "longFilenames0", "foldersDiffer1",
                            "copyPasteOutputType3", "zoomMode2", "purgeMode0", "purgeType7",
                            "outputRelease2", "newReleaseFormat5"})
    Choice(&dialog, click)->click();
  // A click toggles the box, so the stored 1 becomes 0.
  dialog.findChild<QCheckBox*>("includeEntityName")->click();
  Edit(&dialog, "scriptName")->setText("NIGHTLY");
  Edit(&dialog, "twoLineCommands")->setText(" zoom e");
  // The highest count accepted; the refused rows hold 0 and 100, just outside the range.
  Edit(&dialog, "purgeRepeatEdit")->setText("99");
  ASSERT_TRUE(Confirm(dialog));

  const ConfigRecord stored = Stored();
  EXPECT_EQ(stored.drawingSelection, 0);
  EXPECT_EQ(stored.longFilenames, 0);
  EXPECT_EQ(stored.foldersDiffer, 1);  // "No": the folders are not tested
  EXPECT_EQ(stored.copyPasteOutputType, 3);
  EXPECT_EQ(stored.zoomMode, 2);
  EXPECT_EQ(stored.purgeMode, 0);
  EXPECT_EQ(stored.purgeType, 7);
  EXPECT_EQ(stored.includeEntityName, 0);
  EXPECT_EQ(stored.purgeRepeat, 99);
  EXPECT_EQ(stored.outputRelease, 2);
  EXPECT_EQ(stored.newReleaseFormat, 2018);
  EXPECT_EQ(stored.twoLineCommands, " zoom e");
  EXPECT_EQ(stored.scriptName, "NIGHTLY");
  // The path is joined anew from the unchanged folder and the new name.
  EXPECT_EQ(stored.scriptPath, "/stored/scripts" + test::kSep + "NIGHTLY");
  EXPECT_EQ(stored.scriptFolderDisplay, record.scriptFolderDisplay);  // the folder stayed
  EXPECT_TRUE(QtPrompter::AnsweredMessages().empty());
}

struct RefusedRow {
  std::string name;
  const char* edit;
  QString text;
  const char* message;
};

// Each row runs on a freshly stored record, through the SetUp it inherits.
class RefusedValueTest : public PropertiesTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedValueTest, IsToldAndTheDialogStaysOpenUntilMended) {
  const RefusedRow& row = GetParam();
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  // Queued before OK is pressed, because the message is answered while the click is still running.
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  const QString before = Edit(&dialog, row.edit)->text();
  Edit(&dialog, row.edit)->setText(row.text);
  // Confirm is also false when storing fails; the visible dialog on the next line shows that it
  // was OK that refused.
  EXPECT_FALSE(Confirm(dialog));
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
  EXPECT_EQ(QtPrompter::AnsweredMessages()[0].text, row.message);
  // Only the one value is put back, in the same dialog, so the second Confirm shows that a refusal
  // does not block a later OK.
  Edit(&dialog, row.edit)->setText(before);
  EXPECT_TRUE(Confirm(dialog));
}

std::vector<RefusedRow> RefusedRows() {
  std::vector<RefusedRow> rows{
      {"NoPurgePass", "purgeRepeatEdit", "0", "Please enter an integer between 1 and 99."},
      {"OneHundredPurgePasses", "purgeRepeatEdit", "100",
       "Please enter an integer between 1 and 99."},
      {"ControlCharacterInTheEntityName", "entityName", "A" + QString(QChar(0x7F)),
       "The value of entityName holds a line break or another control character, which would "
       "break the script's lines. Separate commands with blanks."}};
#ifndef _WIN32  // in UTF-8 the letter takes two bytes; a Windows code page holds it in one
  // 128 letters of two bytes make 256, one over the limit, though a count of characters would let
  // them pass.
  rows.push_back({"ScriptNameLongerThanItsFieldInBytes", "scriptName", QString(128, QChar(0xE9)),
                  "Enter no more than 255 characters."});
#endif
  return rows;
}

// The last argument names each case after its row; gtest needs these names to be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest, ::testing::ValuesIn(RefusedRows()),
                         test::RowName<RefusedRow>);

TEST_F(PropertiesTest, ABrowsedFolderGetsItsDisplayCopyAndWhatWasTypedStays) {
  fs::create_directories(dir / "Converted drawings for the harbour project/R14");
  const std::string chosen = dir / "Converted drawings for the harbour project/R14";
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  // Typed before the browse, so a browse that refilled the other edits from the record would lose
  // it.
  Edit(&dialog, "scriptName")->setText("TYPED");
  test::ChooseFolder(chosen);
  dialog.findChild<QPushButton*>("release14Browse")->click();
  // The path in its short form (the same on POSIX), as a browse fills it.
  EXPECT_EQ(Edit(&dialog, "release14Path")->text().toStdString(), platform::ShortPath(chosen));
  EXPECT_EQ(Edit(&dialog, "scriptName")->text(), "TYPED");
  ASSERT_TRUE(Confirm(dialog));
  EXPECT_EQ(Stored().r14OutputFolder, platform::ShortPath(chosen));
  // The display copy is compacted from the chosen path, not from its short form.
  EXPECT_EQ(Stored().r14OutputFolderDisplay, CPathCompact::Compacted(chosen, kDisplayWidth));
  EXPECT_EQ(Stored().scriptName, "TYPED");
  EXPECT_EQ(Stored().r13OutputFolderDisplay, record.r13OutputFolderDisplay);
}

// The console host that TALVEN.CFG has no room for stands under its own heading, as the
// user's settings file keeps it.
TEST_F(PropertiesTest, TheRunHeadingShowsTheConsoleHostKept) {
  // Must stand before the first dialog and live to the end, so that the setting is read and
  // written in the test's own folders.
  const test::UserFolders folders(dir / "state", dir / "config");
  {
    CPropertiesDlg dialog(session, Stored());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("consoleHostPath")->text().isEmpty());
  }
  // A true result means failure here. The dialog is built anew afterwards to read the value now
  // kept.
  ASSERT_FALSE(StoreUserSetting("console", "/opt/cad/console host"));
  CPropertiesDlg dialog(session, Stored());
  EXPECT_EQ(dialog.findChild<QLineEdit*>("consoleHostPath")->text(), "/opt/cad/console host");
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("consoleHostPath")->isReadOnly());
}

TEST_F(PropertiesTest, CancelFromTheMenuWritesNothing) {
  const std::string before = ReadBytes(dir / "TALVEN.CFG");
  CMainFrame frame{session};
  // Registered first, because trigger() returns only once the dialog is closed. The click changes
  // zoomMode from 1 to 0, so a store in spite of Cancel would alter the file.
  WhenModal<CPropertiesDlg>([](CPropertiesDlg* dialog) {
    Choice(dialog, "zoomMode0")->click();
    Button(dialog, QDialogButtonBox::Cancel)->click();
  });
  frame.Action(CommandId::Properties)->trigger();
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), before);
  frame.close();
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// Enter on a Browse button reached by Tab browses, though the focus passed Cancel on its
// way: it never cancels the user's edits.
TEST_F(PropertiesTest, EnterOnAFocusedBrowseBrowsesAndKeepsTheEdits) {
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  dialog.findChild<QLineEdit*>("scriptName")->setText("EDITED");
  // Focus goes to Cancel and then to Browse, as Tab would take it, since a dialog's default button
  // can follow the focus.
  test::Button(&dialog, QDialogButtonBox::Cancel)->setFocus();
  auto* browse = dialog.findChild<QPushButton*>("scriptsBrowse");
  browse->setFocus();
  bool browsed = false;
  // Rejecting the browser ends its modal loop and lets keyClick return; the flag tells a browse
  // from a key that did nothing.
  test::WhenModal<QDialog>("folderBrowser", [&](QDialog* browser) {
    browsed = true;
    browser->reject();
  });
  QTest::keyClick(browse, Qt::Key_Return);
  EXPECT_TRUE(browsed);
  ASSERT_TRUE(dialog.isVisible()) << "Enter closed the dialog";
  EXPECT_EQ(dialog.findChild<QLineEdit*>("scriptName")->text(), "EDITED");
  dialog.reject();
}

// Include subfolders has its own mnemonic, as in the option dialogs.
TEST_F(PropertiesTest, AltUTogglesIncludeSubfolders) {
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  dialog.activateWindow();
  // Without an active window there may be no focus widget to send the key to.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* subfolders = dialog.findChild<QCheckBox*>("includeSubfolders");
  const bool before = subfolders->isChecked();
  // The key goes to whatever has the focus, not to the check box, so only the mnemonic can toggle
  // it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
  // A mnemonic clicks as the mouse does, a moment later.
  for (int wait = 0; wait < 50 && subfolders->isChecked() == before; ++wait) QTest::qWait(20);
  // The wait above ends at the toggle, or after 50 turns of 20 ms, about a second.
  EXPECT_NE(subfolders->isChecked(), before);
  dialog.reject();
}

// A script path too long for the record is refused on OK, naming the limit, with the
// focus on the name and every edit kept, as the option dialogs refuse it.
TEST_F(PropertiesTest, AScriptPathTooLongIsRefusedWithTheEditsKept) {
  CPropertiesDlg dialog(session, Stored());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // The name alone is within 255, but with the 15 characters of /stored/scripts and a separator
  // the path comes to 266, over 259.
  Edit(&dialog, "scriptName")->setText(QString(250, 'N'));
  QString told;
  test::ConfirmMessage(&told);
  test::Button(&dialog, QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(told.contains("no more than 259 fit")) << told.toStdString();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), Edit(&dialog, "scriptName"));
  EXPECT_EQ(Edit(&dialog, "scriptName")->text(), QString(250, 'N'));
  dialog.reject();
}

}  // namespace
}  // namespace talven
