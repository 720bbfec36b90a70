// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "DialogDrivers.h"
#include "OptionsFixture.h"
#include "ui/base/DialogStyle.h"
#include "ui/app/MainFrame.h"
#include "ui/folders/BlinkLabel.h"
#include "ui/functions/PurgeOptionsDlg.h"
#include "ui/scripts/SelectDlgs.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::Button;
using test::ReadBytes;
using test::Touch;
using test::WhenModal;

// Drives the purge options dialog through its widgets, checks what it shows and stores, and then
// runs the menu chain down to the bytes of the script. SetUp stores a record in manual mode (1)
// with type 6; the tests open the dialog through Open or directly, and Stored() gives the values
// they check afterwards. Whether an opening is the first of the run is remembered outside the
// fixture, so it is reset for each test, and a test that needs a later opening has to spend the
// first one.
class PurgeTest : public test::OptionsFixture {
 protected:
  void SetUp() override {
    // Tests of one binary can share a process, so without this reset the outcome would depend on
    // which tests opened the dialog earlier.
    CPurgeOptionsDlg::ForgetFirstOpening();
    Prepare(
        {"SCRIPTS", "DWG", "OUT"},
        [&](ConfigRecord& r) {
          r.inputFolder = dir / "DWG";
          r.outputFolder = dir / "OUT";
          r.longFilenames = 1;
          // Mode and type both differ from what a first opening shows (0 and 0), so a test can
          // tell a value that was overwritten from one that was left alone.
          r.purgeMode = 1;
          r.purgeType = 6;
        },
        {"DWG/MY PLAN.DWG"});
  }
  // Looks up by object name and gives null for an unknown one, so the names used in the tests must
  // match those set in the dialog.
  static QRadioButton* Radio(QWidget* dialog, const QString& name) {
    return dialog->findChild<QRadioButton*>(name);
  }
  static bool TypesHighlighted(QWidget* dialog) {
    // The types are purgeType0 to purgeType7. isDown() is the pressed look and not the choice, so
    // all eight can be down at once.
    for (int type = 0; type < 8; ++type)
      if (!Radio(dialog, "purgeType" + QString::number(type))->isDown()) return false;
    return true;
  }
  // Opens the options, lets `act` work on them, and closes them with OK or Cancel.
  void Open(const std::function<void(QWidget*)>& act, bool ok) {
    const auto dialog = test::ShowOptionsDlg(session, "purge");
    act(dialog.get());
    if (ok) {
      Button(dialog.get(), QDialogButtonBox::Ok)->click();
      // The members of an accepted dialog are stored by this call. ASSERT_EQ returns from Open
      // only, which has to be void for it; the calling test carries on.
      ASSERT_EQ(StoreOptions(session, ScriptFunctionFor("purge"), dialog->Members()), 1);
    } else {
      dialog->reject();
    }
  }
};

TEST_F(PurgeTest, TheFirstOpeningOfARunIsAutomaticWithAllAndIsStoredEvenOnCancel) {
  Open(
      [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Talven - purge");
        EXPECT_TRUE(Radio(dialog, "purgeMode0")->isChecked());
        EXPECT_TRUE(Radio(dialog, "purgeType0")->isChecked());
        EXPECT_FALSE(dialog->findChild<QWidget*>("cautionLabel")->isVisible());
        EXPECT_FALSE(TypesHighlighted(dialog));
      },
      false);
  // The dialog was cancelled, yet the mode went from 1 to 0, so it was stored without OK.
  EXPECT_EQ(Stored().purgeMode, 0);
  EXPECT_EQ(Stored().purgeType, 6);  // the type stays as stored

  // Later openings show what is stored.
  record.purgeMode = 0;
  // The first opening showed this same stored 6 as type 0; the second must check purgeType6.
  record.purgeType = 6;
  StoreRecord(record);
  Open([](QWidget* dialog) { EXPECT_TRUE(Radio(dialog, "purgeType6")->isChecked()); }, false);
}

