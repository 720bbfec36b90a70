// SPDX-License-Identifier: MIT
#include "ui/app/TalvenApp.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

#include "core/config/Save14.h"
#include "core/session/Version.h"
#include "platform/Platform.h"
#include "ui/app/MainFrame.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"

namespace talven {

CTALVENApp::CTALVENApp() = default;
CTALVENApp::~CTALVENApp() = default;

namespace {

// An option's value as the command line gave it, byte for byte.
std::string RawValue(const std::vector<std::string>& arguments, const std::string& option) {
  std::string value;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--") break;
    if (arguments[i] == option && i + 1 < arguments.size())
      value = arguments[++i];
    else if (arguments[i].starts_with(option + "="))
      value = arguments[i].substr(option.size() + 1);
  }
  return value;
}

// --help and --version print on the output, also on Windows, where Qt would put them in a
// message box for a program without a console: a console or a script that asks for the
// text reads it there.
[[noreturn]] void PrintAndExit(const QString& text) {
#ifdef _WIN32
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE || GetFileType(out) == FILE_TYPE_UNKNOWN) &&
      AttachConsole(ATTACH_PARENT_PROCESS))
    std::freopen("CONOUT$", "w", stdout);
#endif
  std::fputs(text.toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace

bool CTALVENApp::InitInstance(const std::vector<std::string>& arguments, int& exitCode) {
  QApplication::setApplicationName("TALVEN");
  // Docks and Wayland compositors group the window with its menu entry and icon.
  QGuiApplication::setDesktopFileName("io.github.talven.Talven");
  // No display name: Qt would append it to every caption.
  QApplication::setApplicationVersion(kVersion);

  QCommandLineParser parser;
  parser.setApplicationDescription("Writes AutoCAD script files for batch work on drawings.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption home("home", "Keep TALVEN.CFG and the default folders in <dir>.", "dir");
  parser.addOption(home);
  const QCommandLineOption menu("menu",
                                "Started from the desktop menu: keep TALVEN.CFG in ~/TALVEN.");
  parser.addOption(menu);
  QStringList shown;
  for (const std::string& argument : arguments) shown << ShowBytes(argument);
  if (!parser.parse(shown)) {
    fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    exitCode = 2;
    return false;
  }
  if (parser.isSet("help") || parser.isSet("version")) {
    PrintAndExit(parser.isSet("help") ? parser.helpText()
                                      : QApplication::applicationName() + " " +
                                            QApplication::applicationVersion() + "\n");
  }
  for (const QString& ignored : parser.positionalArguments())
    fprintf(stderr, "talven: ignored: %s (TALVEN opens no files it is given)\n",
            qPrintable(ignored));

  // The dialogs in the user's language; the terminal's texts above stay English, as
  // talven-cli's do.
  LoadTranslations();
  QApplication::setWindowIcon(QIcon(":/icons/talven-64.png"));
  // Over the style Qt chose, or the one -style asked for.
  QApplication::setStyle(new CTalvenStyle(QApplication::style()->name()));
  m_mainFrame = std::make_unique<CMainFrame>(m_session);
  m_mainFrame->show();
  // After the window exists, so that its messages have a window to stand over.
  const std::string startFolder =
      parser.isSet(home) ? RawValue(arguments, "--home") : StartFolder(parser.isSet(menu));
  // A menu entry of an installation for every user cannot name each user's folder as its
  // working folder: what the dialogs start in (the Save dialog, New Folder) is that folder,
  // not the program's.
  if (parser.isSet(menu) && !parser.isSet(home) && !startFolder.empty())
    platform::SetCurrentFolder(startFolder);
  EnsureConfiguration(m_session, startFolder);
  exitCode = 0;
  return true;
}

}  // namespace talven
