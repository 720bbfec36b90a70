// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "DialogDrivers.h"
#include "OptionsFixture.h"
#include "ui/app/MainFrame.h"
#include "ui/functions/OptionsDlgs.h"
#include "ui/scripts/SelectDlgs.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::Button;
using test::ReadBytes;
using test::Touch;
using test::WhenModal;

// The tests open the dialog either directly, to look at its controls, or through the main window's
// command, to follow the chain from the options to the selection and the script. The chain runs
// inside trigger(), so its handlers must be set up first.
class A2000Test : public test::OptionsFixture {
 protected:
  void SetUp() override {
    // The four drawing folders all differ, so the warning stays hidden until a test makes two of
    // them equal. One drawing has a blank in its name, for the tests of quoting and renaming, and
    // the other has none.
    Prepare(
        {"SCRIPTS", "DWG", "A2K", "R14", "R13"},
        [&](ConfigRecord& r) {
          r.inputFolder = r.inputFolderDisplay = dir / "DWG";
          r.a2kOutputFolder = dir / "A2K";
          r.r14OutputFolder = dir / "R14";
          r.r13OutputFolder = dir / "R13";
          r.longFilenames = 1;
        },
        {"DWG/MY PLAN.DWG", "DWG/B.DWG"});
  }
  // isVisible is true only while the dialog itself is on the screen, so call this on a dialog that
  // has been shown.
  static bool Shows(QWidget* dialog, const char* name) {
    return dialog->findChild<QWidget*>(name)->isVisible();
  }
  // 0 is A2K, 1 is release 14 and 2 is release 13. The button is clicked rather than set, as a
  // user would do it.
  static void Choose(QWidget* dialog, int choice) {
    dialog->findChild<QRadioButton*>("outputRelease" + QString::number(choice))->click();
  }

};

TEST_F(A2000Test, EachOutputChoiceShowsItsOwnFolderInTheSamePlace) {
  const auto dialog = test::ShowOptionsDlg(session, "a2000");
  EXPECT_EQ(dialog->windowTitle(), "Talven - A2000 saveas A2K, R14 or R13");
  EXPECT_TRUE(dialog->findChild<QRadioButton*>("outputRelease0")->isChecked());
  // Both arrays are indexed by the number of the choice, so their order has to follow the radio
  // buttons.
  const char* browses[] = {"a2000Browse", "release14Browse", "release13Browse"};
  const char* tips[] = {"Find folder for converted A2000 drawings",
                        "Find folder for converted release 14 drawings",
                        "Find folder for converted release 13 drawings"};
  QPoint place;
  // The dialog opens on 0, so the round starts with 1 to make every click a change and comes back
  // to 0 at the end.
  for (const int choice : {1, 2, 0}) {
    SCOPED_TRACE(choice);
    Choose(dialog.get(), choice);
    for (int other = 0; other < 3; ++other)
      EXPECT_EQ(Shows(dialog.get(), browses[other]), other == choice);
    auto* browse = dialog->findChild<QPushButton*>(browses[choice]);
    EXPECT_EQ(browse->toolTip(), tips[choice]);
    const QPoint at = browse->mapTo(dialog.get(), QPoint());
    // Choice 1 comes first, when place holds no position yet. The later two are compared with the
    // one before; a new order of the loop needs another exception here.
    if (choice != 1) {
      EXPECT_EQ(at, place);
    }
    place = at;
  }
  EXPECT_TRUE(Shows(dialog.get(), "inputBrowse"));
  EXPECT_TRUE(Shows(dialog.get(), "scriptsBrowse"));
  dialog->reject();
}

TEST_F(A2000Test, TheWarningFollowsTheChoiceAgainstItsOwnFolder) {
  // The release 13 folder alone equals the input, so the warning must appear with choice 2 and
  // vanish again with the others.
  record.r13OutputFolder = record.inputFolder;
  StoreRecord(record);
  const auto dialog = test::ShowOptionsDlg(session, "a2000");
  EXPECT_FALSE(Shows(dialog.get(), "sameFolderWarning"));
  Choose(dialog.get(), 2);
  EXPECT_TRUE(Shows(dialog.get(), "sameFolderWarning"));
  EXPECT_EQ(dialog->findChild<QLabel*>("warningLine2")->text(),
            "The before and after conversion directories are the same.");
  EXPECT_EQ(dialog->findChild<QLabel*>("warningLine3")->text(),
            "The original Dwg's will be replaced with the new Dwgs.");
  Choose(dialog.get(), 1);
  EXPECT_FALSE(Shows(dialog.get(), "sameFolderWarning"));

  // The input browse compares with the folder of the current choice.
  Choose(dialog.get(), 0);
  // Choice 0 writes to A2K. Making that the input folder creates the clash from the other side,
  // without touching an output folder.
  test::ChooseFolder(dir / "A2K");
  dialog->findChild<QPushButton*>("inputBrowse")->click();
  EXPECT_TRUE(Shows(dialog.get(), "sameFolderWarning"));
  dialog->reject();
}

