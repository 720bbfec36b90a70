// SPDX-License-Identifier: MIT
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

// A name in the folder: its prefix, then the name.
inline std::string PathIn(std::string_view folder, std::string_view name) {
  std::string path = FolderPrefix(folder);
  path += name;
  return path;
}

// The scripts folder joined with the script name, as OK stores scriptPath.
inline std::string BuildScriptPath(std::string_view scriptFolder, std::string_view scriptName) {
  return PathIn(scriptFolder, scriptName);
}

// The folder a path lies in, without its separator but for a root ("/a/b" gives "/a",
// "/a" gives "/"); empty for a bare name.
inline std::string_view FolderOfPathView(std::string_view path) {
  while (path.size() > 1 && platform::IsSeparator(path.back())) path.remove_suffix(1);
  std::size_t cut = path.size();
  while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
  return path.substr(0, cut > 1 ? cut - 1 : cut);
}
inline std::string FolderOfPath(std::string_view path) {
  return std::string(FolderOfPathView(path));
}

// Makes a folder and the folders above it that are missing; how many it made, or
// nothing when one could not be made.
inline std::optional<std::size_t> MakeFolderChain(const std::string& folder) {
  const platform::PathKind kind = platform::Status(folder);
  if (kind == platform::PathKind::Folder) return 0;
  if (kind != platform::PathKind::Missing) return std::nullopt;
  std::size_t made = 0;
  if (const std::string above = FolderOfPath(folder); !above.empty()) {
    const auto chain = MakeFolderChain(above);
    if (!chain) return std::nullopt;
    made = *chain;
  }
  if (!platform::CreateFolder(folder) && platform::Status(folder) != platform::PathKind::Folder)
    return std::nullopt;
  return made + 1;
}

}  // namespace talven
