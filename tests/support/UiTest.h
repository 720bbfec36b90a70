// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ModalDriver.h"
#include "RecordFile.h"
#include "TempDir.h"
#include "core/config/ConfigRecord.h"
#include "core/session/Session.h"
#include "ui/base/QtPrompter.h"

namespace talven::test {

// A home folder of its own and the Qt prompter; no window is left behind.
class UiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EndPendingDrivers();
    QtPrompter::ClearTestAnswers();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) ADD_FAILURE() << "left open: " << widget->metaObject()->className();
    }
  }

  void StoreRecord(const ConfigRecord& record) const {
    test::StoreRecord(dir / "TALVEN.CFG", record);
  }
  ConfigRecord Stored() const { return test::LoadRecord(dir / "TALVEN.CFG"); }

  TempDir dir;
  QtPrompter prompter;
  Session session{prompter, dir.Home()};
};

// A standard button of a dialog's button box.
inline QPushButton* Button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  return dialog->findChild<QDialogButtonBox*>()->button(which);
}

}  // namespace talven::test
