#include "app/TalvenApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "config/Save14.h"

namespace talven {

CTALVENApp::CTALVENApp() = default;
CTALVENApp::~CTALVENApp() = default;

bool CTALVENApp::InitInstance(const QStringList& arguments, int& exitCode) {
  QApplication::setApplicationName("TALVEN");
  // No display name: Qt would append it to every caption.
  QApplication::setApplicationVersion(kVersion);

  QCommandLineParser parser;
  parser.setApplicationDescription("Writes AutoCAD script files for batch work on drawings.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption home("home", "Keep TALVEN.CFG and the default folders in <dir>.", "dir");
  parser.addOption(home);
  if (!parser.parse(arguments)) {
    fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    exitCode = 2;
    return false;
  }
  if (parser.isSet("help") || parser.isSet("version")) {
    if (parser.isSet("help")) parser.showHelp(0);  // prints and exits
    parser.showVersion();
  }

  QApplication::setWindowIcon(QIcon(":/icons/talven-64.png"));
  m_mainFrame = std::make_unique<CMainFrame>(m_session);
  m_mainFrame->show();
  // After the window exists, so that its messages have a window to stand over.
  EnsureConfiguration(m_session, parser.value(home).toLocal8Bit().toStdString());
  exitCode = 0;
  return true;
}

}  // namespace talven