TEST_F(A2000Test, AStoredChoiceOutsideTheOutputsChecksNoRadioAndOpensNoSelection) {
  // The choices run from 0 to 2, so 7 matches no radio button. The dialog still has to show one
  // output folder, which is the release 13 one, and OK must end the chain there.
  record.outputRelease = 7;
  StoreRecord(record);
  bool noneChecked = false, release13Shown = false;
  WhenModal<COptionsDlg>("a2000Options", [&](COptionsDlg* options) {
    noneChecked = !options->findChild<QRadioButton*>("outputRelease0")->isChecked() &&
                  !options->findChild<QRadioButton*>("outputRelease1")->isChecked() &&
                  !options->findChild<QRadioButton*>("outputRelease2")->isChecked();
    release13Shown = Shows(options, "release13Browse");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  // The watch must exist before the command runs, because the whole chain is over when trigger()
  // returns.
  const test::SelectionWatch selection;
  frame.Action(CommandId::A2000)->trigger();
  EXPECT_TRUE(noneChecked);
  EXPECT_TRUE(release13Shown);
  EXPECT_FALSE(selection.Opened());
  EXPECT_EQ(Stored().outputRelease, -1);  // no radio checked, as the exchange reads it
}

TEST_F(A2000Test, TheA2kChainFromTheToolbarListsWithoutRenamingAndQuotesLongNames) {
  QString caption;
  WhenModal<COptionsDlg>("a2000Options", [this](COptionsDlg* options) {
    auto* name = options->findChild<QLineEdit*>("scriptName");
    name->setText("JOB");
    // setText does not send textEdited, the signal for changes made by the user. It is sent by
    // hand so that the dialog treats the name as typed.
    emit name->textEdited("JOB");
    // A Browse refreshes the controls; the name typed is kept, as in the other dialogs.
    test::ChooseFolder(dir / "SCRIPTS");
    options->findChild<QPushButton*>("scriptsBrowse")->click();
    EXPECT_EQ(name->text(), "JOB");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  WhenModal<CSelectDlg>("a2000Select", [&](CSelectDlg* select) {
    caption = select->windowTitle();
    // OK in the selection brings a message, which has to have its answer ready before the click.
    test::ConfirmMessage();
    Button(select, QDialogButtonBox::Ok)->click();
  });
  QAction* button = frame.Action(CommandId::A2000);
  ASSERT_TRUE(frame.ToolBar()->actions().contains(button));
  button->trigger();

  EXPECT_EQ(caption, "Talven - convert A2000 files");
  EXPECT_TRUE(fs::exists(dir / "DWG/MY PLAN.DWG"));  // this member renames nothing
  const std::string in = dir / "DWG/", out = dir / "A2K/";
  // B.DWG holds no blank and stands bare, while both paths of MY PLAN.DWG are quoted. The script
  // ends with _RESUME and a blank, without a line end, so the comparison is exact to the byte.
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/JOB.SCR"),
            "_OPEN " + in + "B.DWG _SAVE " + out + "B.DWG _QUIT _Y\r\n" + "_OPEN \"" + in +
                "MY PLAN.DWG\" _SAVE \"" + out + "MY PLAN.DWG\" _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(Stored().r14SaveVerb, 0);
}

TEST_F(A2000Test, TheRel14ChoiceOpensTheRelease14SelectionAndCancelWritesNothing) {
  // The whole file is compared, so a write of any setting would show.
  const std::string before = ReadBytes(dir / "TALVEN.CFG");
  WhenModal<COptionsDlg>("a2000Options", [](COptionsDlg* options) {
    Choose(options, 1);
    Button(options, QDialogButtonBox::Cancel)->click();
  });
  frame.Action(CommandId::A2000)->trigger();
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), before);

  WhenModal<COptionsDlg>("a2000Options", [](COptionsDlg* options) {
    Choose(options, 1);
    Button(options, QDialogButtonBox::Ok)->click();
  });
  // The first drawing is selected and the selection then cancelled. The renaming and the stored
  // r14SaveVerb have happened by then; the script is what Cancel prevents.
  test::SelectAndPress("release14Select", {0}, false);
  frame.Action(CommandId::A2000)->trigger();
  EXPECT_EQ(Stored().r14SaveVerb, 1);
  EXPECT_TRUE(fs::exists(dir / "DWG/MY_PLAN.DWG"));  // the release 14 member renames
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}

}  // namespace
}  // namespace talven
