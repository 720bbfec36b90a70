// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "ModalDriver.h"
#include "UiTest.h"
#include "core/scripts/OverWrite.h"
#include "core/session/Session.h"
#include "platform/Platform.h"
#include "ui/base/QtPrompter.h"

namespace talven {
namespace {

// Checks QtPrompter against real message boxes and file dialogs, and through the queue of answers
// that lets other tests run without them. A call to the prompter blocks until its box is closed,
// so the WhenModal handler that reads and answers the box is registered first, and one for a
// second box is registered inside the first. The last fixture test waits for a file lock instead,
// and relies on timers that run while the prompter waits.
class QtPrompterTest : public test::UiTest {};

TEST_F(QtPrompterTest, MessagesShowTheirTextCaptionAndIcon) {
  const struct {
    Message message;
    QMessageBox::Icon icon;
  } cases[] = {
      {{"No Files Selected!", "", MessageIcon::Warning}, QMessageBox::Warning},
      {{"Created [ x ] file", "Verification Information Message", MessageIcon::Information},
       QMessageBox::Information},
      {{"No DWG file(s) found in /d", kApplicationTitle, MessageIcon::None}, QMessageBox::NoIcon},
  };
  for (const auto& c : cases) {
    QString text, title;
    // Question is in no row of the table, so a handler that never ran would show up as a mismatch.
    QMessageBox::Icon icon = QMessageBox::Question;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    prompter.ShowMessage(c.message);
    EXPECT_EQ(text.toStdString(), c.message.text);
    // A message without a caption of its own takes the application's title.
    EXPECT_EQ(title.toStdString(),
              c.message.caption.empty() ? kApplicationTitle : c.message.caption);
    EXPECT_EQ(icon, c.icon);
  }
}

// A box belongs to the dialog on top, else to the main window even when the focus is on
// no window of the program, so that it opens above them and gives the focus back.
TEST_F(QtPrompterTest, EveryBoxHasAnOwner) {
  QMainWindow main;
  main.show();
  // With no active window, the owner can only be found by looking for the main window.
  QApplication::setActiveWindow(nullptr);
  QWidget* owner = nullptr;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    owner = box->parentWidget();
    box->button(QMessageBox::Ok)->click();
  });
  prompter.ShowMessage({"No Files Selected!", "", MessageIcon::Warning});
  EXPECT_EQ(owner, &main);

  QDialog dialog(&main);
  // Runs once the dialog is in its own event loop. The message is shown from there, with the
  // dialog on top, and reject() then lets exec() return.
  test::WhenModal<QDialog>([&](QDialog* shown) {
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      owner = box->parentWidget();
      box->button(QMessageBox::Ok)->click();
    });
    prompter.ShowMessage({"No Files Selected!", "", MessageIcon::Warning});
    shown->reject();
  });
  dialog.exec();
  EXPECT_EQ(owner, &dialog);
  main.close();
}

// A path in a message is shown on one line where the screen has room for it, not broken
// after its first separator.
TEST_F(QtPrompterTest, APathInAMessageStaysOnOneLine) {
  const std::string path = "/srv/cad/Harbour extension/SCRIPTS/NIGHTLY.SCR";
  int labelWidth = 0;
  int pathWidth = 0;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    // The object name that Qt itself gives to the text label of a message box.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    // Measured while the box is open, as the label goes with it. The width of the path is taken in
    // the label's own font.
    labelWidth = label->width();
    pathWidth = label->fontMetrics().horizontalAdvance(QString::fromStdString(path));
    box->button(QMessageBox::Ok)->click();
  });
  prompter.ShowMessage({"Cannot create script file " + path, "", MessageIcon::Warning});
  // The text before the path may stand on a line of its own; the label only has to be wide enough
  // for the whole path.
  EXPECT_GE(labelWidth, pathWidth);
}

