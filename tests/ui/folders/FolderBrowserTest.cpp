// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "ModalDriver.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "platform/Platform.h"
#include "ui/base/FolderField.h"
#include "ui/folders/BrowseForFolder.h"
#include "ui/folders/CreateFolderDlg.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/folders/FolderBrowser.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

// The dialog must hold a QDialogButtonBox with an Ok button: findChild gives null for a dialog
// without the box, and the result is used unchecked.
QPushButton* OkButton(QDialog* dialog) {
  return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// Reads the path that the browser keeps under Qt::UserRole in column 0 of the selected row. No
// selection gives an empty string, which the tests use to tell "nothing chosen" from a folder. The
// tree is found by its object name, so a renamed widget leads to a null pointer here.
std::string Selected(QDialog* browser) {
  const auto items = browser->findChild<QTreeWidget*>("folderTree")->selectedItems();
  return items.isEmpty() ? "" : items.front()->data(0, Qt::UserRole).toString().toStdString();
}

// The tests build a browser on real folders below dir and read back its tree, buttons and labels.
// Dialogs that a call opens modally are answered by handlers set up before that call, because the
// call does not return until the dialog has closed.
class FolderBrowserTest : public test::UiTest {
 protected:
  // The first flag brings the status label, as the opening test shows with {true, false} against
  // {}. The second asks for the New Folder button.
  CFolderBrowser::Options WithNewFolder() { return {true, true}; }

  // Answers the create-folder dialog with a name (or cancels it).
  void AnswerName(const QString& name, bool ok = true) {
    // The handler runs later, inside OnNewFolder, when AnswerName has already returned; name and
    // ok are therefore captured by value.
    test::WhenModal<CCreateFolderDlg>([name, ok](CCreateFolderDlg* ask) {
      ask->findChild<QLineEdit*>("folderName")->setText(name);
      // One of the two must run, since OnNewFolder waits until the name dialog is closed.
      ok ? ask->accept() : ask->reject();
    });
  }
};

TEST_F(FolderBrowserTest, OpensOnTheInitialFolderAndEnablesOkOnlyOnAFolder) {
  fs::create_directories(dir / "a/b c");
  // The start folder is given with a slash at its end, yet the tree must select the row whose path
  // has none: "a/b c/" is found as "a/b c".
  CFolderBrowser browser(session, nullptr, "Please specify a folder", dir / "a/b c/", {});
  EXPECT_EQ(browser.findChild<QLabel*>("title")->text(), "Please specify a folder");
  EXPECT_EQ(browser.findChild<QLabel*>("status"), nullptr);
  EXPECT_EQ(Selected(&browser), dir / "a/b c");
  EXPECT_TRUE(OkButton(&browser)->isEnabled());

  // A start folder that is missing selects nothing, not even its parent "a", which does exist. OK
  // stays disabled until SelectFolder finds a folder, and the status label then carries its path.
  CFolderBrowser gone(session, nullptr, "t", dir / "a/gone", {true, false});
  EXPECT_EQ(Selected(&gone), "");
  EXPECT_FALSE(OkButton(&gone)->isEnabled());
  ASSERT_TRUE(gone.SelectFolder(dir / "a"));
  EXPECT_TRUE(OkButton(&gone)->isEnabled());
  EXPECT_EQ(gone.findChild<QLabel*>("status")->text().toStdString(), dir / "a");
}

// A folder may be typed under the tree, as a share that no drive stands for must be: a full
// path, or a name in the folder selected; one that is no folder is told, the dialog kept.
TEST_F(FolderBrowserTest, AFolderTypedIsTakenAndOneThatIsNoneIsTold) {
  fs::create_directories(dir / "a/sub");
  fs::create_directories(dir / "elsewhere");
  test::Touch(dir / "a/file");
  // The rows cover both ways of reading the text. "sub" is no full path, so it is looked up in the
  // folder selected and becomes dir/a/sub. "file" becomes dir/a/file, which exists but is not a
  // folder, and so gets the same message as the missing path.
  const struct {
    const char* name;
    std::string typed;
    std::string taken;  // empty: refused
  } rows[] = {
      {"full path", dir / "elsewhere", dir / "elsewhere"},
      {"name in the selected folder", "sub", dir / "a/sub"},
      {"missing", dir / "missing", ""},
      {"a file", "file", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new browser for each row puts the selection back on "a"; the rows with a bare name depend
    // on that.
    CFolderBrowser browser(session, nullptr, "t", dir / "a", {});
    browser.show();
    auto* typed = browser.findChild<QLineEdit*>("folderPath");
    EXPECT_EQ(typed->text().toStdString(), dir / "a");
    typed->setFocus();
    // The edit already shows the selected folder. With its text selected, the first key replaces
    // it; otherwise the typed path would be added to the one shown.
    typed->selectAll();
    QTest::keyClicks(typed, QString::fromStdString(row.typed));
    // The answer has to be waiting before Return is pressed, because the message is shown and
    // answered within that key press. A folder that is taken shows no message, so no answer is
    // left over for a later row.
    if (row.taken.empty()) QtPrompter::AnswerNextMessage(QMessageBox::Ok);
    QTest::keyClick(typed, Qt::Key_Return);
    if (row.taken.empty()) {
      EXPECT_TRUE(browser.isVisible());
      ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
      EXPECT_NE(QtPrompter::AnsweredMessages()[0].text.find("does not exist"), std::string::npos);
      // The list outlives the row. Without the clearing, "a file" would find two messages, its own
      // and that of "missing", and the size check would fail.
      QtPrompter::AnsweredMessages().clear();
      browser.reject();
    } else {
      EXPECT_FALSE(browser.isVisible());
      EXPECT_EQ(browser.CurrentFolder(), row.taken);
    }
  }
}

TEST_F(FolderBrowserTest, TheNewFolderButtonMirrorsCancelOnTheLeft) {
  CFolderBrowser browser(session, nullptr, "t", dir.Path().string(), WithNewFolder());
  // The positions compared below are settled when the layout runs, which showing the dialog brings
  // about.
  browser.show();
  const auto* cancel = browser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
  const auto* newFolder = browser.findChild<QPushButton*>("newFolder");
  ASSERT_NE(newFolder, nullptr);
  EXPECT_EQ(newFolder->text(), "&New Folder...");
  // Cancel lies inside the button box, so its own position counts from the box; mapTo turns it
  // into the browser's coordinates, in which newFolder is measured. The gap right of Cancel must
  // equal the gap left of New Folder: in a browser 400 wide with Cancel at 310 and 80 wide, the
  // gap is 400 - 390 = 10, so New Folder starts at 10.
  const QRect cancelRect(cancel->mapTo(&browser, QPoint(0, 0)), cancel->size());
  EXPECT_EQ(newFolder->geometry().left(), browser.width() - (cancelRect.x() + cancelRect.width()));
  EXPECT_EQ(newFolder->geometry().top(), cancelRect.top());
  EXPECT_EQ(newFolder->size(), cancel->size());
  browser.reject();
}

TEST_F(FolderBrowserTest, NewFolderCreatesTheTrimmedNameAndSelectsIt) {
  fs::create_directory(dir / "jobs");
  CFolderBrowser browser(session, nullptr, "t", dir / "jobs", WithNewFolder());
  // The blanks at both ends go, the one inside the name stays.
  AnswerName("  Site plans  ");
  browser.OnNewFolder();
  EXPECT_TRUE(fs::is_directory(dir / "jobs/Site plans"));
  EXPECT_EQ(Selected(&browser), dir / "jobs/Site plans");
  EXPECT_EQ(browser.CurrentFolder(), dir / "jobs/Site plans");

  // An existing folder is selected without a word; Cancel makes nothing.
  ASSERT_TRUE(browser.SelectFolder(dir / "jobs"));
  AnswerName("Site plans");
  browser.OnNewFolder();
  EXPECT_EQ(Selected(&browser), dir / "jobs/Site plans");
  ASSERT_TRUE(browser.SelectFolder(dir / "jobs"));
  AnswerName("Never", /*ok=*/false);
  browser.OnNewFolder();
  EXPECT_FALSE(fs::exists(dir / "jobs/Never"));
  // Covers the three runs above: neither the creation, the existing folder nor Cancel showed a
  // message.
  EXPECT_TRUE(QtPrompter::AnsweredMessages().empty());
}

TEST_F(FolderBrowserTest, NewFolderReportsAnEmptyNameAndAFileInTheWay) {
  fs::create_directory(dir / "jobs");
  test::WriteBytes(dir / "jobs/taken", "a file");
  CFolderBrowser browser(session, nullptr, "t", dir / "jobs", WithNewFolder());
  // Three blanks are trimmed to an empty name, so the path in the message ends with the slash
  // after "jobs". "taken" meets the file written above, which a folder of that name cannot
  // replace.
  for (const QString& name : {QString("   "), QString("taken")}) {
    QString text;
    AnswerName(name);
    // The message box is driven directly here, rather than through AnswerNextMessage, so that its
    // icon can be read too. It opens after the name dialog has closed, within the same OnNewFolder
    // call, so both handlers must be in place before that call.
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      box->button(QMessageBox::Ok)->click();
    });
    browser.OnNewFolder();
    const std::string shown = name == "taken" ? dir / "jobs/taken" : dir / "jobs/";
    EXPECT_EQ(text.toStdString(), "Can't create directory <" + shown + ">.\nReason");
    EXPECT_EQ(Selected(&browser), dir / "jobs");
  }
}

