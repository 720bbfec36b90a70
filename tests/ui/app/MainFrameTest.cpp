// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "ModalDriver.h"
#include "UiTest.h"
#include "core/functions/ScriptFunction.h"
#include "ui/app/AboutDlg.h"
#include "ui/app/CommandTable.h"
#include "ui/app/MainFrame.h"
#include "ui/folders/FindFolderDlg.h"

namespace talven {
namespace {

using Texts = std::vector<std::string>;

// Drives a real CMainFrame through its actions, keys and modal boxes, and compares what it shows
// with the command table. ActionTexts flattens the window's actions into strings, TableMenu does
// the same for the table, both with "-" for a separator, so that one comparison covers texts,
// order and separators. A test that opens a modal dialog registers its WhenModal handler before
// the trigger, because the trigger returns only after the dialog has closed. The handler copies
// what it sees into locals, and the checks follow once the dialog is gone.
Texts ActionTexts(const QList<QAction*>& actions, bool tips = false) {
  Texts texts;
  for (const QAction* action : actions)
    texts.push_back(
        action->isSeparator() ? "-" : (tips ? action->toolTip() : action->text()).toStdString());
  return texts;
}

class MainFrameTest : public test::UiTest {
 protected:
  void TearDown() override {
    // Closed before the base runs, which reports a top-level widget that is still visible as a
    // failure.
    frame.close();
    UiTest::TearDown();
  }
  // The index counts the entries of the bar. Menus come first there; a command placed directly on
  // the bar has no menu, so this gives null for it.
  QMenu* Menu(int index) { return frame.menuBar()->actions().at(index)->menu(); }

  // Built on the base's session, and as a member of the derived class destroyed before it.
  CMainFrame frame{session};
};

// The texts live in the command table; the window must show them where the table puts them.
Texts TableMenu(MenuPlace place) {
  Texts texts;
  for (const CommandInfo& command : Commands()) {
    // The place is checked before the separator, or the separators of other menus would slip in.
    // Commands A and B of this place, with separatorBefore set on B, give "A", "-", "B".
    if (command.menu != place) continue;
    if (command.separatorBefore) texts.push_back("-");
    texts.emplace_back(command.text);
  }
  return texts;
}

TEST_F(MainFrameTest, MenusHoldTheTablesCommandsInItsOrder) {
  EXPECT_EQ(frame.windowTitle(), "TALVEN - ACAD Script Utility");
  Texts bar;
  // The bar is expected to hold the menus first and then the commands that sit on it without a
  // menu.
  for (const MenuInfo& menu : Menus()) bar.emplace_back(menu.text);
  const Texts onTheBar = TableMenu(MenuPlace::MenuBar);
  bar.insert(bar.end(), onTheBar.begin(), onTheBar.end());
  EXPECT_EQ(ActionTexts(frame.menuBar()->actions()), bar);
  // Position i in Menus() is also position i on the bar, as the comparison above has checked.
  for (std::size_t i = 0; i < Menus().size(); ++i)
    EXPECT_EQ(ActionTexts(Menu(static_cast<int>(i))->actions()), TableMenu(Menus()[i].place));
  EXPECT_EQ(frame.Action(CommandId::Help)->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainFrameTest, TheToolbarHoldsTheTablesButtonsWithTipsIconsAndSeparators) {
  Texts layout;
  for (const ToolbarSlot& slot : ToolbarLayout())
    layout.push_back(slot.separator ? "-" : std::string(Command(slot.id).tip));
  const QList<QAction*> buttons = frame.ToolBar()->actions();
  EXPECT_EQ(ActionTexts(buttons, /*tips=*/true), layout);
  for (const QAction* button : buttons) {
    // Separators are actions too, but have no icon to look for.
    if (!button->isSeparator()) {
      EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
    }
  }
}

TEST_F(MainFrameTest, EveryCommandIsEnabledAndEveryScriptFunctionHasOne) {
  for (const CommandInfo& command : Commands())
    EXPECT_TRUE(frame.Action(command.id)->isEnabled()) << command.objectName;
  for (const ScriptFunction& function : ScriptFunctions()) {
    // Catches a script function that was added without a command to start it.
    EXPECT_TRUE(std::any_of(Commands().begin(), Commands().end(), [&](const CommandInfo& command) {
      return command.function == function.key;
    })) << function.key;
  }
}

TEST_F(MainFrameTest, TheStatusBarShowsACommandsPromptAndOtherwiseTheIdleText) {
  // A child widget counts as visible only while its window is shown, so the visibility checks
  // below need this.
  frame.show();
  auto* idle = frame.statusBar()->findChild<QLabel*>("idleMessage");
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->text(), "Ready - Press F1 for help");
  EXPECT_TRUE(idle->isVisible());

  // Sends the status tip as pointing at the action would, without moving a mouse. The idle label
  // gives way while the message stands and returns when it is cleared.
  frame.Action(CommandId::Release13)->showStatusText(&frame);
  EXPECT_EQ(frame.statusBar()->currentMessage(),
            "Save Drawing File (.DWG) to Release 13 Drawing Format");
  EXPECT_FALSE(idle->isVisible());
  frame.statusBar()->clearMessage();
  EXPECT_TRUE(idle->isVisible());

  for (const char* pane : {"capsLock", "numLock", "scrollLock"})
    EXPECT_NE(frame.statusBar()->findChild<QLabel*>(pane), nullptr) << pane;
}

TEST_F(MainFrameTest, AnIdleWindowRunsNoTimer) {
  frame.show();
  // Handles what show() has posted first, so that a timer started by those events is seen as well.
  QApplication::processEvents();
  // Finds QTimer objects below the frame; a timer started with startTimer() is not among them.
  for (const QTimer* timer : frame.findChildren<QTimer*>())
    EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
}

TEST_F(MainFrameTest, ViewShowsAndHidesTheBarsWithCheckMarks) {
  frame.show();
  QAction* toolbar = frame.Action(CommandId::ViewToolbar);
  QAction* status = frame.Action(CommandId::ViewStatusBar);
  EXPECT_TRUE(toolbar->isChecked());
  // Triggered twice: the first hides the bar and takes the check mark off, the second brings the
  // bar back.
  toolbar->trigger();
  EXPECT_FALSE(toolbar->isChecked());
  EXPECT_FALSE(frame.ToolBar()->isVisible());
  toolbar->trigger();
  EXPECT_TRUE(frame.ToolBar()->isVisible());

  status->trigger();
  EXPECT_FALSE(status->isChecked());
  EXPECT_FALSE(frame.statusBar()->isVisible());
  status->trigger();
  EXPECT_TRUE(frame.statusBar()->isVisible());
}

TEST_F(MainFrameTest, ExitAsksAndQuitsOnlyOnYes) {
  frame.show();
  // No has to come first: Yes closes the window, and the second round needs it open.
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    QString text, title;
    // Starts as an icon that is not expected, so that NoIcon below can only have come from the
    // box.
    QMessageBox::Icon icon = QMessageBox::Warning;
    test::WhenModal<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      EXPECT_NE(box->button(QMessageBox::Yes), nullptr);
      box->button(answer)->click();
    });
    frame.Action(CommandId::Exit)->trigger();
    EXPECT_EQ(text, "Quit the Program?");
    EXPECT_EQ(title, "Exit");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(frame.isVisible(), answer == QMessageBox::No);
  }
}

