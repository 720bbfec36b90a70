// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "DialogDrivers.h"
#include "ScopedEnv.h"
#include "core/config/UserSettings.h"
#include "core/run/RunLog.h"
#include "core/folders/PathCompact.h"
#include "ui/app/MainFrame.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/viewer/ScriptPathDlg.h"
#include "ui/viewer/ScriptSelectDlg.h"
#include "ui/viewer/RunDlg.h"
#include "ui/viewer/RunsDlg.h"
#include "ui/viewer/SpView.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::Button;
using test::ReadBytes;
using test::WhenModal;
using test::WriteBytes;

// Takes the script viewer from its menu command to the saved file, and also tests its dialogs
// singly. The menu command opens the folder choice, the script list and the line editor in turn,
// so their handlers are set up before the action is triggered or from within an earlier handler.
// Results are read back from the script on disk and from the stored record. The later tests build
// the editor or the folder dialog directly and do not use the menu.
class ViewerTest : public test::UiTest {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "My Scripts");
    record = FirstRunRecord(dir.Home());
    record.scriptFolder = dir / "My Scripts";
    StoreRecord(record);
    // Three lines, the last of which has no line end and finishes with a space; the editor has to
    // count it and keep that space.
    WriteBytes(dir / "My Scripts/B.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
    WriteBytes(dir / "My Scripts/a.scr", "one");
  }
  void TearDown() override {
    // The window closes first, while what the base fixture provides is still in place.
    frame.close();
    UiTest::TearDown();
  }

  ConfigRecord record;
  // The frame is constructed with the fixture, before SetUp stores the record. The command can
  // therefore find the test's folder only by reading the record when it is triggered.
  CMainFrame frame{session};
};

TEST_F(ViewerTest, TheMenuOpensAScriptOfTheFolderAndSavesItWithoutTheMarkedLines) {
  QString shown;
  WhenModal<CScriptPathDlg>([&](CScriptPathDlg* path) {
    EXPECT_EQ(path->windowTitle(), "Talven - path to scripts");
    shown = path->findChild<QLineEdit*>("scriptFolderDisplay")->text();
    Button(path, QDialogButtonBox::Ok)->click();
  });
  QStringList listed;
  QString total;
  WhenModal<CScriptSelectDlg>([&](CScriptSelectDlg* select) {
    EXPECT_EQ(select->windowTitle(), "Talven - select script file to view");
    auto* list = select->findChild<QListWidget*>("scriptList");
    for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
    total = select->findChild<QLineEdit*>("totalFiles")->text();
    // The list ignores case when sorting, so a.scr is row 0 and B.SCR, the script with three
    // lines, is row 1.
    list->setCurrentRow(1);
    // Set up before OK is clicked on the list, since that click opens the editor.
    WhenModal<CSpView>([](CSpView* editor) {
      EXPECT_EQ(editor->windowTitle(), "Talven - view script");
      auto* lines = editor->findChild<QListView*>("lineList");
      ASSERT_EQ(lines->model()->rowCount(), 3);
      EXPECT_EQ(lines->model()->index(2, 0).data().toString(), "_RESUME ");
      EXPECT_EQ(editor->findChild<QLineEdit*>("totalLines")->text(), "3");
      EXPECT_EQ(editor->findChild<QLineEdit*>("markedLines")->text(), "0");
      // Selecting a line is what marks it for removal, so the marked count goes from 0 to 1. Row 1
      // is _OPEN B.
      lines->selectionModel()->select(lines->model()->index(1, 0), QItemSelectionModel::Select);
      EXPECT_EQ(editor->findChild<QLineEdit*>("markedLines")->text(), "1");
      // Saving brings up a message, and its confirmation has to be arranged before the click.
      test::ConfirmMessage();
      Button(editor, QDialogButtonBox::Save)->click();
    });
    Button(select, QDialogButtonBox::Ok)->click();
  });
  // Returns once the whole chain of dialogs has closed, so the captured values are complete for
  // the checks below.
  frame.Action(CommandId::ViewScript)->trigger();

  EXPECT_EQ(shown.toStdString(), CPathCompact::Compacted(dir / "My Scripts", 30));
  EXPECT_EQ(listed, (QStringList{"a.scr", "B.SCR"}));
  EXPECT_EQ(total, "2");
  // The marked line goes together with its CR LF, and the last line still has no line end.
  EXPECT_EQ(ReadBytes(dir / "My Scripts/B.SCR"), "_OPEN A\r\n_RESUME ");
  // Opening a script also makes it the current one in the record, stored without its .SCR
  // extension.
  EXPECT_EQ(Stored().scriptPath, dir / "My Scripts/B");

  // The find-folder dialog now starts in the script folder.
  QString start;
  WhenModal<CFindFolderDlg>([&](CFindFolderDlg* find) {
    start = find->SelectedFolder();
    find->reject();
  });
  frame.Action(CommandId::NewFolder)->trigger();
  EXPECT_EQ(start.toStdString(), dir / "My Scripts");
}