TEST_F(FolderBrowserTest, NewFolderUnderAVanishedFolderSaysSo) {
  fs::create_directory(dir / "jobs");
  CFolderBrowser browser(session, nullptr, "t", dir / "jobs", WithNewFolder());
  // The folder goes after the browser has filled its tree, so the selected row now stands for a
  // folder that no longer exists. No name is prepared: the message must come instead of the
  // question for a name.
  fs::remove(dir / "jobs");
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  browser.OnNewFolder();
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
  EXPECT_TRUE(
      QtPrompter::AnsweredMessages()[0].text.starts_with("Folder <" + (dir / "jobs") + ">"));
}

TEST_F(FolderBrowserTest, FindFolderStartsInTheCurrentFolderAndShowsTheChoice) {
  fs::create_directory(dir / "found");
  const fs::path previous = fs::current_path();
  // The current folder belongs to the whole process. It is changed for the constructor alone and
  // put back at once, so that other tests do not run in a folder that is removed later. The check
  // below runs after the return, which shows that the dialog read the folder while it was being
  // built.
  fs::current_path(dir.Path());
  CFindFolderDlg find(session);
  fs::current_path(previous);
  EXPECT_EQ(find.windowTitle(), "Talven - find folder");
  EXPECT_EQ(find.SelectedFolder().toStdString(), dir.Path().string());

  std::string started;
  // Runs inside OnBrowse. The start folder is noted before SelectFolder changes it, and the click
  // on OK ends the browser so that OnBrowse can take the choice over.
  test::WhenModal<CFolderBrowser>([&](CFolderBrowser* browser) {
    started = browser->CurrentFolder();
    EXPECT_EQ(browser->findChild<QLabel*>("title")->text(),
              "Click New Folder to create a new folder");
    EXPECT_NE(browser->findChild<QPushButton*>("newFolder"), nullptr);
    browser->SelectFolder(dir / "found");
    OkButton(browser)->click();
  });
  find.OnBrowse();
  EXPECT_EQ(started, dir.Path().string());
  EXPECT_EQ(find.SelectedFolder().toStdString(), dir / "found");
}