TEST_F(MainFrameTest, CtrlQAsksAsExitDoes) {
  frame.show();
  // Shortcuts are matched against the active window, so the frame has to be it before the key is
  // sent.
  QApplication::setActiveWindow(&frame);
  QString text;
  test::WhenModal<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->button(QMessageBox::Yes)->click();
  });
  QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(text, "Quit the Program?");
  EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, TheCloseBoxQuitsWithoutAsking) {
  frame.show();
  QtPrompter::AnswerNextMessage(QMessageBox::No);  // would keep the window, if asked
  EXPECT_TRUE(frame.close());
  EXPECT_FALSE(frame.isVisible());
  // No box took the queued answer. TearDown drops it, so that it cannot answer a message of a
  // later test.
  EXPECT_TRUE(QtPrompter::AnsweredMessages().empty());
}

TEST_F(MainFrameTest, F1OpensTheGuideOfTheHomeFolderOrElseTheInstalledOne) {
  std::vector<QUrl> opened;
  // Stands in for the system's opener: it notes the address, reports success and starts no
  // program.
  frame.SetDocumentOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

  // The home folder has no TALVEN.HLP yet, so the installed guide is opened.
  QTest::keyClick(&frame, Qt::Key_F1);
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_FALSE(InstalledGuide().isEmpty());  // the build tree holds it as an install does
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(InstalledGuide()));
  EXPECT_TRUE(InstalledGuide().endsWith("/share/talven/guide/index.html"));
  // An opener that reports success brings up no message.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Written while the window is running: the guide is looked up at the request, not once at the
  // start. The key and the menu action then add one entry each, 1 + 2 = 3.
  test::WriteBytes(dir / "TALVEN.HLP", "guide");
  QTest::keyClick(&frame, Qt::Key_F1);
  frame.Action(CommandId::Help)->trigger();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[1], QUrl::fromLocalFile(QString::fromStdString(dir / "TALVEN.HLP")));
  EXPECT_EQ(opened[2], opened[1]);
}

