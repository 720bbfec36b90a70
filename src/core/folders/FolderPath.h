#pragma once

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

}  // namespace talven
