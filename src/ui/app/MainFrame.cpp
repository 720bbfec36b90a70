// SPDX-License-Identifier: MIT
#include "ui/app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/functions/ScriptFunction.h"
#include "platform/Platform.h"
#include "ui/app/AboutDlg.h"
#include "ui/app/LockKeys.h"
#include "ui/base/ByteText.h"
#include "ui/config/PropertiesDlg.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/functions/OptionsDlgs.h"
#include "ui/scripts/SelectDlgs.h"
#include "ui/viewer/RunsDlg.h"
#include "ui/viewer/ScriptPathDlg.h"
#include "ui/viewer/ScriptSelectDlg.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

QLabel* LockPane(const char* objectName, const QString& widest) {
  auto* pane = new QLabel;
  pane->setObjectName(objectName);
  pane->setFrameShape(QFrame::Panel);
  pane->setFrameShadow(QFrame::Sunken);
  pane->setAlignment(Qt::AlignCenter);
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 12);
  return pane;
}

}  // namespace

CMainFrame::CMainFrame(Session& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_openDocument(&QDesktopServices::openUrl) {
  setObjectName("mainFrame");
  setWindowTitle(CoreText(kApplicationTitle));
  setWindowIcon(QIcon(":/icons/talven-32.png"));
  setCentralWidget(new QWidget);  // the empty client area
  CreateActions();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
}

void CMainFrame::CreateActions() {
  for (const CommandInfo& command : Commands()) {
    auto* action = new QAction(UiText(command.text), this);
    action->setObjectName(ShowText(command.objectName));
    action->setStatusTip(UiText(command.prompt));
    action->setToolTip(UiText(command.tip));
    if (!command.icon.empty()) action->setIcon(QIcon(ShowText(command.icon)));
    m_actions[command.id] = action;
  }

  const auto handle = [this](CommandId id, void (CMainFrame::*handler)()) {
    connect(m_actions[id], &QAction::triggered, this, [this, handler] {
      (this->*handler)();
      TakeBackFocus();
    });
  };
  handle(CommandId::Help, &CMainFrame::OnHelp);
  handle(CommandId::About, &CMainFrame::OnAppAbout);
  handle(CommandId::Exit, &CMainFrame::OnExit);
  handle(CommandId::NewFolder, &CMainFrame::OnNewFolder);
  handle(CommandId::ViewScript, &CMainFrame::OnViewScript);
  handle(CommandId::ViewRuns, &CMainFrame::OnViewRuns);
  handle(CommandId::Properties, &CMainFrame::OnProperties);
  for (const CommandInfo& command : Commands()) {
    if (command.function.empty()) continue;
    QAction* action = m_actions[command.id];
    const std::string_view key = command.function;
    // A command whose function has no row stays visible but cannot be chosen.
    action->setEnabled(FindScriptFunction(key) != nullptr);
    connect(action, &QAction::triggered, this, [this, key] {
      OnScriptFunction(key);
      TakeBackFocus();
    });
  }
  m_actions[CommandId::Help]->setShortcut(Qt::Key_F1);
  m_actions[CommandId::Help]->setShortcutContext(Qt::WindowShortcut);
  // Ctrl+Q, as desktop programs quit (after the Exit question all the same).
  m_actions[CommandId::Exit]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  m_actions[CommandId::Exit]->setShortcutContext(Qt::WindowShortcut);

  for (const CommandId id : {CommandId::ViewToolbar, CommandId::ViewStatusBar}) {
    m_actions[id]->setCheckable(true);
    m_actions[id]->setChecked(true);
  }
  connect(m_actions[CommandId::ViewStatusBar], &QAction::toggled, this,
          [this](bool shown) { statusBar()->setVisible(shown); });
}

void CMainFrame::CreateMenus() {
  for (const MenuInfo& info : Menus()) {
    QMenu* menu = menuBar()->addMenu(UiText(info.text));
    for (const CommandInfo& command : Commands()) {
      if (command.menu != info.place) continue;
      if (command.separatorBefore) menu->addSeparator();
      menu->addAction(m_actions[command.id]);
    }
  }
  for (const CommandInfo& command : Commands())
    if (command.menu == MenuPlace::MenuBar) menuBar()->addAction(m_actions[command.id]);
}

void CMainFrame::CreateToolBar() {
  m_toolBar = addToolBar(Ui::tr("Toolbar"));
  m_toolBar->setObjectName("toolBar");
  m_toolBar->setIconSize(QSize(32, 28));
  for (const ToolbarSlot& slot : ToolbarLayout()) {
    if (slot.separator)
      m_toolBar->addSeparator();
    else
      m_toolBar->addAction(m_actions[slot.id]);
  }
  // The View item follows the toolbar however it is hidden or shown.
  QAction* view = m_actions[CommandId::ViewToolbar];
  connect(view, &QAction::toggled, m_toolBar, &QToolBar::setVisible);
  connect(m_toolBar, &QToolBar::visibilityChanged, view,
          [this, view](bool) { view->setChecked(!m_toolBar->isHidden()); });
}

void CMainFrame::CreateStatusBar() {
  auto* idle = new QLabel(UiText(kIdleStatusText));
  idle->setObjectName("idleMessage");
  // A normal widget: a command's prompt covers it while shown.
  statusBar()->addWidget(idle, 1);
  m_capsLock = LockPane("capsLock", Ui::tr("CAP"));
  m_numLock = LockPane("numLock", Ui::tr("NUM"));
  m_scrollLock = LockPane("scrollLock", Ui::tr("SCRL"));
  statusBar()->addPermanentWidget(m_capsLock);
  statusBar()->addPermanentWidget(m_numLock);
  statusBar()->addPermanentWidget(m_scrollLock);
  UpdateLockKeys();
  // Followed through events, so that an idle window never wakes up.
  m_lockKeyWatch = WatchLockKeys([this] { UpdateLockKeys(); });
}

void CMainFrame::UpdateLockKeys() {
  const LockKeyStates states = QueryLockKeys();
  const auto show = [](QLabel* pane, std::optional<bool> on, const QString& text) {
    pane->setText(on.value_or(false) ? text : QString());
  };
  show(m_capsLock, states.caps, Ui::tr("CAP"));
  show(m_numLock, states.num, Ui::tr("NUM"));
  show(m_scrollLock, states.scroll, Ui::tr("SCRL"));
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first showing places the window; later ones, as after a restore, keep the size and
  // position the user gave it.
  if (m_placed) return;
  m_placed = true;
  // The whole work area, frame included.
  const QRect area = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  // setGeometry() takes the client area without the frame, so the work area is shrunk by the
  // frame's width on each side. With a work area of 1920 by 1040 at 0,0 and a frame of 8 pixels,
  // 30 at the top, the client area runs from 8,30 to 1911,1031.
  setGeometry(area.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                            client.right() - frame.right(), client.bottom() - frame.bottom()));
}

