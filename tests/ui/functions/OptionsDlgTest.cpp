// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "DialogDrivers.h"
#include "OptionsFixture.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "platform/Platform.h"
#include "ui/base/DialogStyle.h"
#include "ui/app/MainFrame.h"
#include "ui/folders/BlinkLabel.h"
#include "ui/folders/FolderBrowser.h"
#include "ui/functions/OptionsDlgs.h"
#include "ui/scripts/SelectDlgs.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::Button;
using test::ChooseFolder;
using test::ReadBytes;
using test::SelectAndPress;
using test::Touch;
using test::WhenModal;

// The tests run the release commands from the main window or open the dialog directly, then
// compare the stored record and the script. Text and states are copied into locals inside the
// handlers, because the dialog is closed when trigger() returns.
class ReleaseConversionTest : public test::OptionsFixture {
 protected:
  void SetUp() override {
    // The drawings are created out of order, while the selection lists them as A, B, C. The blank
    // in "My Drawings" makes the scripts quote the input paths. r14SaveVerb starts at 1 so that a
    // test can see whether a chain set it to 0.
    Prepare(
        {"My Drawings", "SCRIPTS", "REL13DWG", "REL12DWG", "ConvR14", "OUT"},
        [&](ConfigRecord& r) {
          r.inputFolder = r.inputFolderDisplay = dir / "My Drawings";
          r.r14SaveVerb = 1;
        },
        {"My Drawings/B.DWG", "My Drawings/A.DWG", "My Drawings/C.DWG"});
  }

  // The input folder as a Browse would have stored it: in its short form, which a browsed
  // output folder is compared with.
  void StoreInputAsBrowsed() {
    // The record in memory changes along with the stored one, since a test builds its expected
    // script from it.
    record.inputFolder = platform::ShortPath(record.inputFolder);
    StoreRecord(record);
  }

};

