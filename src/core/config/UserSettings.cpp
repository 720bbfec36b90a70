// SPDX-License-Identifier: MIT
#include "core/config/UserSettings.h"

#include <vector>

#include "core/folders/FolderPath.h"
#include "platform/Platform.h"

namespace talven {
namespace {

#if defined(_WIN32)
constexpr const char* kFileName = "talven.ini";
#else
constexpr const char* kFileName = "talven.conf";
#endif

// The value of `name=...` on a line, the line's CR aside.
std::optional<std::string_view> ValueOn(std::string_view line, std::string_view name) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != '=')
    return std::nullopt;
  return line.substr(name.size() + 1);
}

}  // namespace

std::string UserSettingsFile() {
  const std::string folder = platform::ConfigFolder();
  return folder.empty() ? std::string() : PathIn(folder, kFileName);
}

std::optional<std::string> ReadUserSetting(std::string_view name) {
  const std::string file = UserSettingsFile();
  if (file.empty()) return std::nullopt;
  const auto text = platform::ReadWholeFile(file);
  if (!text) return std::nullopt;
  std::string_view rest = *text;
  std::optional<std::string> found;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (const auto value = ValueOn(line, name)) found = std::string(*value);  // the last one
  }
  return found;
}

std::optional<std::string> StoreUserSetting(std::string_view name, std::string_view value) {
  const std::string file = UserSettingsFile();
  if (file.empty()) return "The system tells no folder for your settings.";
  if (value.find_first_of("\r\n") != std::string_view::npos)
    return "A setting holds no line break.";
  if (!MakeFolderChain(FolderOfPath(file)))
    return "The folder " + FolderOfPath(file) + " cannot be made.";
  const std::string before = platform::ReadWholeFile(file).value_or(std::string());
  std::string after;
  bool set = false;
  std::string_view rest = before;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (ValueOn(line, name)) {
      if (set) continue;
      set = true;
      after.append(name).append("=").append(value).append("\n");
    } else {
      after.append(line).append("\n");
    }
  }
  if (!set) after.append(name).append("=").append(value).append("\n");
  const auto result = platform::ReplaceFile(file, after);
  if (!result) return "Your settings file " + file + " could not be written (" + result.reason + ").";
  return std::nullopt;
}

}  // namespace talven
