#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace talven {

// The folder with the separator appended when its last character is not one (Windows
// takes a slash for a separator too).
inline std::string FolderPrefix(std::string_view folder) {
  std::string prefix(folder);
  if (prefix.empty() || !platform::IsSeparator(prefix.back())) prefix += platform::kSeparator;
  return prefix;
}

// The scripts folder joined with the script name, as OK stores scriptPath.
inline std::string BuildScriptPath(std::string_view scriptFolder, std::string_view scriptName) {
  return FolderPrefix(scriptFolder) + std::string(scriptName);
}

// Makes a folder and the folders above it that are missing; how many it made, or
// nothing when one could not be made.
inline std::optional<std::size_t> MakeFolderChain(const std::string& folder) {
  const platform::PathKind kind = platform::Status(folder);
  if (kind == platform::PathKind::Folder) return 0;
  if (kind != platform::PathKind::Missing) return std::nullopt;
  std::size_t cut = folder.size();
  while (cut > 0 && !platform::IsSeparator(folder[cut - 1])) --cut;
  std::size_t made = 0;
  if (cut > 1) {
    const auto above = MakeFolderChain(folder.substr(0, cut - 1));
    if (!above) return std::nullopt;
    made = *above;
  }
  if (!platform::CreateFolder(folder) && platform::Status(folder) != platform::PathKind::Folder)
    return std::nullopt;
  return made + 1;
}

}  // namespace talven