// A dialog with one folder field, browsing as the option dialogs do.
class BrowseFieldTest : public test::UiTest {
 protected:
  // The record holds a real folder, while path and display start with texts that name none. A test
  // can thus tell whether a browse began at the stored folder or at the value in the dialog.
  void SetUp() override {
    ConfigRecord record = FirstRunRecord(dir.Home());
    record.inputFolder = dir / "stored";
    StoreRecord(record);
    fs::create_directory(dir / "stored");
    field.ToControls(path, display);
  }

  // Browses, choosing the folder given (or cancelling), as a user does in the browser.
  int Browse(const std::string& choice, std::string* startedAt = nullptr,
             BrowseRecord source = BrowseRecord::Holder) {
    // The captures are copies, but startedAt is a pointer, so the start folder still reaches the
    // caller's string. An empty choice stands for Cancel, which means that no test can choose an
    // empty path through this helper.
    test::WhenModal<CFolderBrowser>([=](CFolderBrowser* browser) {
      if (startedAt) *startedAt = browser->CurrentFolder();
      if (choice.empty()) return browser->reject();
      browser->SelectFolder(choice);
      OkButton(browser)->click();
    });
    const int chosen =
        BrowseForFolder(session, &field, {&ConfigRecord::inputFolder, &path, &display}, source);
    // The controls are refreshed after a choice alone. After Cancel they must keep what they show,
    // including text that the user typed and that path and display do not know of.
    if (chosen) field.ToControls(path, display);
    return chosen;
  }

