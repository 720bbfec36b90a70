// The ui tests run on real widgets, headless unless told otherwise.

#include <gtest/gtest.h>

#include <QApplication>

#include "ui/base/DialogStyle.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  QApplication::setStyle(new talven::CTalvenStyle);
  return RUN_ALL_TESTS();
}
