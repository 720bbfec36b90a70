#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Session.h"
#include "config/ConfigRecord.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"

namespace talven::test {

// A home folder of its own, a scripted prompter and the session over both.
class CoreTest : public ::testing::Test {
 protected:
  std::string ConfigPath() const { return dir / "TALVEN.CFG"; }

  // Writes the record as TALVEN.CFG over a zero image.
  void StoreRecord(const ConfigRecord& record) const {
    std::string image(kRecordSize, '\0');
    EncodeRecord(record, image);
    WriteBytes(ConfigPath(), image);
  }
  ConfigRecord LoadRecord() const { return DecodeRecord(ReadBytes(ConfigPath())); }

  TempDir dir;
  ScriptedPrompter prompter;
  Session session{prompter, dir.Home()};
};

}  // namespace talven::test
