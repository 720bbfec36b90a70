// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <chrono>
#include <filesystem>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "ModalDriver.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "ui/base/DialogStyle.h"
#include "ui/scripts/SelectDlgs.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Touch;

// What the question that OK asks says, and its default answer; answered No.
struct Asked {
  QString text;
  QMessageBox::StandardButton byDefault = QMessageBox::NoButton;
};
Asked PressOkAndAnswerNo(QDialog& dialog) {
  Asked asked;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    asked = {box->text(), box->standardButton(box->defaultButton())};
    box->button(QMessageBox::No)->click();
  });
  test::Button(&dialog, QDialogButtonBox::Ok)->click();
  return asked;
}

// Drives the drawing selection dialog over a real folder tree and checks what it lists, counts,
// selects and writes. SetUp makes the folders and stores a record that points at them; a test that
// changes the record stores it again before a dialog is built, because CSelectDlg is given the
// session and not the record. Some tests build the dialog themselves, while others go through
// RunSelection, which returns only after its modal dialog has closed, so the WhenModal handlers
// that click in it are set up beforehand.
class SelectDlgTest : public test::UiTest {
 protected:
  void SetUp() override {
    for (const char* folder : {"DWG", "R13", "SCRIPTS"}) fs::create_directory(dir / folder);
    // The first-run record supplies the defaults and the lines below replace the paths. The
    // display strings differ from the real paths, so a test can tell which of the two reaches the
    // dialog.
    record = FirstRunRecord(dir.Home());
    record.inputFolder = dir / "DWG";
    record.inputFolderDisplay = "drawings shown";
    record.r13OutputFolder = dir / "R13";
    record.r13OutputFolderDisplay = "R13 shown";
    // The stored path has no extension, while the script the tests read back is
    // SCRIPTS/MYSCRIPT.SCR.
    record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
    StoreRecord(record);
  }

  QString Text(QWidget* dialog, const char* name) {
    // The name has to be that of a line edit in the dialog, since findChild returns null for any
    // other and the result is used at once.
    return dialog->findChild<QLineEdit*>(name)->text();
  }

  ConfigRecord record;
};

// Runs twice: a drawingSelection of 0 opens the list with all three drawings selected, 1 with
// none. The total stays at 3 throughout, while the selected count follows each change.
TEST_F(SelectDlgTest, TheCountsFollowTheSelection) {
  // The names are created out of order and in mixed case. The list is expected to ignore case,
  // giving a.dwg, B.DWG, C.DWG; a plain byte sort would put a.dwg last.
  for (const char* name : {"C.DWG", "a.dwg", "B.DWG"}) Touch(dir / ("DWG/" + std::string(name)));
  for (const int selection : {0, 1}) {
    SCOPED_TRACE(selection);
    record.drawingSelection = selection;
    StoreRecord(record);
    CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                      {"in", "MYSCRIPT.SCR", "out"});
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>("drawingList");
    // This has to stop the test on failure, because item() returns null for a row that does not
    // exist.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "a.dwg");
    EXPECT_EQ(list->item(2)->text(), "C.DWG");
    EXPECT_EQ(Text(&dialog, "totalFiles"), "3");
    EXPECT_EQ(Text(&dialog, "filesSelected"), selection == 0 ? "3" : "0");

    // Clearing brings both passes to the same starting point. Selecting rows 1 and 2 then gives 2,
    // and dropping row 1 gives 1, which leaves C.DWG alone.
    list->clearSelection();
    EXPECT_EQ(Text(&dialog, "filesSelected"), "0");
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(true);
    EXPECT_EQ(Text(&dialog, "filesSelected"), "2");
    list->item(1)->setSelected(false);
    EXPECT_EQ(Text(&dialog, "filesSelected"), "1");
    EXPECT_EQ(Text(&dialog, "totalFiles"), "3");
    EXPECT_EQ(dialog.SelectedNames(), std::vector<std::string>{"C.DWG"});
    dialog.reject();
  }
}