TEST_F(QtPrompterTest, TheTestHookAnswersWithoutADialog) {
  // Answers are used in the order they are queued: Yes goes to the question, Ok to the message.
  // The messages are recorded in that order too, so "Done" is number 1.
  QtPrompter::AnswerNextMessage(QMessageBox::Yes);
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  EXPECT_TRUE(prompter.AskYesNo({"Quit the Program?", "Exit", MessageIcon::None}));
  prompter.ShowMessage({"Done", "", MessageIcon::Information});
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 2u);
  EXPECT_EQ(QtPrompter::AnsweredMessages()[1].text, "Done");

  QtPrompter::AnswerNextSaveFile({SaveFileAnswer::Result::Ok, "/x/NEW.scr"});
  EXPECT_EQ(prompter.AskSaveFile({"/x/OLD", "scr", kScriptFileFilter, true}).path, "/x/NEW.scr");
}

TEST_F(QtPrompterTest, TheSaveDialogProposesTheScriptAndConfirmsReplacingIt) {
  // Proposed is MYSCRIPT; with the default suffix it becomes MYSCRIPT.scr, which exists and so
  // raises the question.
  test::WriteBytes(dir / "MYSCRIPT.scr", "old");
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QString suffix;
  QStringList filters;
  QString folder;
  bool confirmed = false;
  test::WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    mode = dialog->acceptMode();
    folder = dialog->directory().absolutePath();
    suffix = dialog->defaultSuffix();
    filters = dialog->nameFilters();
    // The question opens inside accept() below, so its handler has to be in place before that
    // call.
    test::WhenModal<QMessageBox>([&](QMessageBox* question) {
      confirmed = true;
      question->button(QMessageBox::Yes)->click();
    });
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // the proposed name, as it stands
  });
  const SaveFileAnswer answer =
      prompter.AskSaveFile({dir / "MYSCRIPT", "scr", kScriptFileFilter, true});
  EXPECT_EQ(mode, QFileDialog::AcceptSave);
  // In the proposed file's folder, not the working folder.
  EXPECT_EQ(folder, QDir(QString::fromStdString(dir.Path().string())).absolutePath());
  EXPECT_EQ(suffix, "scr");
  EXPECT_EQ(filters, (QStringList{"Script File(*.scr)", "All Files(*.*)"}));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(answer.result, SaveFileAnswer::Result::Ok);
  EXPECT_EQ(answer.path, dir / "MYSCRIPT.scr");

  test::WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(prompter.AskSaveFile({dir / "MYSCRIPT", "scr", kScriptFileFilter, true}).result,
            SaveFileAnswer::Result::Cancel);
}

TEST_F(QtPrompterTest, TheReplaceQuestionIsAboutTheFileThatWillFinallyBeWritten) {
  // The dialog adds ".scr", which is not there; the script written is the ".SCR" one.
  test::WriteBytes(dir / "MYSCRIPT.SCR", "old");
  // The function in the request turns the chosen name into the file to be written, and the
  // question is asked about that file: MYSCRIPT.scr is chosen, MYSCRIPT.SCR is named.
  const SaveFileRequest request{dir / "MYSCRIPT", "scr", kScriptFileFilter, true,
                                [](const std::string& chosen) { return ScriptFileFor(chosen); }};
  std::vector<QString> questions;
  std::vector<QMessageBox::StandardButton> defaults;
  // No leads back to the file dialog, which is then rejected and gives Cancel; Yes gives Ok. That
  // makes one question in each round, two in all.
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    test::WhenModal<QFileDialog>([&, answer](QFileDialog* dialog) {
      test::WhenModal<QMessageBox>([&, answer](QMessageBox* question) {
        questions.push_back(question->windowTitle() + "|" + question->text());
        defaults.push_back(question->standardButton(question->defaultButton()));
        question->button(answer)->click();
        // Without this handler the file dialog that comes back after No would stay open and
        // AskSaveFile would not return.
        if (answer == QMessageBox::No) {
          // Asked again, the user gives up.
          test::WhenModal<QFileDialog>([](QFileDialog* again) { again->reject(); });
        }
      });
      static_cast<QDialog*>(dialog)->accept();
    });
    const SaveFileAnswer result = prompter.AskSaveFile(request);
    EXPECT_EQ(result.result, answer == QMessageBox::Yes ? SaveFileAnswer::Result::Ok
                                                        : SaveFileAnswer::Result::Cancel);
  }
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Confirm Save As|" + QString::fromStdString(dir / "MYSCRIPT.SCR") +
                              " already exists.\nDo you want to replace it?");
  // Pressing Enter without reading keeps the existing file.
  EXPECT_EQ(defaults[0], QMessageBox::No);
}