TEST_F(MainFrameTest, F1WithoutAProgramForTheGuideSaysWhereTheGuideIs) {
  frame.SetDocumentOpener([](const QUrl&) { return false; });
  // Queued before the trigger, so that the message is answered without a box that would wait for a
  // click.
  QtPrompter::AnswerNextMessage(QMessageBox::Ok);
  frame.Action(CommandId::Help)->trigger();
  ASSERT_EQ(QtPrompter::AnsweredMessages().size(), 1u);
  EXPECT_EQ(QtPrompter::AnsweredMessages()[0].text,
            "No program to show the user guide was found. The guide is " +
                QDir::toNativeSeparators(InstalledGuide()).toStdString() + ".");
}

TEST_F(MainFrameTest, AboutShowsTheProgramAndItsVersion) {
  QString title, name, licence, toolkit;
  bool hasIcon = false;
  test::WhenModal<CAboutDlg>([&](CAboutDlg* about) {
    title = about->windowTitle();
    name = about->findChild<QLabel*>("programName")->text();
    hasIcon = !about->findChild<QLabel*>("programIcon")->pixmap().isNull();
    licence = about->findChild<QLabel*>("licence")->text();
    toolkit = about->findChild<QLabel*>("toolkit")->text();
    // Ends the dialog; until then the trigger below does not return.
    about->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  frame.Action(CommandId::About)->trigger();
  EXPECT_EQ(title, "About TALVEN");
  EXPECT_TRUE(name.contains("TALVEN")) << name.toStdString();
  EXPECT_TRUE(name.contains("1.1.0")) << name.toStdString();
  EXPECT_TRUE(licence.contains("MIT licence")) << licence.toStdString();
  // qVersion() is the version of the Qt library loaded at run time, not that of the headers.
  EXPECT_TRUE(toolkit.startsWith(QString("Built with Qt ") + qVersion())) << toolkit.toStdString();
  EXPECT_TRUE(hasIcon);
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

TEST_F(MainFrameTest, CreateNewFolderOpensTheFindFolderDialog) {
  frame.show();
  QString title;
  test::WhenModal<CFindFolderDlg>([&](CFindFolderDlg* find) {
    title = find->windowTitle();
    // Leaves the dialog at once; only its opening is tested here.
    find->reject();
  });
  frame.Action(CommandId::NewFolder)->trigger();
  EXPECT_EQ(title, "Talven - find folder");
}

}  // namespace
}  // namespace talven

#include "core/config/Save14.h"
#include "platform/Faults.h"
#include "ui/functions/OptionsDlg.h"
#include "ui/scripts/SelectDlg.h"

namespace talven {
namespace {

// Each step of a menu run reads the settings once and hands its copy on; only a step that
// stores reads afresh under the lock.
TEST_F(MainFrameTest, AMenuRunOfPurgeReadsTheSettingsOncePerStep) {
  test::StoreRecord(dir / "TALVEN.CFG", [&] {
    ConfigRecord record = FirstRunRecord(dir.Home());
    record.inputFolder = dir.Path().string();
    return record;
  }());
  test::Touch(dir / "A.DWG");
  std::filesystem::create_directory(dir / "SCRIPTS");
  std::filesystem::create_directory(dir / "Dwgfiles");  // purge's output folder
  const std::string config = session.ConfigPath();
  // Reads of the settings, and locks; an open of the file that is then locked (as POSIX
  // locks it) counts as the lock.
  int reads = 0, locks = 0;
  bool openedTheSettings = false;
  // Called before a file call, with 0 to let it go ahead. For Open, Lock, Open on the settings
  // file, reads goes 1, 0, 1 and locks becomes 1, so a store counts as one read and one lock.
  platform::SetFaultPlan({.before = [&](long, platform::FileCall kind, const std::string& path) {
    if (kind == platform::FileCall::Lock) {
      ++locks;
      // Still tells of the call before this one, as the flag is set anew only below. Just an open
      // directly followed by the lock is taken back.
      if (openedTheSettings) --reads;
    }
    openedTheSettings = kind == platform::FileCall::Open && path == config;
    if (openedTheSettings) ++reads;
    return 0;
  }});
  QString created;
  // The handlers are nested because the dialogs are: the OK of one opens the next, so the next
  // handler is registered before that click.
  test::WhenModal<COptionsDlg>("purgeOptions", [&](COptionsDlg* options) {
    test::WhenModal<CSelectDlg>("purgeSelect", [&](CSelectDlg* select) {
      test::WhenModal<QMessageBox>([&](QMessageBox* box) {
        created = box->text();
        box->button(QMessageBox::Ok)->click();
      });
      test::Button(select, QDialogButtonBox::Ok)->click();
    });
    test::Button(options, QDialogButtonBox::Ok)->click();
  });
  frame.Action(CommandId::Purge)->trigger();
  // The hook refers to locals of this test, so it is taken out before they go, and before other
  // file calls are counted.
  platform::SetFaultPlan({});

  EXPECT_TRUE(created.startsWith("Created [ ")) << created.toStdString();
  // The option dialog's read; purge's first opening, which stores its mode; OK's store.
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(locks, 2);  // the two stores
}

}  // namespace
}  // namespace talven