TEST_F(SelectDlgTest, AnEmptyFolderIsNamedAsStored) {
  // The folder is stored with a trailing slash, and the message is expected to repeat it, slash
  // included.
  record.inputFolder = dir.Home() + "DWG/";
  StoreRecord(record);
  QString text, title;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  CSelectDlg dialog(session, SelectionStepFor("r12"), SelectTextsFor("r12"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  // The message is handled through the event loop, so the test keeps that loop running until the
  // handler has filled the text. The title is set in the same handler and is therefore ready as
  // well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }));
  EXPECT_EQ(text.toStdString(), "No DWG file(s) found in " + dir.Home() + "DWG/");
  EXPECT_EQ(title, "TALVEN - ACAD Script Utility");
  EXPECT_EQ(Text(&dialog, "totalFiles"), "0");
  EXPECT_EQ(Text(&dialog, "filesSelected"), "0");
  dialog.reject();
}

TEST_F(SelectDlgTest, OkWritesTheSelectedDrawingsThroughTheQtPrompter) {
  for (const char* name : {"A.DWG", "B.DWG", "C.DWG"}) Touch(dir / ("DWG/" + std::string(name)));
  // The list opens with nothing selected, so only the rows picked below can reach the script.
  record.drawingSelection = 1;
  StoreRecord(record);

  QString caption, created;
  std::vector<QString> texts;
  // The handlers are nested in the order the windows open. The one for the message box is set up
  // inside the dialog's handler, before the click on OK that brings the box up.
  test::WhenModal<CSelectDlg>("release13Select", [&](CSelectDlg* dialog) {
    caption = dialog->windowTitle();
    for (const char* name : {"inputFolderText", "scriptFileText", "outputFolderText"})
      texts.push_back(Text(dialog, name));
    auto* list = dialog->findChild<QListWidget*>("drawingList");
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      created = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  // Runs the whole exchange and returns after the dialog has closed, so the captured strings can
  // be checked directly below.
  EXPECT_TRUE(RunSelection(session, ScriptFunctionFor("r13"), record));

  EXPECT_EQ(caption, "Select drawing (.DWG) files to be converted to Rel 13 files.");
  // The dialog shows the display strings for the two folders, whereas the script checked next has
  // to contain the real paths.
  EXPECT_EQ(texts, (std::vector<QString>{"drawings shown", "MYSCRIPT.SCR", "R13 shown"}));
  const std::string in = dir / "DWG/", out = dir / "R13/";
  // Each selected drawing gives one line ending in CR LF, and B.DWG is absent. _RESUME comes last
  // with a space and no line end; AutoCAD takes a space in a script as Enter, so that space
  // completes the command.
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + in + "A.DWG _SAVEAS _R13 " + out + "A.DWG _QUIT _Y\r\n" + "_OPEN " + in +
                "C.DWG _SAVEAS _R13 " + out + "C.DWG _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(created.toStdString(), "Created [ " + (dir / "SCRIPTS/MYSCRIPT.SCR") + " ] file");
}

TEST_F(SelectDlgTest, CancelWritesNothingButTheRenamingStays) {
  Touch(dir / "DWG/MY PLAN 2.DWG");
  // With this set, drawings with spaces in their names are renamed on disk as the list is built:
  // MY PLAN 2.DWG becomes MY_PLAN_2.DWG. That happens before OK or Cancel is pressed, so Cancel
  // does not undo it.
  record.longFilenames = 1;
  StoreRecord(record);
  test::WhenModal<CSelectDlg>("release14Select", [&](CSelectDlg* dialog) {
    EXPECT_EQ(dialog->findChild<QListWidget*>("drawingList")->item(0)->text(), "MY_PLAN_2.DWG");
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  // False tells the caller that no script was written.
  EXPECT_FALSE(RunSelection(session, ScriptFunctionFor("r14"), record));
  EXPECT_TRUE(fs::exists(dir / "DWG/MY_PLAN_2.DWG"));
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}

#ifndef _WIN32  // names Windows cannot hold: control characters, bytes of no code page
TEST_F(SelectDlgTest, DrawingsThatCannotBeWrittenAreCountedUnderTheList) {
  Touch(dir / "DWG/GOOD.DWG");
  // A script holds one drawing per line, so a name with a line break in it would split its
  // command. Such a file is left off the list and out of the total, and only the note reports it.
  Touch(dir / "DWG/two\nlines.DWG");
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  auto* note = dialog.findChild<QLabel*>("leftOutNote");
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().startsWith("1 drawing(s) not listed")) << note->text().toStdString();
  EXPECT_EQ(Text(&dialog, "totalFiles"), "1");
  // Below the list, in a space of its own, whole.
  QApplication::processEvents();
  // geometry() is relative to the parent widget, so comparing the two positions is meaningful only
  // while the list and the note share a parent.
  const QRect list = dialog.findChild<QListWidget*>("drawingList")->geometry();
  EXPECT_GE(note->geometry().top(), list.bottom()) << "the note overlaps the list";
  // heightForWidth gives the height the wrapped text needs at this width; a label any lower would
  // cut lines off.
  EXPECT_GE(note->height(), note->heightForWidth(note->width()));
  dialog.reject();
}

TEST_F(SelectDlgTest, ANameThatIsNotTextReachesTheScriptAsItsBytes) {
  // A lone E9 byte is not valid UTF-8, so a conversion to text and back could replace it. The
  // script has to name the file by the same byte, or AutoCAD would look for a different file.
  Touch(dir / "DWG/Plan\xE9.DWG");
  test::WhenModal<CSelectDlg>("release13Select", [](CSelectDlg* dialog) {
    // No row is selected here: the first-run record already opens the list with the drawing
    // selected, so OK is enough.
    test::WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(RunSelection(session, ScriptFunctionFor("r13"), record));
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + (dir / "DWG/Plan\xE9.DWG") + " _SAVEAS _R13 " + (dir / "R13/Plan\xE9.DWG") +
                " _QUIT _Y\r\n_RESUME ");
}
#endif

// The filter selects among the drawings (the list stays whole), Enter in it applies it
// rather than pressing OK, and clearing takes the matches out of the selection again.
TEST_F(SelectDlgTest, TheFilterSelectsAndClearsTheMatchingDrawings) {
  for (const char* name : {"A101.DWG", "A102.DWG", "B201.DWG", "a103.DWG"})
    Touch(dir / ("DWG/" + std::string(name)));
  record.drawingSelection = 1;
  StoreRecord(record);
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  auto* filter = dialog.findChild<QLineEdit*>("filterEdit");
  // The question mark stands for one character and case is ignored, so A101, A102 and a103 match
  // and B201 does not.
  filter->setText("a10?.dwg");
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_Return);
  ASSERT_TRUE(dialog.isVisible()) << "Enter in the filter closed the dialog";
  EXPECT_EQ(dialog.SelectedNames(), (std::vector<std::string>{"A101.DWG", "A102.DWG", "a103.DWG"}));
  EXPECT_EQ(Text(&dialog, "filesSelected"), "3");
  EXPECT_EQ(dialog.findChild<QListWidget*>("drawingList")->count(), 4);

  // This matches A102 and B201. B201 was not selected, so clearing changes only A102 and the count
  // goes from 3 to 2.
  filter->setText("*2*");
  dialog.findChild<QPushButton*>("clearMatching")->click();
  EXPECT_EQ(dialog.SelectedNames(), (std::vector<std::string>{"A101.DWG", "a103.DWG"}));
  EXPECT_EQ(Text(&dialog, "filesSelected"), "2");
  // Selecting adds to what is already selected instead of replacing it: B201 joins A101 and a103,
  // which makes 3.
  filter->setText("B*");
  dialog.findChild<QPushButton*>("selectMatching")->click();
  EXPECT_EQ(dialog.SelectedNames().size(), 3u);

  // Enter on a focused button presses that button, not OK.
  auto* clear = dialog.findChild<QPushButton*>("clearMatching");
  // The filter still reads B*, so a press of this button takes B201 out again. The count falling
  // from 3 to 2 shows that the button acted, beyond the dialog merely staying open.
  clear->setFocus();
  QTest::keyClick(clear, Qt::Key_Return);
  ASSERT_TRUE(dialog.isVisible()) << "Enter on Clear matching pressed OK";
  EXPECT_EQ(dialog.SelectedNames().size(), 2u);
  dialog.reject();
}

// The releases fill in behind the list; a conversion's re-run selects what is still newer
// than its target, and a function that saves in no release of its own has no such button.
TEST_F(SelectDlgTest, ReleasesShowBesideTheNamesAndTheNewerOnesAreSelectedForAReRun) {
  // A DWG file starts with a six-character mark of its release, so these few bytes are enough for
  // the column. The empty file has no mark and is expected to read as not a drawing.
  test::WriteBytes(dir / "DWG/A.DWG", "AC1032 rest");
  test::WriteBytes(dir / "DWG/B.DWG", "AC1012 rest");
  test::WriteBytes(dir / "DWG/C.DWG", "AC1015 rest");
  test::WriteBytes(dir / "DWG/D.DWG", "");
  record.drawingSelection = 1;
  StoreRecord(record);
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  // The releases arrive after the dialog is shown; before this point the rows may have names only.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ReleasesShown(); }));
  auto* list = dialog.findChild<QListWidget*>("drawingList");
  // The release is kept in a role of its own, so the item's text remains the bare file name.
  const auto shown = [&](int row) { return list->item(row)->data(Qt::UserRole + 1).toString(); };
  EXPECT_EQ(shown(0), "2018");
  EXPECT_EQ(shown(1), "Release 13");
  EXPECT_EQ(shown(3), "not a drawing");

  // The target is Release 13. A and C carry newer marks and are selected; B is already at the
  // target and D has no release to compare, so both stay out.
  dialog.findChild<QPushButton*>("selectNewer")->click();
  EXPECT_EQ(dialog.SelectedNames(), (std::vector<std::string>{"A.DWG", "C.DWG"}));
  dialog.reject();

  // The dialog need not be shown for this, since its buttons are looked up among the children it
  // has once constructed.
  CSelectDlg twoLine(session, SelectionStepFor("twoline"), SelectTextsFor("twoline"),
                     {"in", "MYSCRIPT.SCR", "commands"});
  EXPECT_EQ(twoLine.findChild<QPushButton*>("selectNewer"), nullptr);
}

// A nightly run again: every selection dialog selects what is not done, by the files the
// lines would save, and says how many it left unselected.
TEST_F(SelectDlgTest, SelectWhatIsNotDoneLeavesTheDoneDrawingsUnselectedAndCountsThem) {
  const auto at = [](const std::string& path, const char* bytes, int minutes) {
    test::WriteBytes(path, bytes);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24) +
                                  std::chrono::minutes(minutes));
  };
  for (const char* name : {"A.DWG", "B.DWG", "C.DWG"}) at(dir / ("DWG/" + std::string(name)), "AC1015", 0);
  at(dir / "R13/A.DWG", "AC1012", 1);   // done
  at(dir / "R13/B.DWG", "AC1012", -1);  // older than its drawing
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  auto* note = dialog.findChild<QLabel*>("doneNote");
  EXPECT_TRUE(note->isHidden());
  auto* notDone = dialog.findChild<QPushButton*>("selectNotDone");
  EXPECT_EQ(notDone->text(), "Select what is &not done");
  notDone->click();
  EXPECT_EQ(dialog.SelectedNames(), (std::vector<std::string>{"B.DWG", "C.DWG"}));
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().startsWith("1 drawing(s) are done already")) << note->text().toStdString();
  dialog.reject();
}

// A selected row's release stands out from the selection in every style the dialogs may
// take: the Windows Vista style selects in a pale colour and pens a selected row's text as
// any other row's, where the others pen it in the highlighted-text colour.
TEST_F(SelectDlgTest, ASelectedRowsReleaseStandsOutFromTheSelectionInEveryStyle) {
  test::WriteBytes(dir / "DWG/A.DWG", "AC1032 rest");
  record.drawingSelection = 0;
  StoreRecord(record);
  for (const QString& key : QStyleFactory::keys()) {
    SCOPED_TRACE(key.toStdString());
    // setStyle does not take ownership, so the style is declared before the dialog and outlives
    // the list that uses it.
    CTalvenStyle style(QStyleFactory::create(key));
    CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                      {"in", "MYSCRIPT.SCR", "out"});
    auto* list = dialog.findChild<QListWidget*>("drawingList");
    list->setStyle(&style);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ReleasesShown(); }));
    // The contrast measured below means something only if the row is painted as selected, which
    // the drawingSelection of 0 brings about.
    ASSERT_TRUE(list->item(0)->isSelected());
    const QImage row = list->viewport()->grab(list->visualItemRect(list->item(0))).toImage();
    // The release stands at the right; the selection shows just beside it, in the margin
    // it keeps from the row's end, and away from any border or focus frame.
    const int background = qGray(row.pixel(row.width() - 3, row.height() / 2));
    int contrast = 0;
    // Scans the right half of the row, short of the column where the background was sampled, and
    // keeps the largest grey difference. With a background of 200, a text pixel of 60 gives 140
    // and passes, while text no further off than 230 gives 30 and fails.
    for (int y = 2; y < row.height() - 2; ++y)
      for (int x = row.width() / 2; x < row.width() - 3; ++x)
        contrast = std::max(contrast, std::abs(qGray(row.pixel(x, y)) - background));
    EXPECT_GE(contrast, 100) << "the release is penned too close to the selection's colour";
    dialog.reject();
  }
}