TEST_F(PurgeTest, ManualModeHighlightsTheTypesAndBlinksItsCautionUntilATypeIsChosen) {
  Open([](QWidget*) {}, false);  // the first opening of the run
  // The first opening stored automatic mode, so manual has to be chosen and accepted here before
  // the next opening can show it.
  Open([](QWidget* dialog) { Radio(dialog, "purgeMode1")->click(); }, true);
  EXPECT_EQ(Stored().purgeMode, 1);

  Open(
      [](QWidget* dialog) {
        auto* caution = dialog->findChild<CBlinkLabel*>("cautionLabel");
        EXPECT_TRUE(caution->isVisible());
        EXPECT_EQ(caution->text(), "CAUTION:");
        EXPECT_TRUE(caution->Timer()->isActive());
        // Yellow, as dark as it must be to read on the dialog.
        EXPECT_EQ(caution->palette().color(QPalette::WindowText),
                  Readable(QColor(255, 255, 0), caution->palette().color(QPalette::Window)));
        EXPECT_EQ(dialog->findChild<QLabel*>("manualNote")->text(),
                  "By selecting manual mode Vandrel will halt on each drawing and allow you to "
                  "enter an item for purging.");
        EXPECT_TRUE(TypesHighlighted(dialog));
        auto* include = dialog->findChild<QCheckBox*>("includeEntityNameCheck");
        auto* entity = dialog->findChild<QLineEdit*>("entityName");
        EXPECT_FALSE(include->isChecked());
        // The box shares the types' highlight: it is down without being checked, and the name
        // field stays locked.
        EXPECT_TRUE(include->isDown());
        EXPECT_TRUE(entity->isReadOnly());

        // One click on a type leaves manual mode altogether: the mode radio, the caution and the
        // highlight of the types and the box all change with it.
        Radio(dialog, "purgeType3")->click();  // Layers
        EXPECT_TRUE(Radio(dialog, "purgeMode0")->isChecked());
        EXPECT_FALSE(caution->isVisible());
        EXPECT_FALSE(TypesHighlighted(dialog));
        EXPECT_FALSE(include->isDown());
        EXPECT_TRUE(entity->isReadOnly());  // until the box is checked again
        // Read-only, it looks so: the window's colour behind the text, not the edit's.
        EXPECT_EQ(entity->palette().color(QPalette::Base),
                  QApplication::palette().color(QPalette::Window));
        EXPECT_FALSE(entity->focusPolicy() & Qt::TabFocus);  // and no Tab stop
        include->click();
        EXPECT_FALSE(entity->isReadOnly());
        EXPECT_TRUE(entity->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(entity->palette().color(QPalette::Base),
                  QApplication::palette().color(QPalette::Base));
        entity->setText("BORDER");
      },
      true);
  EXPECT_EQ(Stored().purgeMode, 0);
  EXPECT_EQ(Stored().purgeType, 3);
  EXPECT_EQ(Stored().includeEntityName, 1);
  EXPECT_EQ(Stored().entityName, "BORDER");
}

TEST_F(PurgeTest, ARepeatCountOutsideOneToNinetyNineIsRefusedAtTheKeystrokeAndOnOk) {
  const auto dialog = test::ShowOptionsDlg(session, "purge");
  auto* repeat = dialog->findChild<QLineEdit*>("purgeRepeatEdit");
  EXPECT_EQ(repeat->text(), "1");
  repeat->clear();
  // The answer is set up before the keys are sent, because the message comes up while they are
  // being handled.
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  QTest::keyClicks(repeat, "100");  // 1 and 10 pass, 100 is refused
  // The field still holds a refused count, so OK brings the same message again and leaves the
  // dialog open.
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  Button(dialog.get(), QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(dialog->isVisible());
  repeat->clear();
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  QTest::keyClicks(repeat, "0");
  // One message each for typing 100, for OK and for typing 0.
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 3u);
  for (const Message& message : QtPrompter::AnsweredMessages())
    EXPECT_EQ(message.text, "Please enter an integer between 1 and 99.");

  repeat->clear();
  QTest::keyClicks(repeat, "99");
  Button(dialog.get(), QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->Members().purgeRepeat, 99);
  // Still three: neither 9 nor 99 on the way, nor OK, raised another message.
  EXPECT_EQ(QtPrompter::AnsweredMessages().size(), 3u);
}

TEST_F(PurgeTest, TheWarningShowsForTheSameFoldersWithTheTextsOfWhereItRuns) {
  // SetUp stores two different folders, DWG and OUT; making them equal is what brings up the
  // warning.
  record.outputFolder = record.inputFolder;
  StoreRecord(record);
  const auto dialog = test::ShowOptionsDlg(session, "purge");
  auto* line2 = dialog->findChild<QLabel*>("warningLine2");
  EXPECT_TRUE(dialog->findChild<QWidget*>("sameFolderWarning")->isVisible());
  // The text at opening has two blanks after the full stop, the one after a Browse has one. Only
  // an exact comparison tells them apart.
  EXPECT_EQ(line2->text(), "The before and after directories are the same.  The");
  EXPECT_EQ(dialog->findChild<QLabel*>("warningLine3")->text(),
            "orginal Dwg's will be replaced with the new Dwg's.");
  // Choosing DWG again leaves both folders equal, so the warning still applies and just its
  // wording changes.
  test::ChooseFolder(dir / "DWG");
  dialog->findChild<QPushButton*>("inputBrowse")->click();
  EXPECT_EQ(line2->text(), "The before and after directories are the same. The");
  dialog->reject();
}

TEST_F(PurgeTest, TheMenuChainListsWithoutRenamingAndWritesThePasses) {
  // The handlers for both dialogs are set up before the trigger, since the dialogs open and close
  // while it runs.
  WhenModal<CPurgeOptionsDlg>([](CPurgeOptionsDlg* options) {
    Radio(options, "purgeType3")->click();
    Radio(options, "outputRelease2")->click();
    auto* repeat = options->findChild<QLineEdit*>("purgeRepeatEdit");
    repeat->clear();
    QTest::keyClicks(repeat, "2");
    Button(options, QDialogButtonBox::Ok)->click();
  });
  QString caption;
  QString asked;
  WhenModal<CSelectDlg>("purgeSelect", [&](CSelectDlg* select) {
    caption = select->windowTitle();
    // The second pass saves over the first one's output without the replace answer.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      asked = box->text();
      test::ConfirmMessage();
      box->button(QMessageBox::Yes)->click();
    });
    Button(select, QDialogButtonBox::Ok)->click();
  });
  frame.Action(CommandId::Purge)->trigger();
  frame.close();

  EXPECT_EQ(caption, "Select Drawing Files to be Included in the Purge Script File");
  EXPECT_TRUE(asked.contains("2: an earlier pass of this line saves this file"))
      << asked.toStdString();
  // Type 3 gives _Layers and outputRelease2 gives _R12. The paths are quoted because the drawing
  // keeps the blank in its name. A blank acts as Enter in an AutoCAD script, so the second one
  // after _Layers is an empty answer and must not be tidied away.
  const std::string line = "_OPEN \"" + (dir / "DWG/MY PLAN.DWG") +
                           "\" purge _Layers  _n _SAVEAS _R12 \"" + (dir / "OUT/MY PLAN.DWG") +
                           "\" _QUIT _Y\r\n";
  // A repeat count of 2 writes the whole line twice, while _RESUME stands once at the end with a
  // trailing blank and no line break.
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"), line + line + "_RESUME ");
  EXPECT_EQ(Stored().foldersDiffer, 1);
}

}  // namespace
}  // namespace talven
