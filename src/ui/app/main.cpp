// SPDX-License-Identifier: MIT
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ui/app/TalvenApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  // Help and version are text only: they need no display.
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"}) {
      if (std::strcmp(argv[i], option) != 0) continue;
      QCoreApplication text(argc, argv);
      talven::CTALVENApp app;
      int exitCode = 0;
      app.InitInstance(arguments, exitCode);
      return exitCode;
    }
  }
#if !defined(_WIN32) && !defined(__APPLE__)
  // Without a display Qt would abort; where none was asked for, say what to do instead.
  bool platformNamed = std::getenv("QT_QPA_PLATFORM") != nullptr;
  for (int i = 1; i < argc; ++i)
    platformNamed = platformNamed || std::strcmp(argv[i], "-platform") == 0 ||
                    std::strncmp(argv[i], "-platform=", 10) == 0;
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!platformNamed && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    std::fputs(
        "talven: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it "
        "in a desktop session, or use talven-cli, which does the same work without one.\n",
        stderr);
    return 1;
  }
#endif
  try {
    // Qt takes its own options (-style, -platform, -reverse, ...) out of argv.
    QApplication qt(argc, argv);
    const std::vector<std::string> ours(argv, argv + argc);
    talven::CTALVENApp app;
    int exitCode = 0;
    if (!app.InitInstance(ours, exitCode)) return exitCode;
    return QApplication::exec();
  } catch (const std::bad_alloc&) {
    std::fputs("talven: out of memory; every change confirmed before was saved.\n", stderr);
    return 1;
  }
}