// Names too long for the list are shortened in the middle, so that names of one family
// that differ at their ends still look different, with the whole name as the row's tip;
// the list takes what the dialog grows by.
TEST_F(SelectDlgTest, LongNamesDifferAtTheirEndsAndShowWholeAsTips) {
  const std::string stem(150, 'N');
  for (const char* revision : {"_RevA.DWG", "_RevB.DWG"})
    test::WriteBytes(dir / ("DWG/" + stem + revision), "AC1015 rest");
  record.longFilenames = 1;  // not the short names Windows gives them
  StoreRecord(record);
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ReleasesShown(); }));
  auto* list = dialog.findChild<QListWidget*>("drawingList");
  list->clearSelection();
  list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  const auto row = [&](int at) {
    return list->viewport()->grab(list->visualItemRect(list->item(at))).toImage();
  };
  // Qt's offscreen plugin on Windows has no fonts, and draws no text to compare.
  if (!QFontDatabase::families().isEmpty()) {
    EXPECT_NE(row(0), row(1)) << "the two names look the same";
  }

  const QRect first = list->visualItemRect(list->item(0));
  QHelpEvent help(QEvent::ToolTip, first.center(), list->viewport()->mapToGlobal(first.center()));
  QApplication::sendEvent(list->viewport(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), stem + "_RevA.DWG\n2000");
  QToolTip::hideText();

  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  const int before = list->width();
  dialog.resize(dialog.width() + 400, dialog.height());
  QApplication::processEvents();
  EXPECT_GE(list->width() - before, 350);
  dialog.reject();
}

