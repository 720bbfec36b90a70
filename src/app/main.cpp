/*
 * Starts the desktop program: a help or version option is answered over a QCoreApplication,
 * otherwise InitInstance opens the window and exec runs the event loop.
 */
#include <QApplication>

#include <cstring>

#include "app/TalvenApp.h"

int main(int argc, char** argv) {
  // Help and version are text only: they need no display.
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"}) {
      if (std::strcmp(argv[i], option) != 0) continue;
      QCoreApplication text(argc, argv);
      talven::CTALVENApp app;
      int exitCode = 0;
      app.InitInstance(QCoreApplication::arguments(), exitCode);
      return exitCode;
    }
  }
  QApplication qt(argc, argv);
  // Declared after qt, so the window it owns is destroyed first.
  talven::CTALVENApp app;
  int exitCode = 0;
  if (!app.InitInstance(QApplication::arguments(), exitCode)) return exitCode;
  return QApplication::exec();
}
