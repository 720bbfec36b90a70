// SPDX-License-Identifier: MIT
#pragma once

// The rules of script paths, in one place: scriptPath is a script file's path without
// its extension; the file is that path with ".SCR".

#include <optional>
#include <string>
#include <string_view>

namespace talven {

inline constexpr std::string_view kScriptExtension = ".SCR";
inline constexpr const char* kScriptFileFilter = "Script File(*.scr)|*.scr|All Files(*.*)|*.*||";
inline constexpr const char* kScriptDefaultExtension = "scr";

// (The scripts folder joined with the script name, as OK stores scriptPath, is
// BuildScriptPath of core/folders/FolderPath.h, which the settings use too.)

// The path without the extension of its file name: "/a.b/NEW" stays whole.
std::string CutExtension(std::string_view path);

// The script file that a path chosen in the save dialog makes: whatever extension was
// chosen, the writers write ".SCR".
std::string ScriptFileFor(std::string_view chosen);

// The script file of a script path: the path with ".SCR", or, where names tell letter
// case apart and there is no such file, the file of that name with the extension in
// another case.
std::string ScriptFileOf(const std::string& scriptPath);

// Why a script path names no script file (its name is empty, so the file would be
// a hidden ".SCR"), for the user; nothing when it names one.
std::optional<std::string> CheckScriptPath(std::string_view scriptPath);
// Why a script path does not fit the record, for the user; nothing when it fits.
std::optional<std::string> CheckScriptPathFits(std::string_view scriptPath);
// The message for an empty script name.
inline constexpr std::string_view kEmptyScriptName =
    "The script name is empty: give the script a name.";
// Why the scripts folder and name a dialog's OK would store make no script path that
// fits (an empty name, or a path too long), for the user; nothing when they do.
std::optional<std::string> CheckScriptName(std::string_view scriptFolder,
                                           std::string_view scriptName);

}  // namespace talven
