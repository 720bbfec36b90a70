#pragma once

#include <string>
#include <string_view>

#include "core/app/Session.h"

namespace talven {

inline constexpr const char* kScriptFileFilter = "Script File(*.scr)|*.scr|All Files(*.*)|*.*||";
inline constexpr const char* kScriptDefaultExtension = "scr";

// The step before every script writer: when the script file that the record names
// exists already, the user confirms the name or picks another one.
class COverWrite {
 public:
  explicit COverWrite(const Session& session) : m_session(session) {}
  virtual ~COverWrite() = default;

  // 1 when the writer may write (scriptPath in TALVEN.CFG is then final), 0 when it
  // must stop without writing.
  int GetFileName();

 private:
  const Session& m_session;
};

// The path without the extension of its file name: "/a.b/NEW" stays whole.
std::string CutExtension(std::string_view path);

// The script file that a path chosen in the save dialog makes: whatever extension was
// chosen, the writers write ".SCR".
std::string ScriptFileFor(std::string_view chosen);

}  // namespace talven