  // No browse can produce these two texts, so finding them again proves that nothing was written.
  std::string path = "old path";
  std::string display = "old display";
  CFolderField field{"Location of drawings", "Br&owse...", "Find folder for input drawings",
                     "input"};
};

TEST_F(BrowseFieldTest, AChoiceFillsTheShortPathAndTheDisplayFormAndTheControls) {
  const std::string shortName = dir / "short";
  std::string longName = dir / "a folder with a rather long name indeed";
  fs::create_directory(shortName);
  fs::create_directory(longName);
  // The path must be longer than the 40 passed to Compacted, or the display form would have
  // nothing to lose and the comparison of sizes below would fail.
  ASSERT_GT(longName.size(), 40u);

  // This is the opposite case: the path has to fit in 40 characters to be displayed whole. It
  // includes the test folder itself, so a deep temporary folder stops the test here.
  ASSERT_LE(shortName.size(), 40u);
  ASSERT_EQ(Browse(shortName), 1);
  EXPECT_EQ(path, shortName);
  EXPECT_EQ(display, shortName);
  EXPECT_EQ(field.PathEdit()->text().toStdString(), path);
  EXPECT_EQ(field.DisplayEdit()->text().toStdString(), display);

  ASSERT_EQ(Browse(longName), 1);
  EXPECT_EQ(path, platform::ShortPath(longName));  // the same on POSIX
  // The last name has 39 characters, 40 with its slash, and so takes up the whole width by itself.
  // The check below therefore asks for that name at the end and leaves open what stands before it.
  EXPECT_EQ(display, CPathCompact::Compacted(longName, 40));
  EXPECT_LT(display.size(), longName.size());
  EXPECT_TRUE(display.ends_with("/a folder with a rather long name indeed") ||
              display == "a folder with a rather long name indeed");
  // The field itself is not shown, and isVisible is false for any child of a hidden widget.
  // isVisibleTo tells whether the edit would show along with the field, which is what matters
  // here.
  EXPECT_FALSE(field.PathEdit()->isVisibleTo(&field));
  EXPECT_EQ(field.BrowseButton()->toolTip(), "Find folder for input drawings");
}

TEST_F(BrowseFieldTest, EachBrowseStartsFromTheStoredFolderNotAnEarlierChoice) {
  fs::create_directory(dir / "first");
  std::string started;
  // The first choice lands in path and display but not in the record. The second browse must still
  // begin at "stored" although path now says "first", and the third checks the same for the other
  // record source.
  ASSERT_EQ(Browse(dir / "first", &started), 1);
  EXPECT_EQ(started, dir / "stored");
  ASSERT_EQ(Browse(dir / "first", &started), 1);
  EXPECT_EQ(started, dir / "stored");
  ASSERT_EQ(Browse(dir / "first", &started, BrowseRecord::Image), 1);
  EXPECT_EQ(started, dir / "stored");
}

TEST_F(BrowseFieldTest, CancelChangesNothingNotEvenTypedText) {
  field.DisplayEdit()->setText("typed by the user");
  EXPECT_EQ(Browse(""), 0);
  EXPECT_EQ(path, "old path");
  EXPECT_EQ(display, "old display");
  EXPECT_EQ(field.DisplayEdit()->text(), "typed by the user");
}

TEST_F(BrowseFieldTest, AFolderTooLongForItsFieldIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "a browse gives the short form, which fits wherever Windows can open it";
#endif
  // Each round adds 51 characters, a separator and 50 letters, until the path passes 255. From a
  // test folder of 20 characters that takes five rounds: 224 after four, 275 after five. The
  // single names stay short, so the file system can create them.
  fs::path deep = dir.Path();
  while (deep.string().size() <= 255) deep /= std::string(50, 'd');
  fs::create_directories(deep);
  QString text;
  // The box comes after OK in the browser, within the same Browse call, so it has to be prepared
  // here, ahead of that call.
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(Browse(deep.string()), 0);
  EXPECT_TRUE(text.contains("no more than 255 fit")) << text.toStdString();
  EXPECT_EQ(path, "old path");
}

