// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/session/Prompter.h"
#include "platform/Platform.h"

namespace talven {

inline constexpr const char* kConfigFileName = "TALVEN.CFG";

// What every core operation needs: who to tell, and where TALVEN.CFG lives.
// A failure text as the program has always said it, with the path and the system's
// reason after it, so that the user can tell what failed and why.
inline std::string WithPathAndReason(std::string text, const std::string& path,
                                     std::string_view reason) {
  if (!reason.empty()) text += " (" + path + ": " + std::string(reason) + ")";
  return text;
}

// Takes a lock on a file (platform::LockFile or LockWhileSaving), the prompter told while
// another run holds it: GaveUp() when the prompter ended the wait.
inline platform::FileLock LockAsTold(
    Prompter& prompter, const std::string& path,
    platform::FileLock (*take)(const std::string&,
                               const platform::KeepWaiting&) = platform::LockFile) {
  bool waited = false;
  platform::FileLock lock = take(path, [&](std::chrono::milliseconds time) {
    waited = true;
    return prompter.KeepWaiting(path, time);
  });
  if (waited) prompter.WaitOver();
  return lock;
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
  void Warn(std::string text, std::string caption = {}, std::string detail = {}) const {
    prompter.ShowMessage(
        {std::move(text), std::move(caption), MessageIcon::Warning, std::move(detail)});
  }
};

}  // namespace talven
