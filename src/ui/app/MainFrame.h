// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

#include "core/session/Session.h"
#include "ui/app/CommandTable.h"

class QAction;
class QLabel;
class QToolBar;
class QString;
class QUrl;

namespace talven {

inline constexpr const char* kHelpFileName = "TALVEN.HLP";

// The user guide installed with the program (or placed in the build tree); empty when
// there is none.
QString InstalledGuide();

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(Session& session, QWidget* parent = nullptr);

  QAction* Action(CommandId id) const { return m_actions.at(id); }
  QToolBar* ToolBar() const { return m_toolBar; }

  // How Help hands the user guide to the desktop; tests put their own here.
  void SetDocumentOpener(std::function<bool(const QUrl&)> opener) {
    m_openDocument = std::move(opener);
  }

  void OnHelp();
  void OnAppAbout();
  void OnExit();
  // Makes the main window the active one again after a command's dialogs have closed.
  void TakeBackFocus();
  void OnNewFolder();
  // The script viewer: the script folder, a script of it, its line editor.
  void OnViewScript();
  void OnViewRuns();
  void OnProperties();
  // A script function's command: its option step, then its selection step.
  void OnScriptFunction(std::string_view key);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void CreateStatusBar();
  void UpdateLockKeys();

  Session& m_session;
  std::map<CommandId, QAction*> m_actions;
  QToolBar* m_toolBar = nullptr;
  QLabel* m_capsLock = nullptr;
  QLabel* m_numLock = nullptr;
  QLabel* m_scrollLock = nullptr;
  std::unique_ptr<QObject> m_lockKeyWatch;
  bool m_placed = false;
  std::function<bool(const QUrl&)> m_openDocument;
};

}  // namespace talven