// An output that exists where the line gives no answer to AutoCAD's replace question is
// asked about before anything is written: No goes back to the list, Yes writes.
TEST_F(SelectDlgTest, OutputsThatWouldStopAutoCadAreAskedAboutBeforeWriting) {
  Touch(dir / "DWG/A.DWG");
  std::filesystem::create_directories(dir / "R13");
  Touch(dir / "R13/A.DWG");
  record.foldersDiffer = 1;
  StoreRecord(record);
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  const auto [asked, byDefault] = PressOkAndAnswerNo(dialog);
  EXPECT_TRUE(
      asked.startsWith("1 of 1 drawing(s) would stop AutoCAD at their output:\n1: the "
                       "output exists already"))
      << asked.toStdString();
  EXPECT_EQ(byDefault, QMessageBox::No);  // Enter writes no script known to stop AutoCAD
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(std::filesystem::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));

  QtPrompter::AnswerNextMessage(QMessageBox::Yes);
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);  // the Created message
  test::Button(&dialog, QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}

#ifndef _WIN32  // folders a user may not read
// What the note counts is named under Details; a tree read in part is asked about at OK,
// No by default, and No keeps the dialog and its selection.
TEST_F(SelectDlgTest, WhatIsLeftOutIsNamedAndAPartTreeIsAskedAbout) {
  Touch(dir / "DWG/A.DWG");
  fs::create_directories(dir / "DWG/R13 inside");
  fs::create_directories(dir / "DWG/closed");
  Touch(dir / "DWG/closed/B.DWG");
  record.includeSubfolders = 1;
  record.r12OutputFolder = dir / "DWG/R13 inside";
  StoreRecord(record);
  const bool closes = ::geteuid() != 0;  // root reads every folder
  fs::permissions(dir / "DWG/closed", fs::perms::none);
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  fs::permissions(dir / "DWG/closed", fs::perms::owner_all);
  QString details;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    details = box->informativeText();
    box->button(QMessageBox::Ok)->click();
  });
  dialog.findChild<QPushButton*>("leftOutDetails")->click();
  EXPECT_TRUE(details.contains("R13 inside/: the output folder, not listed"))
      << details.toStdString();
  if (!closes) GTEST_SKIP() << "root reads every folder";
  EXPECT_TRUE(details.contains("closed/: a subfolder that cannot be read"))
      << details.toStdString();

  const auto [asked, byDefault] = PressOkAndAnswerNo(dialog);
  EXPECT_TRUE(
      asked.startsWith("1 subfolder(s) cannot be read: write the script without their drawings?"))
      << asked.toStdString();
  EXPECT_EQ(byDefault, QMessageBox::No);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text(&dialog, "filesSelected"), "1");
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}
#endif