TEST_F(ReleaseConversionTest, TheWholeChainFromTheMenuWritesTheScript) {
  QString caption, description, tip;
  WhenModal<COptionsDlg>("release13Options", [&](COptionsDlg* options) {
    caption = options->windowTitle();
    description = options->findChild<QLabel*>("descriptionLines")->text();
    tip = options->findChild<QPushButton*>("outputBrowse")->toolTip();
    // The folder choice has to be prepared before the click, because the click does not return
    // until the browser has closed.
    ChooseFolder(dir / "OUT");
    options->findChild<QPushButton*>("outputBrowse")->click();
    EXPECT_EQ(options->findChild<QLineEdit*>("outputDisplay")->text().toStdString(), dir / "OUT");
    EXPECT_FALSE(options->findChild<QWidget*>("sameFolderWarning")->isVisible());
    auto* name = options->findChild<QLineEdit*>("scriptName");
    name->setText("JOB");
    // setText alone does not send textEdited, so the signal is sent here to have the name count as
    // typed by the user.
    emit name->textEdited("JOB");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  QString created;
  // Rows 0 and 2 are A.DWG and C.DWG; B.DWG must be missing from the script, which shows that the
  // selection is respected.
  SelectAndPress("release13Select", {0, 2}, true, &created);
  frame.show();
  frame.Action(CommandId::Release13)->trigger();
  // The keyboard goes to the main window again once the chain's windows have closed.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &frame);

  EXPECT_EQ(caption, "Talven - saveas release 13");
  EXPECT_EQ(description,
            "The saveas release 13 function allows\nyou to generate a script that will batch\n"
            "convert AutoCAD drawings from any\nAutoCAD release to release 13.");
  EXPECT_EQ(tip, "Find folder for R13 drawings");
  const std::string in = dir / "My Drawings/", out = dir / "OUT/";
  // The input paths are quoted for the blank in "My Drawings", the output paths are not. No _Y
  // follows the save, since with different folders there is no drawing to replace.
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/JOB.SCR"),
            "_OPEN \"" + in + "A.DWG\" _SAVEAS _R13 " + out + "A.DWG _QUIT _Y\r\n" + "_OPEN \"" +
                in + "C.DWG\" _SAVEAS _R13 " + out + "C.DWG _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(created.toStdString(), "Created [ " + (dir / "SCRIPTS/JOB.SCR") + " ] file");
  const ConfigRecord stored = Stored();
  EXPECT_EQ(stored.r13OutputFolder, dir / "OUT");
  EXPECT_EQ(stored.scriptName, "JOB");
  EXPECT_EQ(stored.scriptPath, dir / "SCRIPTS/JOB");
  EXPECT_EQ(stored.foldersDiffer, 1);
}

// A path as a script line gives it: in double quotes when it holds a blank.
std::string AsInScript(const std::string& path) {
  // Lets the expected text fit both forms of the folder: a short form without a blank stands bare,
  // the long one is quoted. Only the blank counts; a tab or an empty path is given back as it is.
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

TEST_F(ReleaseConversionTest, TheSameFolderShowsTheWarningAndEveryLineAnswersTheReplace) {
  // Must come before the dialog opens. The output chosen by Browse arrives in short form, so an
  // input stored in its long form would not compare equal where the two differ, and no warning
  // would show.
  StoreInputAsBrowsed();
  QString line2, line3;
  bool blinking = false;
  WhenModal<COptionsDlg>("release14Options", [&](COptionsDlg* options) {
    EXPECT_FALSE(options->findChild<QWidget*>("sameFolderWarning")->isVisible());
    ChooseFolder(dir / "My Drawings");
    options->findChild<QPushButton*>("outputBrowse")->click();
    EXPECT_TRUE(options->findChild<QWidget*>("sameFolderWarning")->isVisible());
    line2 = options->findChild<QLabel*>("warningLine2")->text();
    line3 = options->findChild<QLabel*>("warningLine3")->text();
    auto* label = options->findChild<CBlinkLabel*>("warningLabel");
    // The colour expected is what Readable makes of red on the label's own background, so the
    // check holds under a dark or a light style. The timer is checked for being active, which
    // avoids waiting for a blink.
    blinking = label->text() == "WARNING:" && label->Timer()->isActive() &&
               label->palette().color(QPalette::WindowText) ==
                   Readable(QColor(255, 0, 0), label->palette().color(QPalette::Window));
    Button(options, QDialogButtonBox::Ok)->click();
  });
  SelectAndPress("release14Select", {0, 1, 2}, true);
  frame.Action(CommandId::Release14)->trigger();

  EXPECT_EQ(line2, "The before and after directories are the same. The");
  EXPECT_EQ(line3, "orginal Dwg's will be replaced with the new Dwg's.");
  EXPECT_TRUE(blinking);
  EXPECT_EQ(Stored().foldersDiffer, 0);
  EXPECT_EQ(Stored().r14SaveVerb, 0);
  const std::string script = ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR");
  std::string expected;
  // Input and output are the same file, so each line names the drawing twice. The additional _Y
  // after _SAVE answers the question whether to replace it; without it the script would stop at
  // the first drawing.
  for (const char* name : {"A.DWG", "B.DWG", "C.DWG"}) {
    const std::string drawing = AsInScript(record.inputFolder + test::kSep + name);
    expected += "_OPEN " + drawing + " _SAVE " + drawing + " _Y _QUIT _Y\r\n";
  }
  EXPECT_EQ(script, expected + "_RESUME ");
}

TEST_F(ReleaseConversionTest, TheWarningShowsAtOpeningForFoldersStoredTheSame) {
  // Here the folders are equal in the record already, so the warning must be there without a
  // browse or a click.
  record.r12OutputFolder = record.inputFolder;
  StoreRecord(record);
  bool shown = false;
  WhenModal<COptionsDlg>("release12Options", [&](COptionsDlg* options) {
    shown = options->findChild<QWidget*>("sameFolderWarning")->isVisible();
    Button(options, QDialogButtonBox::Cancel)->click();
  });
  frame.Action(CommandId::Release12)->trigger();
  EXPECT_TRUE(shown);
}

TEST_F(ReleaseConversionTest, CancelAtEachStepWritesNothing) {
  const std::string before = ReadBytes(dir / "TALVEN.CFG");
  WhenModal<COptionsDlg>("release14Options", [](COptionsDlg* options) {
    // Changes a setting first, so that Cancel has something to discard. Without the click an equal
    // file would prove little.
    options->findChild<QRadioButton*>("drawingSelection1")->click();
    Button(options, QDialogButtonBox::Cancel)->click();
  });
  frame.Action(CommandId::Release14)->trigger();
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), before);  // r14SaveVerb stays 1

  WhenModal<COptionsDlg>("release13Options", [](COptionsDlg* options) {
    Button(options, QDialogButtonBox::Ok)->click();
  });
  // The second step: the options are accepted and a drawing is selected, but Cancel in the
  // selection must leave no script behind.
  SelectAndPress("release13Select", {0}, false);
  frame.Action(CommandId::Release13)->trigger();
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));

  // An existing script, and Cancel in the name question.
  test::WriteBytes(dir / "SCRIPTS/MYSCRIPT.SCR", "mine");
  WhenModal<COptionsDlg>("release13Options", [](COptionsDlg* options) {
    Button(options, QDialogButtonBox::Ok)->click();
  });
  WhenModal<CSelectDlg>("release13Select", [](CSelectDlg* select) {
    // The answer waits for the question that the click on the next line brings up.
    QtPrompter::AnswerNextSaveFile({SaveFileAnswer::Result::Cancel, {}});
    Button(select, QDialogButtonBox::Ok)->click();
  });
  frame.Action(CommandId::Release13)->trigger();
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"), "mine");
}