TEST_F(ViewerTest, TheFolderDialogStoresOnlyTheFolderAndAnEmptyFolderIsTold) {
  fs::create_directory(dir / "EMPTY");
  WhenModal<CScriptPathDlg>([this](CScriptPathDlg* path) {
    // The folder to choose is arranged first, because the click on the browse button opens the
    // folder choice.
    test::ChooseFolder(dir / "EMPTY");
    path->findChild<QPushButton*>("browse")->click();
    EXPECT_EQ(path->findChild<QLineEdit*>("scriptFolderPath")->text().toStdString(), dir / "EMPTY");
    Button(path, QDialogButtonBox::Ok)->click();
  });
  // The message stands over the list as soon as it shows.
  QString message;
  // The handler for the list is set up only after the message has been dismissed, when the list is
  // the window left to deal with.
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    message = box->text();
    box->button(QMessageBox::Ok)->click();
    // Nothing is chosen, so OK opens nothing.
    WhenModal<CScriptSelectDlg>(
        [](CScriptSelectDlg* select) { Button(select, QDialogButtonBox::Ok)->click(); });
  });
  frame.Action(CommandId::ViewScript)->trigger();
  EXPECT_EQ(message.toStdString(), "No Script file(s) found in " + (dir / "EMPTY"));
  EXPECT_EQ(Stored().scriptFolder, dir / "EMPTY");
  // The local record still holds what SetUp stored, so equality here shows that the display text
  // was not rewritten along with the folder.
  EXPECT_EQ(Stored().scriptFolderDisplay, record.scriptFolderDisplay);

  // Cancel lists nothing.
  WhenModal<CScriptPathDlg>(
      [](CScriptPathDlg* path) { Button(path, QDialogButtonBox::Cancel)->click(); });
  // No handler is waiting for the script list this time. If Cancel still led to it, the modal list
  // would stay open and trigger() would not return.
  frame.Action(CommandId::ViewScript)->trigger();
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// Long lines are shown whole: nothing is cut with "...", and the list scrolls sideways to
// the end of the longest line, wherever it stands.
TEST_F(ViewerTest, LongLinesAreShownWholeAndScrollSideways) {
  // The text after the run of x shows that the end of the line survives, not just its start.
  const std::string longLine = "_OPEN A.DWG" + std::string(1500, 'x') + " _QUIT _Y";
  // The long line stands between two short ones, so a list that took its width from the first or
  // last row would come out too narrow.
  WriteBytes(dir / "My Scripts/LONG.SCR", "_OPEN SHORT\r\n" + longLine + "\r\n_RESUME ");
  CSpView view(session, nullptr, dir / "My Scripts/LONG.SCR");
  view.show();
  QApplication::processEvents();  // the list lays its rows out
  auto* list = view.findChild<QListView*>("lineList");
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  const QModelIndex line = list->model()->index(1, 0);
  EXPECT_EQ(line.data().toString().toStdString(), longLine);
  const int textWidth = QFontMetrics(list->font()).horizontalAdvance(line.data().toString());
  EXPECT_GE(list->visualRect(line).width(), textWidth);
  // The scroll bar's maximum plus the visible width is the furthest point that can be brought into
  // view. For a text 9000 pixels wide in a viewport of 600, the maximum has to be at least 8400.
  EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), textWidth);
  EXPECT_TRUE(view.isSizeGripEnabled());
  EXPECT_TRUE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
  view.reject();
}

