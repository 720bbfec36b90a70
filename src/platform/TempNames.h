// SPDX-License-Identifier: MIT
#pragma once

// The names of the files a save writes beside its target and in the state folder, shared
// by the platform implementations so that each finds the ones a killed run left behind.
// Each name carries the program, the host and the process, so that no user's file and
// no other machine's save in progress on a shared folder is taken for one of ours.

#include <optional>
#include <string>
#include <string_view>

namespace talven::platform {

inline constexpr std::string_view kTempSuffix = ".tmp";
inline constexpr std::string_view kRecoverySuffix = ".save";

// This machine's name as the file names carry it: letters, digits, '.', '_' and '-' only.
const std::string& HostTag();

// ".BASE.talven-HOST-PID-N.tmp" (or another suffix): a file of a save in progress.
std::string TempName(const std::string& base, unsigned long pid, unsigned attempt,
                     std::string_view suffix = kTempSuffix);

// The process of this host that made a file of that pattern; 0 for any other name, one
// of another host, or a process number too large to be one.
unsigned long TempOwner(std::string_view name, std::string_view suffix = kTempSuffix);

// What an in-place save keeps in the user's state folder until it is finished: the
// target, its previous bytes and its new bytes.
struct RecoveryRecord {
  std::string target;
  std::string previous;
  std::string next;
};
std::string EncodeRecovery(const RecoveryRecord& record);
std::optional<RecoveryRecord> DecodeRecovery(std::string_view bytes);
// The target a recovery file names, as far as its start is whole: from a file cut short
// or changed past the target, the user is still told which file the save was for.
std::optional<std::string> RecoveryTarget(std::string_view bytes);

// Whether the file holds what an interrupted in-place write of `next` over `previous`
// leaves: some start of the new bytes, then the rest of the previous ones.
bool IsTornBetween(std::string_view file, std::string_view previous, std::string_view next);

}  // namespace talven::platform