// The settings are stored, as the release functions store them before the test, and the
// dialog stays open with the edits, so that the user can mend the folder.
TEST_F(ReleaseConversionTest, ADeletedOutputFolderIsReportedWithTheSettingsStoredAndTheDialogKept) {
  // SetUp created the folder, so this stands for one deleted between two runs of the program.
  fs::remove(dir / "REL12DWG");
  QString message, title;
  bool kept = false;
  WhenModal<COptionsDlg>("release12Options", [&](COptionsDlg* options) {
    auto* name = options->findChild<QLineEdit*>("scriptName");
    name->setText("KEPT");
    emit name->textEdited("KEPT");
    // A handler within a handler: the box opens during the click on OK, while the options dialog
    // is still running, and must be prepared just before it.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      title = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    });
    Button(options, QDialogButtonBox::Ok)->click();
    // Read while the dialog is still open, for reject() on the next line hides it in either case.
    // The rejection is needed, as the command waits for the dialog to close.
    kept = options->isVisible() && name->text() == "KEPT";
    options->reject();
  });
  const test::SelectionWatch selection;
  frame.Action(CommandId::Release12)->trigger();
  EXPECT_FALSE(selection.Opened());
  EXPECT_EQ(message, "Path to Converted R12 files does not exist.");
  EXPECT_EQ(title, "TALVEN - ACAD Script Utility");
  EXPECT_TRUE(kept) << "the dialog closed or lost the edit";
  EXPECT_EQ(Stored().scriptName, "KEPT");
  EXPECT_EQ(Stored().scriptPath, dir / "SCRIPTS/KEPT");
}

