// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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

// The tests read the format's folder and warning from the open dialog, or run the command through
// options and selection and compare what was stored and written.
class CopyPasteTest : public test::OptionsFixture {
 protected:
  void SetUp() override {
    Prepare(
        {"SCRIPTS", "DWG", "DXF", "OUT"},
        [&](ConfigRecord& r) {
          // Three outputs equal the input folder, so the releases warn from the start. The DXF
          // folder is not set here, which leaves that format as the one without a warning.
          r.inputFolder = dir / "DWG";
          r.outputFolder = r.r13OutputFolder = r.r12OutputFolder = dir / "DWG";
        },
        {"DWG/PLAN.DWG"});
  }
  static bool Shows(QWidget* dialog, const char* name) {
    return dialog->findChild<QWidget*>(name)->isVisible();
  }
  // The formats are 0 for release 14, 1 for release 13, 2 for release 12 and 3 for DXF; the arrays
  // in the first test follow this order.
  static void Choose(QWidget* dialog, int format) {
    dialog->findChild<QRadioButton*>("copyPasteOutputType" + QString::number(format))->click();
  }
};

TEST_F(CopyPasteTest, EachFormatShowsItsFolderAndTheWarningFollowsItsTexts) {
  const auto dialog = test::ShowOptionsDlg(session, "copypaste");
  EXPECT_EQ(dialog->windowTitle(), "Talven - copy/paste");
  // Looks the text up anew at each call, since it changes with the format.
  const auto line2 = [&] { return dialog->findChild<QLabel*>("warningLine2")->text(); };
  EXPECT_TRUE(Shows(dialog.get(), "sameFolderWarning"));  // the stored Rel 14 folder
  EXPECT_EQ(line2(), "The before and after directories are the same.  The");
  EXPECT_EQ(dialog->findChild<QLabel*>("warningLine3")->text(),
            "original Dwg's will be replaced with the new Dwgs.");

  const char* browses[] = {"release14Browse", "release13Browse", "release12Browse", "dxfBrowse"};
  // The null stands for a format that must show no warning. The release 12 text has one blank
  // before its last word where the others have two, and the comparison is exact.
  const char* lines[] = {"The before and after directories are the same.  The",
                         "The before and after directories are the same.  The",
                         "The before and after directories are the same. The", nullptr};
  // DXF comes in the middle on purpose: the warning has to vanish there and return with the next
  // format. 0 is last because the dialog opens on it.
  for (const int format : {2, 3, 1, 0}) {
    SCOPED_TRACE(format);
    Choose(dialog.get(), format);
    for (int other = 0; other < 4; ++other)
      EXPECT_EQ(Shows(dialog.get(), browses[other]), other == format);
    EXPECT_EQ(Shows(dialog.get(), "sameFolderWarning"), lines[format] != nullptr);
    if (lines[format]) {
      EXPECT_EQ(line2(), lines[format]);
    }
  }
  dialog->reject();
}

TEST_F(CopyPasteTest, TheDxfFolderChosenByBrowseIsTheOneTheScriptsUseAfterARestart) {
  record.copyPasteOutputType = 3;
  record.zoomMode = 1;
  StoreRecord(record);
  {
    // Both handlers are set up before the command runs, as the selection opens directly after OK
    // in the options.
    WhenModal<COptionsDlg>("copyPasteOptions", [this](COptionsDlg* options) {
      EXPECT_TRUE(options->findChild<QRadioButton*>("zoomMode1")->isChecked());
      test::ChooseFolder(dir / "DXF");
      options->findChild<QPushButton*>("dxfBrowse")->click();
      Button(options, QDialogButtonBox::Ok)->click();
    });
    QString caption;
    WhenModal<CSelectDlg>("copyPasteSelect", [&](CSelectDlg* select) {
      caption = select->windowTitle();
      // Cancel here writes no script, but the options were stored when their dialog closed with
      // OK; the check after this block relies on it.
      Button(select, QDialogButtonBox::Cancel)->click();
    });
    frame.Action(CommandId::CopyPaste)->trigger();
    EXPECT_EQ(caption, "Select Drawing Files");
    frame.close();
  }
  EXPECT_EQ(Stored().dxfOutputFolder, dir / "DXF");

  // A new start in the same home folder.
  QtPrompter restartedPrompter;
  // Nothing but the home folder links this session to the first, so the DXF folder in the script
  // must come from the stored record. The prompter, session and frame are declared in this order
  // because each is handed to the next and must outlive it.
  Session restarted{restartedPrompter, dir.Home()};
  CMainFrame restartedFrame{restarted};
  WhenModal<COptionsDlg>("copyPasteOptions", [](COptionsDlg* options) {
    Button(options, QDialogButtonBox::Ok)->click();
  });
  test::SelectAndPress("copyPasteSelect", {0}, true);
  restartedFrame.Action(CommandId::CopyPaste)->trigger();
  // The record stored above decides the line: type 3 ends it with _DXFOUT and a .dxf name, and
  // zoomMode 1 goes with _ZOOM _E.
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + (dir / "DWG/PLAN.DWG") +
                " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _DXFOUT " +
                (dir / "DXF/PLAN.dxf") + " 16 _QUIT _Y\r\n_RESUME ");
  restartedFrame.close();
}

// The dialog stays open with the edits, and nothing is stored until the folder is there.
TEST_F(CopyPasteTest, AMissingFolderOfTheFormatIsToldWithTheDialogKeptAndNothingStored) {
  // GONE is not among the folders that SetUp creates, and format 1 is the one that uses it.
  record.r13OutputFolder = dir / "GONE";
  record.copyPasteOutputType = 1;
  StoreRecord(record);
  const std::string before = ReadBytes(dir / "TALVEN.CFG");
  QString message;
  bool kept = false;
  WhenModal<COptionsDlg>("copyPasteOptions", [&](COptionsDlg* options) {
    options->findChild<QRadioButton*>("zoomMode2")->click();
    test::ConfirmMessage(&message);
    Button(options, QDialogButtonBox::Ok)->click();
    // Read between the message and the closing. After reject() the dialog is hidden whatever OK
    // did, but without it the command would not return.
    kept = options->isVisible() && options->findChild<QRadioButton*>("zoomMode2")->isChecked();
    options->reject();
  });
  const test::SelectionWatch selection;
  frame.Action(CommandId::CopyPaste)->trigger();
  EXPECT_EQ(message, "Path to converted R13 files does not exist.");
  EXPECT_TRUE(kept) << "the dialog closed or lost the edit";
  EXPECT_FALSE(selection.Opened());
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), before);
  frame.close();
}

}  // namespace
}  // namespace talven
