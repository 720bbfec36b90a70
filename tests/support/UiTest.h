#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "app/QtPrompter.h"
#include "app/Session.h"
#include "config/ConfigRecord.h"
#include "TempDir.h"

namespace talven::test {

// A home folder of its own and the Qt prompter; no window is left behind.
class UiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    QtPrompter::ClearTestAnswers();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) ADD_FAILURE() << "left open: " << widget->metaObject()->className();
    }
  }

  void StoreRecord(const ConfigRecord& record) const {
    std::string image(kRecordSize, '\0');
    EncodeRecord(record, image);
    WriteBytes(dir / "TALVEN.CFG", image);
  }

  TempDir dir;
  QtPrompter prompter;
  Session session{prompter, dir.Home()};
};

}  // namespace talven::test
