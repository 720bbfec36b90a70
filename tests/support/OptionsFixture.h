// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>

#include "TempDir.h"
#include "UiTest.h"
#include "core/config/ConfigRecord.h"
#include "ui/app/MainFrame.h"

namespace talven::test {

// An option dialog's test: the first start's record with the test's own folders and
// settings stored, its drawings in place, and the main window whose menu opens the
// dialogs, closed at the end.
class OptionsFixture : public UiTest {
 protected:
  // Makes the folders and drawings (named under the test's folder) and stores the first
  // start's record as `settings` changes it.
  void Prepare(std::initializer_list<const char*> folders,
               const std::function<void(ConfigRecord&)>& settings,
               std::initializer_list<const char*> drawings) {
    for (const char* folder : folders) std::filesystem::create_directories(dir / folder);
    record = FirstRunRecord(dir.Home());
    settings(record);
    StoreRecord(record);
    for (const char* drawing : drawings) Touch(dir / drawing);
  }
  void TearDown() override {
    frame.close();
    UiTest::TearDown();
  }

  ConfigRecord record;
  CMainFrame frame{session};
};

}  // namespace talven::test
