// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/config/ConfigRecord.h"
#include "core/scripts/ScriptPath.h"
#include "core/session/Session.h"

namespace talven {

// The step before every script writer: when the script file that the record names
// exists already (a link to nothing counts), the user confirms the name or picks another.
class COverWrite {
 public:
  explicit COverWrite(const Session& session) : m_session(session) {}

  // 1 when the writer may write, 0 when it must stop without writing. The record read
  // for the step goes to `decided` with scriptPath as decided (and stored in TALVEN.CFG),
  // so that the writer writes the file decided on, whatever another run stores meanwhile.
  int GetFileName(ConfigRecord* decided = nullptr);
  // The same step over a record the caller has just read or stored.
  int GetFileNameFor(ConfigRecord& record);

 private:
  const Session& m_session;
};

}  // namespace talven
