// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RecordFile.h"
#include "ScriptedPrompter.h"
#include "TempDir.h"
#include "core/config/ConfigRecord.h"
#include "core/functions/ScriptFunction.h"
#include "core/session/Session.h"

namespace talven::test {

// The writer of a selection step, as the step runs it after reading the record itself.
inline int Write(std::string_view step, const Session& session,
                 std::span<const std::string> selected) {
  return RunWriter(session, *FindSelectionStep(step), NameList(selected));
}

// Whether a message is the program's text followed by the path and the system's reason,
// whatever words the system has for the reason.
inline bool ToldWithPath(const std::string& said, const std::string& text,
                         const std::string& path) {
  return said.starts_with(text + " (" + path + ": ") && said.ends_with(")");
}

// A home folder of its own, a scripted prompter and the session over both.
class CoreTest : public ::testing::Test {
 protected:
  std::string ConfigPath() const { return dir / "TALVEN.CFG"; }
  void StoreRecord(const ConfigRecord& record) const { test::StoreRecord(ConfigPath(), record); }
  ConfigRecord LoadRecord() const { return test::LoadRecord(ConfigPath()); }

  TempDir dir;
  ScriptedPrompter prompter;
  Session session{prompter, dir.Home()};
};

}  // namespace talven::test
