#pragma once

#include <string>
#include <string_view>

#include "core/session/Prompter.h"
#include "platform/Platform.h"

namespace talven {

inline constexpr const char* kConfigFileName = "TALVEN.CFG";

// What every core operation needs: who to tell, and where TALVEN.CFG lives.
// A failure text, with the path added where the failure is that the path names no regular
// file (a FIFO or a device in its place), which the user could not tell otherwise.
inline std::string NamingSpecialFile(std::string text, const std::string& path,
                                     std::string_view reason) {
  if (reason == platform::kNotRegularFile) text += " (" + path + ": " + std::string(reason) + ")";
  return text;
}

struct Session {
  Prompter& prompter;
  // The home folder with its trailing separator; empty until EnsureConfiguration
  // records it, and then TALVEN.CFG is looked for in the current folder.
  std::string homeFolder;
  // Where the find-folder dialog starts: the script folder once a script list was
  // shown, the current folder before.
  std::string findFolderStart = {};

  std::string ConfigPath() const { return homeFolder + kConfigFileName; }
  void Warn(std::string text, std::string caption = {}) const {
    prompter.ShowMessage({std::move(text), std::move(caption), MessageIcon::Warning});
  }
};

}  // namespace talven
