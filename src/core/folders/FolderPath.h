#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace talven {

// The folder with the separator appended when its last character is not one.
inline std::string FolderPrefix(std::string_view folder) {
  std::string prefix(folder);
  if (prefix.empty() || prefix.back() != platform::kSeparator) prefix += platform::kSeparator;
  return prefix;
}

}  // namespace talven
