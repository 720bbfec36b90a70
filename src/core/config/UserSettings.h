// SPDX-License-Identifier: MIT
#pragma once

// The user's own settings that TALVEN.CFG has no room for (the console host of a run):
// name=value lines in talven.conf ($XDG_CONFIG_HOME/talven; talven.ini in %APPDATA%\TALVEN
// on Windows), read by the dialogs and talven-cli alike.

#include <optional>
#include <string>
#include <string_view>

namespace talven {

// The names the file holds, each with what it is for.
struct UserSettingInfo {
  std::string_view name;
  std::string_view meaning;
};
inline constexpr UserSettingInfo kUserSettings[] = {
    {"console", "the console host a run starts for each drawing, as HOST /i DRAWING /s SCRIPT"},
};

// The file's path; empty when the system tells no configuration folder.
std::string UserSettingsFile();
// A setting's value; nothing when it is not set or the file cannot be read.
std::optional<std::string> ReadUserSetting(std::string_view name);
// Sets a setting, keeping the file's other lines as they are, through the safe save;
// why not, for the user, when it cannot be written.
std::optional<std::string> StoreUserSetting(std::string_view name, std::string_view value);

}  // namespace talven
