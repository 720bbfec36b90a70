// SPDX-License-Identifier: MIT
// The ui tests run on real widgets, headless unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include "ui/base/DialogStyle.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The user's own home is never touched: Qt keeps its settings (a file dialog's history)
  // under HOME and the XDG folders, which point into a folder of this run.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("talven-ui-home-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  qputenv("HOME", home.string().c_str());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    qputenv(name, (home / name).string().c_str());
  struct RemoveHome {
    std::filesystem::path path;
    ~RemoveHome() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removeHome{home};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  QApplication::setStyle(new talven::CTalvenStyle);
  return RUN_ALL_TESTS();
}
