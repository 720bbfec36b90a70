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
  // Whether the step found the file decided on there and the user agreed to replace it.
  // A file that was not there when the name was decided is never replaced: another run
  // that makes it meanwhile keeps its script.
  bool MayReplace() const { return m_mayReplace; }

 private:
  const Session& m_session;
  bool m_mayReplace = false;
};

}  // namespace talven