QString InstalledGuide() {
  // Beside the program as installed and as built: bin/ and share/, or the one folder of
  // a Windows install.
  const QString programs = QCoreApplication::applicationDirPath();
  for (const QString& place :
       {programs + "/../share/talven/guide/index.html", programs + "/guide/index.html"}) {
    const QFileInfo guide(place);
    if (guide.isFile()) return guide.canonicalFilePath();
  }
  return QString();
}

void CMainFrame::OnHelp() {
  // A guide of the user's own in the home folder comes first.
  const std::string own = m_session.homeFolder + kHelpFileName;
  QString guide;
  if (platform::Status(own) == platform::PathKind::File)
    guide = QFileInfo(ShowBytes(own)).absoluteFilePath();
  else
    guide = InstalledGuide();
  if (guide.isEmpty()) return;  // no guide installed: nothing to show
  // Without a program to show it, the user is told where the guide is.
  if (!m_openDocument(QUrl::fromLocalFile(guide)))
    m_session.prompter.ShowMessage(
        {WithArgs(Ui::tr("No program to show the user guide was found. The guide is %1."),
                  {TypedBytes(QDir::toNativeSeparators(guide))}),
         Ui::tr("Help").toStdString(), MessageIcon::Information});
}

void CMainFrame::OnAppAbout() { CAboutDlg(this).exec(); }

// The selection step runs only if the option step gave a result; an empty one ends the command
// there. The result is passed on to the selection, so the two steps cannot change places.
void CMainFrame::OnScriptFunction(std::string_view key) {
  if (const auto stored = RunOptions(m_session, key, this))
    RunSelection(m_session, ScriptFunctionFor(key), *stored, this);
}

void CMainFrame::OnNewFolder() { RunFindFolder(m_session); }

void CMainFrame::OnProperties() { RunProperties(m_session, this); }

void CMainFrame::OnViewRuns() {
  CRunsDlg runs(this);
  runs.exec();
}

void CMainFrame::OnViewScript() {
  // The script list opens only after the folder step has succeeded.
  if (RunScriptPath(m_session, this)) CScriptSelectDlg(m_session, this).exec();
}

void CMainFrame::TakeBackFocus() {
  // A message that closed together with its dialog leaves no window active: the keyboard
  // would go nowhere until a click. Once the windows closed are gone from the screen as
  // well, as some window systems give the focus away only then.
  const auto take = [this] {
    if (isVisible() && !QApplication::activeModalWidget() && !isActiveWindow()) {
      raise();
      activateWindow();
    }
  };
  take();
  QTimer::singleShot(100, this, take);
}

void CMainFrame::OnExit() {
  if (m_session.prompter.AskYesNo(
          {Ui::tr("Quit the Program?").toStdString(), Ui::tr("Exit").toStdString(),
           MessageIcon::None}))
    close();
}

}  // namespace talven