// Check shows each problem at its line, and the lines with problems are marked for
// removal in one step, so that Save writes the script without them.
TEST_F(ViewerTest, CheckShowsTheProblemsAtTheirLinesAndMarksThemInOneStep) {
  WriteBytes(dir / "A.DWG", "AC1015 drawing");
  const std::string good = "_OPEN " + (dir / "A.DWG") + " _QUIT _Y";
  const std::string missing = "_OPEN " + (dir / "GONE.DWG") + " _QUIT _Y";
  WriteBytes(dir / "My Scripts/C.SCR", good + "\r\n" + missing + "\r\n_RESUME ");
  CSpView view(session, nullptr, dir / "My Scripts/C.SCR");
  view.show();
  auto* list = view.findChild<QListView*>("lineList");
  auto* mark = view.findChild<QPushButton*>("markProblems");
  EXPECT_FALSE(mark->isEnabled());
  // Enter on the focused Check button checks, and does not save.
  auto* check = view.findChild<QPushButton*>("checkScript");
  check->setFocus();
  QTest::keyClick(check, Qt::Key_Return);
  ASSERT_TRUE(view.isVisible()) << "Enter on Check pressed Save";
  EXPECT_EQ(view.findChild<QLabel*>("checkSummary")->text(),
            "1 problem(s) in 3 line(s), 2 drawing(s); 0 line(s) not checked. The lines with "
            "problems are in red.");
  // The current line's problems are read under the list, not only as a tip.
  auto* problems = view.findChild<QLabel*>("lineProblems");
  list->setFocus();
  EXPECT_TRUE(problems->text().isEmpty());
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_TRUE(problems->text().startsWith("2: the drawing to open is missing"));
  const auto tip = [&](int row) {
    return list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
  };
  EXPECT_TRUE(tip(0).isEmpty());
  EXPECT_TRUE(tip(1).startsWith("2: the drawing to open is missing"));
  EXPECT_FALSE(list->model()->index(0, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_TRUE(list->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
  ASSERT_TRUE(mark->isEnabled());
  mark->click();
  EXPECT_EQ(view.findChild<QLineEdit*>("markedLines")->text(), "1");
  EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(1, 0)));
  EXPECT_FALSE(list->selectionModel()->isSelected(list->model()->index(0, 0)));
  view.reject();
}

// The keyboard moves among the lines without marking them; Space marks, Shift extends,
// and Enter saves only once something is marked.
TEST_F(ViewerTest, TheKeyboardMovesWithoutMarkingAndSpaceMarks) {
  WriteBytes(dir / "My Scripts/K.SCR", "_OPEN A\r\n_OPEN B\r\n_OPEN C\r\n_OPEN D\r\n_OPEN E");
  CSpView view(session, nullptr, dir / "My Scripts/K.SCR");
  view.show();
  auto* list = view.findChild<QListView*>("lineList");
  auto* marked = view.findChild<QLineEdit*>("markedLines");
  const auto markedRows = [&] {
    std::vector<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
      rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex().row(), 3);
  EXPECT_EQ(marked->text(), "0");
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(view.isVisible()) << "Enter saved with nothing marked";
  QTest::keyClick(list, Qt::Key_Space);
  QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(markedRows(), (std::vector<int>{2, 3}));
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
  QTest::keyClick(list, Qt::Key_End);
  EXPECT_EQ(markedRows(), (std::vector<int>{0, 2, 3}));
  QTest::keyClick(list, Qt::Key_Space);
  QTest::keyClick(list, Qt::Key_Space);  // and off again
  EXPECT_EQ(marked->text(), "3");
  test::ConfirmMessage();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(ReadBytes(dir / "My Scripts/K.SCR"), "_OPEN B\r\n_OPEN E ");
}

// After a run that stopped halfway: each drawing line shows its state before it, the
// counts are read under the list, and the done lines are marked in one step for Save.
TEST_F(ViewerTest, EachLineShowsItsStateAndTheDoneLinesAreMarkedInOneStep) {
  const auto at = [](const std::string& path, const std::string& bytes, int minutes) {
    fs::create_directories(fs::path(path).parent_path());
    WriteBytes(path, bytes);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24) +
                                  std::chrono::minutes(minutes));
  };
  const std::string a = dir / "in/A.DWG", b = dir / "in/B.DWG", c = dir / "in/C.DWG";
  at(a, "AC1015", 0);
  at(b, "AC1015", 0);
  at(c, "AC1015", 5);  // changed after the script
  at(dir / "out/A.DWG", "AC1012", 1);
  const std::string lines[] = {
      "_OPEN " + a + " _SAVEAS _R13 " + (dir / "out/A.DWG") + " _QUIT _Y",
      "_OPEN " + b + " _SAVEAS _R13 " + (dir / "out/B.DWG") + " _QUIT _Y",
      "_OPEN " + (dir / "in/GONE.DWG") + " _SAVEAS _R13 " + (dir / "out/GONE.DWG") + " _QUIT _Y",
      "_OPEN " + c + " _ZOOM _E",
      "_SAVE " + c + " _Y",
      "_RESUME "};
  const std::string path = dir / "My Scripts/S.SCR";
  at(path, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n" +
               lines[4] + "\r\n" + lines[5],
     2);
  CSpView view(session, nullptr, path);
  view.show();
  auto* list = view.findChild<QListView*>("lineList");
  ASSERT_EQ(list->model()->rowCount(), 6);
  QStringList states;
  for (int row = 0; row < 6; ++row)
    states << list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString().section(':', 0, 0);
  EXPECT_EQ(states, (QStringList{"done", "to do", "gone", "done", "done", "_RESUME "}));
  // The line itself is as it is; the state is drawn before it.
  EXPECT_EQ(list->model()->index(0, 0).data().toString().toStdString(), lines[0]);
  EXPECT_EQ(view.findChild<QLabel*>("stateSummary")->text(),
            "Lines of drawings: 3 done, 1 to do, 1 gone.");
  auto* mark = view.findChild<QPushButton*>("markDone");
  ASSERT_TRUE(mark->isEnabled());
  EXPECT_EQ(mark->text(), "Mark the lines &done");
  mark->click();
  EXPECT_EQ(view.findChild<QLineEdit*>("markedLines")->text(), "3");
  test::ConfirmMessage();
  Button(&view, QDialogButtonBox::Save)->click();
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(ReadBytes(path), lines[1] + "\r\n" + lines[2] + "\r\n" + lines[5]);
}

