// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talven {

// Shortens a path for display by putting a marker in place of middle folders.
// Drive paths (C:\...) and network paths (\\server\share\...) use "\. . .",
// POSIX paths (/home/...) use "/. . .".
class CPathCompact {
 public:
  virtual ~CPathCompact() = default;

  // Rewrites the path so that it fits about width characters: the result may be
  // up to two characters longer, as the display fields have always allowed.
  static void Compact(std::string& path, std::size_t width);
  static std::string Compacted(std::string path, std::size_t width) {
    Compact(path, width);
    return path;
  }

  // The text after the last backslash, slash or colon; the whole text when it has none.
  static std::string_view FileNamePart(std::string_view path);
};

// The width of the display fields of the option dialogs.
inline constexpr std::size_t kDisplayWidth = 40;

}  // namespace talven