#ifndef _WIN32  // two names that differ in letter case only
// A refusal of the writer (here two lines that would save to one file) keeps the dialog
// open with its selection, so that one drawing can be left out and OK pressed again.
TEST_F(SelectDlgTest, ARefusalKeepsTheDialogAndItsSelection) {
  Touch(dir / "DWG/PLAN.DWG");
  Touch(dir / "DWG/plan.dwg");
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  dialog.show();
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  test::Button(&dialog, QDialogButtonBox::Ok)->click();
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
  EXPECT_NE(QtPrompter::AnsweredMessages()[0].text.find("PLAN.DWG"), std::string::npos)
      << QtPrompter::AnsweredMessages()[0].text;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text(&dialog, "filesSelected"), "2");
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
  dialog.reject();
}
#endif

TEST_F(SelectDlgTest, TheLabelsAreDrawnInTheCaptionColour) {
  CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                    {"in", "MYSCRIPT.SCR", "out"});
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);  // the folder is empty
  dialog.show();
  int labels = 0;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->objectName() == "leftOutNote" || label->objectName() == "doneNote") continue;
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 195))
        << label->text().toStdString();
    ++labels;
  }
  EXPECT_EQ(labels, 7);  // the list's, the filter's, the three texts' and the two counts'
  ASSERT_TRUE(QTest::qWaitFor([] { return !QtPrompter::AnsweredMessages().empty(); }));
  dialog.reject();
}

}  // namespace
}  // namespace talven
