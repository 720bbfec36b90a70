#include <QApplication>

#include "app/TalvenApp.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  talven::CTALVENApp app;
  int exitCode = 0;
  if (!app.InitInstance(QApplication::arguments(), exitCode)) return exitCode;
  return QApplication::exec();
}