// Run... runs the script drawing by drawing through the console host in a thread of its
// own, the table showing each job's state; Stop twice ends a hung drawing at once; at the
// end, the done lines are marked in one step.
TEST_F(ViewerTest, RunRunsTheScriptDrawingByDrawingAndMarksTheDoneLines) {
  const test::UserFolders folders(dir / "state", dir / "config");
  const test::ScopedEnv quick("TALVEN_DOUBLE_MS", "0");
  const test::ScopedEnv none("TALVEN_CONSOLE", "");
  const auto line = [&](const std::string& name) {
    WriteBytes(dir / ("in/" + name), "AC1015");
    fs::last_write_time(dir / ("in/" + name),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    return "_OPEN " + (dir / ("in/" + name)) + " _SAVEAS _R13 " + (dir / ("out/" + name)) +
           " _QUIT _Y\r\n";
  };
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "out");
  const std::string path = dir / "My Scripts/RUN.SCR";
  WriteBytes(path, line("A.DWG") + line("B_NOSAVE.DWG") + line("C.DWG") + "_RESUME ");
  CSpView view(session, nullptr, path);
  view.show();
  bool ran = false;
  WhenModal<CRunDlg>([&](CRunDlg* run) {
    auto* host = run->findChild<QLineEdit*>("consoleHost");
    // The dialog's own focus: whether its window is active yet does not matter.
    EXPECT_EQ(run->focusWidget(), host) << "no host kept: the focus is where it is typed";
    host->setText(TALVEN_CONSOLE_DOUBLE);
    QTest::keyClick(host, Qt::Key_Return);  // Start is the default
    auto* close = run->findChild<QPushButton*>("closeRun");
    ASSERT_TRUE(QTest::qWaitFor([&] { return close->text() == "Close"; }, 20000));
    auto* jobs = run->findChild<QTableView*>("runJobs");
    QStringList states;
    for (int row = 0; row < 3; ++row) states << jobs->model()->index(row, 2).data().toString();
    EXPECT_EQ(states, (QStringList{"done", "failed", "done"}));
    EXPECT_EQ(jobs->model()->index(1, 3).data().toString(), "ended without saving");
    EXPECT_TRUE(run->findChild<QLabel*>("runCounts")->text().startsWith("2 done, 1 failed"));
    run->findChild<QPushButton*>("markDoneAfterRun")->click();
    ran = true;
  });
  view.findChild<QPushButton*>("runScript")->click();
  ASSERT_TRUE(ran);
  EXPECT_EQ(view.findChild<QLineEdit*>("markedLines")->text(), "2");
  EXPECT_EQ(view.findChild<QLabel*>("stateSummary")->text(),
            "Lines of drawings: 2 done, 1 to do, 0 gone.");
  EXPECT_EQ(ReadUserSetting("console"), TALVEN_CONSOLE_DOUBLE) << "the host is kept";

  // A drawing that hangs: Stop, then Stop again ends it at once.
  WriteBytes(path, line("D_HANG.DWG") + "_RESUME ");
  CSpView hung(session, nullptr, path);
  hung.show();
  WhenModal<CRunDlg>([&](CRunDlg* run) {
    EXPECT_EQ(run->focusWidget(), run->findChild<QPushButton*>("startRun"));
    run->Start();
    auto* jobs = run->findChild<QTableView*>("runJobs");
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs->model()->index(0, 2).data() == "running"; }));
    QTest::keyClick(run, Qt::Key_Escape);
    EXPECT_TRUE(run->isVisible()) << "Escape closed a running run";
    run->findChild<QPushButton*>("closeRun")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs->model()->index(0, 2).data() == "interrupted"; }));
    run->reject();
  });
  hung.findChild<QPushButton*>("runScript")->click();
  EXPECT_EQ(ListRuns().size(), 2u);

  // View, Runs...: the newest first, its log shown, and the other's on choosing it.
  CRunsDlg runs;
  runs.show();
  auto* list = runs.findChild<QTableWidget*>("runList");
  ASSERT_EQ(list->rowCount(), 2);
  EXPECT_TRUE(list->item(0, 3)->text().startsWith("0 done, 0 failed, 0 timed out, 1 interrupted"));
  auto* log = runs.findChild<QPlainTextEdit*>("runLog");
  EXPECT_TRUE(log->toPlainText().contains("1: interrupted: " + QString::fromStdString(dir / "in/D_HANG.DWG")))
      << log->toPlainText().toStdString();
  list->selectRow(1);
  EXPECT_TRUE(log->toPlainText().contains("2: failed: ")) << log->toPlainText().toStdString();
  EXPECT_TRUE(log->toPlainText().contains("    Opening " + QString::fromStdString(dir / "in/B_NOSAVE.DWG")));
}