TEST_F(QtPrompterTest, AProposedPathThatIsNotTextComesBackAsItsBytes) {
  // The lone byte E9 is not valid UTF-8, so a plain trip through QString would replace it. The
  // answer has to name the same folder and file byte for byte, with just ".scr" added.
  const std::string folder = dir / "Proj\xE9t";
  std::filesystem::create_directory(folder);
  test::WhenModal<QFileDialog>(
      [](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
  const SaveFileAnswer answer =
      prompter.AskSaveFile({folder + test::kSep + "PLAN\xE9", "scr", kScriptFileFilter, false});
  EXPECT_EQ(answer.path, folder + test::kSep + "PLAN\xE9.scr");
}

// Another run holds the file: a busy cursor at once, after a second a message whose
// Cancel gives the wait up; a lock let go ends the wait, and both leave nothing shown.
TEST_F(QtPrompterTest, AWaitForAnotherRunIsShownAndCanBeGivenUp) {
  const std::string path = dir / "TALVEN.CFG";
  test::WriteBytes(path, "record");
  // Kept in an optional so that the lock can be let go at a chosen moment with reset().
  std::optional<platform::FileLock> held = platform::LockFile(path);
  ASSERT_TRUE(held->Held());

  QString shown;
  bool busy = false;
  QTimer watch;
  // Runs during the wait below, which therefore has to keep handling events.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    // Stays true once the wait cursor was seen, even if a later tick finds another cursor.
    busy = busy || (cursor && cursor->shape() == Qt::WaitCursor);
    // There is no box until the message is due. The empty text makes sure that Cancel is clicked
    // only once.
    if (QMessageBox* box = prompter.WaitMessage(); box && box->isVisible() && shown.isEmpty()) {
      shown = box->text();
      box->button(QMessageBox::Cancel)->click();
    }
  });
  watch.start(50);
  // The lock stays held throughout, so only the Cancel click can end this wait.
  const platform::FileLock cancelled = LockAsTold(prompter, path);
  EXPECT_TRUE(cancelled.GaveUp());
  EXPECT_TRUE(busy);
  EXPECT_TRUE(shown.startsWith("Another run of TALVEN holds " + QString::fromStdString(path)))
      << shown.toStdString();
  // An override cursor holds for the whole application, so one left behind would outlast the wait.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  watch.stop();
  // 200 ms is well under the second after which the message appears, so this wait ends by the
  // release alone, with no box to answer.
  QTimer::singleShot(200, [&] { held.reset(); });
  const platform::FileLock taken = LockAsTold(prompter, path);
  EXPECT_TRUE(taken.Held());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(SaveDialogFilters, TurnsThePairsIntoQtFilters) {
  // The text is a run of label|pattern pairs closed by a double bar. A label that already shows
  // its pattern is taken as it is; "Drawings" does not, so " (*.dwg)" is added.
  EXPECT_EQ(SaveDialogFilters("Script File(*.scr)|*.scr|All Files(*.*)|*.*||"),
            (QStringList{"Script File(*.scr)", "All Files(*.*)"}));
  EXPECT_EQ(SaveDialogFilters("Drawings|*.dwg||"), (QStringList{"Drawings (*.dwg)"}));
}

}  // namespace
}  // namespace talven