TEST_F(ReleaseConversionTest, OpeningShowsLongDisplayCopiesShortenedAndTypedTextIsStoredAsIs) {
  // The text has 55 characters. Shortening puts ". . ." for "user/Program Files", 5 characters for
  // 18, which leaves the 42 of the text expected below.
  record.inputFolderDisplay = "/home/user/Program Files/AutoCAD R14/Drawings/Converted";
  StoreRecord(record);
  QString shown;
  WhenModal<COptionsDlg>("release13Options", [&](COptionsDlg* options) {
    shown = options->findChild<QLineEdit*>("inputDisplay")->text();
    EXPECT_EQ(options->findChild<QLineEdit*>("inputPath")->text().toStdString(),
              dir / "My Drawings");
    // Types into the display copy alone. The path is kept apart from it, so the two may disagree:
    // OK stores the typed words as the display text and leaves the scripts folder as it was.
    options->findChild<QLineEdit*>("scriptsDisplay")->setText("typed scripts text");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  SelectAndPress("release13Select", {}, false);
  frame.Action(CommandId::Release13)->trigger();
  EXPECT_EQ(shown, "/home/. . ./AutoCAD R14/Drawings/Converted");
  EXPECT_EQ(Stored().inputFolderDisplay, "/home/. . ./AutoCAD R14/Drawings/Converted");
  EXPECT_EQ(Stored().scriptFolderDisplay, "typed scripts text");
  EXPECT_EQ(Stored().scriptFolder, dir / "SCRIPTS");  // only Browse changes the folder
}

TEST_F(ReleaseConversionTest, ATooLongScriptNameIsRefusedAndTheDialogStaysOpen) {
  std::vector<std::string> messages;
  WhenModal<COptionsDlg>("release13Options", [&](COptionsDlg* options) {
    auto* name = options->findChild<QLineEdit*>("scriptName");
    // The edit cuts 300 characters down to 255, so more than that cannot be entered by length
    // alone.
    name->setText(QString(300, 'n'));
    EXPECT_EQ(name->text().size(), 255);  // the edit takes no more than the field holds
    // 128 characters, but 256 bytes: the field's limit is in bytes.
    // Where names are UTF-8; a Windows code page holds the letter in one byte.
    std::vector<QString> refused{QString(250, 'n')};
#ifndef _WIN32
    // Goes to the front so that its message is messages[0]. The 250 letters then give the last
    // message on both platforms.
    refused.insert(refused.begin(), QString(128, QChar(0xE9)));
#endif
    // The two texts fail for different reasons. The accented one breaks the limit of the field,
    // while 250 letters fit the field but are too long once the scripts folder stands before them.
    for (const QString& text : refused) {
      // One answer per round, since each refused OK shows one message.
      QtPrompter::AnswerNextMessage(QMessageBox::Ok);
      name->setText(text);
      Button(options, QDialogButtonBox::Ok)->click();
      EXPECT_TRUE(options->isVisible());
    }
    Button(options, QDialogButtonBox::Cancel)->click();
  });
  frame.Action(CommandId::Release13)->trigger();
  for (const Message& message : QtPrompter::AnsweredMessages()) messages.push_back(message.text);
#ifndef _WIN32
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Enter no more than 255 characters.");
#endif
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().starts_with("The scripts folder and the script name make a path of"));
  EXPECT_EQ(Stored().scriptName, "MYSCRIPT");
}

TEST_F(ReleaseConversionTest, OkWithoutAChangeKeepsFoldersThatAreNotTextAsTheirBytes) {
  // The byte E9 followed by "t" is not valid UTF-8, so turning the name into a QString and back
  // would not give the same bytes.
  fs::create_directory(dir / "Proj\xE9t");
  record.inputFolder = record.inputFolderDisplay = dir / "Proj\xE9t";
  record.scriptName = "JOB\xFF";
  StoreRecord(record);
  const auto options = test::ShowOptionsDlg(session, "r13");
  Button(options.get(), QDialogButtonBox::Ok)->click();
  // The dialog was only shown, not run by the command, so the storing that follows OK in the chain
  // is done here. The folder and the script name must come out as the original bytes, not as the
  // text in the edits.
  ASSERT_EQ(StoreOptions(session, ScriptFunctionFor("r13"), options->Members()), 1);
  EXPECT_EQ(Stored().inputFolder, dir / "Proj\xE9t");
  // The display copy is shortened on opening even when nothing is edited, so it is compared with
  // the compacted form rather than with the full path.
  EXPECT_EQ(Stored().inputFolderDisplay, CPathCompact::Compacted(dir / "Proj\xE9t", 40));
  EXPECT_EQ(Stored().scriptName, "JOB\xFF");
}

TEST_F(ReleaseConversionTest, RadioChoicesAreBoundWithNoneForMinusOne) {
  // -1 stands for a group in which no button is checked, while 1 checks the second button. Clicks
  // then set both groups to values other than the stored ones.
  record.longFilenames = -1;
  record.drawingSelection = 1;
  StoreRecord(record);
  WhenModal<COptionsDlg>("release13Options", [](COptionsDlg* options) {
    EXPECT_FALSE(options->findChild<QRadioButton*>("longFilenames0")->isChecked());
    EXPECT_FALSE(options->findChild<QRadioButton*>("longFilenames1")->isChecked());
    EXPECT_TRUE(options->findChild<QRadioButton*>("drawingSelection1")->isChecked());
    options->findChild<QRadioButton*>("longFilenames1")->click();
    options->findChild<QRadioButton*>("drawingSelection0")->click();
    Button(options, QDialogButtonBox::Ok)->click();
  });
  // Selects nothing and cancels: the settings are stored before the selection opens, so no script
  // is needed for the checks below.
  SelectAndPress("release13Select", {}, false);
  frame.Action(CommandId::Release13)->trigger();
  EXPECT_EQ(Stored().longFilenames, 1);
  EXPECT_EQ(Stored().drawingSelection, 0);
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// Enter presses the focused button, as on Windows; in any other control it presses OK,
// also after the focus has passed Cancel.
TEST_F(ReleaseConversionTest, EnterPressesTheFocusedButtonElseOk) {
  // Built and shown without a modal loop, so the test itself keeps control and can send keys one
  // after another.
  COptionsDlg options(session, ScriptFunctionFor("r13"), OptionsTextsFor("r13"),
                      LoadOptions(ScriptFunctionFor("r13"), Stored()));
  options.show();
  // Without an active window the application has no focus widget, and the check and key presses
  // below would have nothing to act on.
  QApplication::setActiveWindow(&options);
  EXPECT_EQ(QApplication::focusWidget(), options.findChild<QLineEdit*>("scriptName"));
  bool browsed = false;
  test::WhenModal<QDialog>("folderBrowser", [&](QDialog* browser) {
    browsed = true;
    browser->reject();
  });
  options.findChild<QPushButton*>("inputBrowse")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(browsed) << "Enter on Browse did not browse";
  // Return on Browse must open the browser and do no more; had it pressed OK too, the dialog would
  // be closed here.
  ASSERT_TRUE(options.isVisible());

  // The browser took the activation with it, so the dialog has to be made active again before the
  // focus is moved.
  QApplication::setActiveWindow(&options);
  // A push button with the focus can become the one that Return presses. The focus is put on
  // Cancel and then moved on, so the test fails if Cancel keeps that role.
  test::Button(&options, QDialogButtonBox::Cancel)->setFocus();
  auto* name = options.findChild<QLineEdit*>("scriptName");
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(options.result(), QDialog::Accepted);
  EXPECT_FALSE(options.isVisible());
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// The widgets that Tab visits, from the first, as their object names (a button box's by
// their texts).
std::vector<std::string> TabChain(QWidget* dialog, QWidget* first) {
  // Follows Qt's focus chain, a ring through the widgets of the window, until it is back at first.
  // The limit of 50 names bounds the list. Since first is looked at before the loop tests
  // anything, it heads the list if Tab can reach it.
  std::vector<std::string> chain;
  QWidget* widget = first;
  do {
    // The ring also holds widgets that Tab passes over. These three tests drop them, among them
    // the unchecked radio buttons of a group whose checked one is listed. isVisibleTo asks about
    // the state within the dialog, whether or not that is on the screen.
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(dialog) &&
        widget->isEnabled()) {
      const QString name = widget->objectName().isEmpty() && qobject_cast<QAbstractButton*>(widget)
                               ? static_cast<QAbstractButton*>(widget)->text()
                               : widget->objectName();
      chain.push_back(name.toStdString());
    }
    widget = widget->nextInFocusChain();
  } while (widget != first && chain.size() < 50);
  return chain;
}

TEST_F(ReleaseConversionTest, TabFollowsTheScreenAndLandsOnTheCheckedChoice) {
  // Checks the second button of the group, so that landing on the checked choice differs from
  // landing on the first.
  record.longFilenames = 1;
  StoreRecord(record);
  const auto options = test::ShowOptionsDlg(session, "r13");
  auto* first = options->findChild<QWidget*>("scriptsBrowse");
  EXPECT_EQ(TabChain(options.get(), first),
            (std::vector<std::string>{"scriptsBrowse", "inputBrowse", "outputBrowse", "scriptName",
                                      "longFilenames1", "includeSubfoldersCheck",
                                      "drawingSelection0", "newFolder", "OK", "Cancel"}));
  options->activateWindow();
  // The key presses go to the focus widget, which exists once the window is active; activation may
  // take a moment, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(options.get()));
  options->findChild<QWidget*>("scriptName")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), options->findChild<QWidget*>("longFilenames1"));
  // The arrow keys still move within the group.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  // Left goes from longFilenames1 to its neighbour and checks it, although Tab does not stop
  // there.
  EXPECT_TRUE(options->findChild<QRadioButton*>("longFilenames0")->isChecked());
  options->reject();
}

TEST_F(ReleaseConversionTest, TheWarningShowsInAPlaceKeptForItAndNothingMoves) {
  // Needed for the warning to appear at all where short and long forms differ, because the browsed
  // output comes in short form.
  StoreInputAsBrowsed();
  const auto options = test::ShowOptionsDlg(session, "r13");
  auto* ok = Button(options.get(), QDialogButtonBox::Ok);
  // OK lies below the place of the warning, so it would move if the warning pushed the layout. The
  // position is taken in the dialog's coordinates while the warning is still hidden.
  const QPoint before = ok->mapTo(options.get(), QPoint());
  const QSize size = options->size();
  ChooseFolder(dir / "My Drawings");
  options->findChild<QPushButton*>("outputBrowse")->click();
  ASSERT_TRUE(options->findChild<QWidget*>("sameFolderWarning")->isVisible());
  // A change of layout is carried out through the event queue. Measuring before it has run would
  // miss a move.
  QApplication::processEvents();
  EXPECT_EQ(ok->mapTo(options.get(), QPoint()), before);
  EXPECT_EQ(options->size(), size);
  options->reject();
}

}  // namespace
}  // namespace talven