// Another run changed the script while it was open: the editor stays, reads it again on
// Yes, and keeps the marks of the lines that are unchanged.
TEST_F(ViewerTest, AScriptChangedMeanwhileIsReadAgainWithTheMarksKept) {
  const std::string path = dir / "My Scripts/R.SCR";
  WriteBytes(path, "_OPEN A\r\n_OPEN B\r\n_OPEN C");
  CSpView view(session, nullptr, path);
  view.show();
  auto* list = view.findChild<QListView*>("lineList");
  for (const int row : {1, 2})
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
  WriteBytes(path, "_OPEN NEW\r\n_OPEN A\r\n_OPEN C\r\n_OPEN D");
  QtPrompter::AnswerNextMessage(QMessageBox::Yes);
  Button(&view, QDialogButtonBox::Save)->click();
  ASSERT_TRUE(view.isVisible());
  EXPECT_EQ(ReadBytes(path), "_OPEN NEW\r\n_OPEN A\r\n_OPEN C\r\n_OPEN D");
  ASSERT_EQ(list->model()->rowCount(), 4);
  EXPECT_EQ(view.findChild<QLineEdit*>("totalLines")->text(), "4");
  EXPECT_EQ(view.findChild<QLineEdit*>("markedLines")->text(), "1");
  EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(2, 0)));
  test::ConfirmMessage();
  Button(&view, QDialogButtonBox::Save)->click();
  EXPECT_FALSE(view.isVisible());
  EXPECT_EQ(ReadBytes(path), "_OPEN NEW\r\n_OPEN A\r\n_OPEN D ");
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// A long scripts folder shows the start of its shortened path, and the whole path as tip.
TEST_F(ViewerTest, TheScriptFolderFieldShowsTheShortenedPathFromItsStart) {
  // The folder is not created; the dialog only has to show its path.
  const std::string folder = dir / "Scripts folder with a long name here, longer than the field";
  CScriptPathDlg choice(session, folder);
  choice.show();
  auto* shown = choice.findChild<QLineEdit*>("scriptFolderDisplay");
  // QLineEdit leaves the cursor at the end after setText and scrolls there, which would hide the
  // start of a long path. Position 0 keeps the start in view.
  EXPECT_EQ(shown->cursorPosition(), 0);
  EXPECT_EQ(shown->text().toStdString(), CPathCompact::Compacted(folder, kScriptPathDisplayWidth));
  EXPECT_EQ(shown->toolTip().toStdString(), folder);
  choice.reject();
}

}  // namespace
}  // namespace talven