TEST_F(BrowseFieldTest, AnUnreadableRecordStopsTheBrowseWithItsMessage) {
  fs::remove(dir / "TALVEN.CFG");
  // Two calls follow and each shows one message, hence two answers. No handler waits for a
  // browser, since both calls must return 0 before one opens.
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  EXPECT_EQ(BrowseForFolder(session, &field, {&ConfigRecord::inputFolder, &path, &display}), 0);
  // The display target is null in this call, and the other record source brings its own wording of
  // the message.
  EXPECT_EQ(BrowseForFolder(session, &field, {&ConfigRecord::inputFolder, &path, nullptr},
                            BrowseRecord::Image),
            0);
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 2u);
  EXPECT_TRUE(QtPrompter::AnsweredMessages()[0].text.starts_with(
      "TALVEN.CFG !opened. Check CSave14::ReadFile ("));
  EXPECT_EQ(QtPrompter::AnsweredMessages()[1].text, "TALVEN.CFG not opened OnOne");
  EXPECT_EQ(path, "old path");
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

TEST_F(FolderBrowserTest, OpensWideEnoughForLongNamesAndTellsEachPathInATip) {
  const std::string longName(90, 'n');
  std::filesystem::create_directories(dir / longName);
  CFolderBrowser browser(session, nullptr, "Please specify a folder", dir / longName, {});
  browser.show();
  auto* tree = browser.findChild<QTreeWidget*>("folderTree");
  QTreeWidgetItem* item = tree->currentItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->toolTip(0).toStdString(), dir / longName);
  // The name must fit in the tree's own font, but the browser may take no more than nine tenths of
  // the screen. On a screen 1000 wide the limit is 900: a name needing 700 asks for a width of at
  // least 700, one needing 1200 for exactly 900.
  const int needed = tree->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
  const int screen = browser.screen()->availableGeometry().width() * 9 / 10;
  EXPECT_GE(browser.width(), std::min(needed, screen));
  EXPECT_LE(browser.width(), screen);
  // The user may make it wider still, or narrower.
  EXPECT_GT(browser.maximumWidth(), browser.width());
  EXPECT_LT(browser.minimumWidth(), browser.width());
  browser.reject();
}

// With no folder chosen it opens wide enough for a path of some depth, and grows as a
// folder of long names opens.
TEST_F(FolderBrowserTest, WithoutAFolderItOpensWideAndGrowsAsFoldersOpen) {
  CFolderBrowser browser(session, nullptr, "Please specify a folder", "", {});
  browser.show();
  EXPECT_GE(browser.width(), 60 * browser.fontMetrics().averageCharWidth());
  const std::string longName(120, 'n');
  // The long name must exist before the next browser is built, but it lies one level below the
  // start folder and so comes into view when that folder is opened.
  std::filesystem::create_directories(dir / longName);
  CFolderBrowser chosen(session, nullptr, "Please specify a folder", dir.Path().string(), {});
  chosen.show();
  const int before = chosen.width();
  auto* tree = chosen.findChild<QTreeWidget*>("folderTree");
  tree->currentItem()->setExpanded(true);
  // A resize that waits in the event queue has to run before the width is read.
  QApplication::processEvents();
  const int screen = chosen.screen()->availableGeometry().width() * 9 / 10;
  // The two limits allow for a browser that already opened at the cap or beyond. With a cap of
  // 900, a width of 500 must grow to between 501 and 900, while a width of 950 may end anywhere
  // from 900 to 950.
  EXPECT_GE(chosen.width(), std::min(screen, before + 1)) << "it did not grow for the long name";
  EXPECT_LE(chosen.width(), std::max(screen, before));
  chosen.reject();
  browser.reject();
}

TEST_F(FolderBrowserTest, TheFindFolderDialogHasBrowseBesideItsField) {
  CFindFolderDlg find(session);
  find.show();
  auto* field = find.findChild<QLineEdit*>("selectedFolder");
  auto* browse = find.findChild<QPushButton*>("browse");
  // With the same parent, the positions of the two widgets count from the same corner and can be
  // compared directly.
  EXPECT_EQ(browse->parentWidget(), field->parentWidget());
  EXPECT_GT(browse->x(), field->x());
  // The edit and the button may differ in height, so their centres are compared, with up to three
  // pixels allowed.
  EXPECT_LT(std::abs(browse->geometry().center().y() - field->geometry().center().y()), 4);
  find.reject();
}

}  // namespace
}  // namespace talven
