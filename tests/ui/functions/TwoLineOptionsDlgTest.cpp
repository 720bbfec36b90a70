// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// Takes the two-line script from its options dialog through the selection to the written file, and
// checks the renaming and the refusal of unusable commands on the way. SetUp provides one drawing
// with a blank in its name, which the selection renames on disk as it opens. Script and drawing
// paths are therefore checked with the new name.
class TwoLineTest : public test::OptionsFixture {
 protected:
  void SetUp() override {
    Prepare(
        {"SCRIPTS", "DWG", "OTHER"},
        [&](ConfigRecord& r) {
          r.inputFolder = dir / "DWG";
          r.longFilenames = 1;
        },
        {"DWG/my plan.dwg"});
  }

};

TEST_F(TwoLineTest, TheCommandsTypedGoIntoEveryFirstLineAndTheDrawingIsSavedInPlace) {
  WhenModal<COptionsDlg>("twoLineOptions", [this](COptionsDlg* options) {
    EXPECT_EQ(options->windowTitle(), "Talven - special two line script");
    EXPECT_EQ(options->findChild<QWidget*>("sameFolderWarning"), nullptr);
    auto* commands = options->findChild<QLineEdit*>("twoLineCommands");
    EXPECT_EQ(commands->text(), " projectname project1");
    commands->setText(" _ZOOM _E");
    // setText() does not emit textEdited as typing does, so the signal is sent by hand for the
    // dialog to take the new text.
    emit commands->textEdited(commands->text());
    // Exchanged at each change, so the Browse's refresh keeps it.
    test::ChooseFolder(dir / "OTHER");
    options->findChild<QPushButton*>("scriptsBrowse")->click();
    EXPECT_EQ(commands->text(), " _ZOOM _E");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  QString shownCommands, hints;
  WhenModal<CSelectDlg>("twoLineSelect", [&](CSelectDlg* select) {
    EXPECT_EQ(select->windowTitle(), "Talven - two-line script");
    shownCommands = select->findChild<QLineEdit*>("commandsText")->text();
    // The bars mark where each label ends, so the check below also proves that the hint is split
    // into labels in this order.
    for (const QLabel* label : select->findChildren<QLabel*>()) hints += label->text() + "|";
    test::ConfirmMessage();
    Button(select, QDialogButtonBox::Ok)->click();
  });
  frame.Action(CommandId::TwoLine)->trigger();

  EXPECT_EQ(shownCommands, " _ZOOM _E");
  EXPECT_TRUE(hints.contains("Special Commands|")) << hints.toStdString();
  EXPECT_TRUE(hints.contains("To Select Files,|Press Left Mouse|Button and Drag|Cursor Downward.|"))
      << hints.toStdString();
  // The blank in "my plan.dwg" has become an underscore, so the path stands in the script without
  // quotes.
  const std::string drawing = dir / "DWG/my_plan.dwg";
  // The commands follow the drawing directly, their own leading blank being the separator. Both
  // lines name the same path, and _Y answers the question about replacing it.
  EXPECT_EQ(ReadBytes(dir / "OTHER/MYSCRIPT.SCR"),
            "_OPEN " + drawing + " _ZOOM _E\r\n_SAVE " + drawing + " _Y\r\n_RESUME ");
  EXPECT_EQ(Stored().twoLineCommands, " _ZOOM _E");
  // Browse changed the folder and kept the script's name; the path is stored without its
  // extension.
  EXPECT_EQ(Stored().scriptPath, dir / "OTHER/MYSCRIPT");
}

TEST_F(TwoLineTest, TheSelectionRenamesWhenItOpensEvenWhenItIsCancelled) {
  WhenModal<COptionsDlg>("twoLineOptions", [](COptionsDlg* options) {
    Button(options, QDialogButtonBox::Ok)->click();
  });
  test::SelectAndPress("twoLineSelect", {}, false);
  frame.Action(CommandId::TwoLine)->trigger();
  // Cancelling does not undo the renaming, which was done on disk before the list was shown.
  EXPECT_TRUE(fs::exists(dir / "DWG/my_plan.dwg"));
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}

TEST_F(TwoLineTest, CommandsHoldingAControlCharacterAreRefusedAndTheDialogStaysOpen) {
  const auto dialog = test::ShowOptionsDlg(session, "twoline");
  auto* commands = dialog->findChild<QLineEdit*>("twoLineCommands");
  // 0x0B is a vertical tab, neither CR nor LF, so a check for those two alone would let it
  // through.
  commands->setText(QString(" zoom e") + QChar(0x0B) + "erase");
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  Button(dialog.get(), QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
  EXPECT_EQ(QtPrompter::AnsweredMessages()[0].text,
            "The value of twoLineCommands holds a line break or another control character, which "
            "would break the script's lines. Separate commands with blanks.");
  dialog->reject();
}

}  // namespace
}  // namespace talven
