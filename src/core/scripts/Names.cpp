// SPDX-License-Identifier: MIT
#include "core/scripts/Names.h"

#include <algorithm>
#include <array>

#include "core/config/Values.h"

namespace talven {

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  return SameLetters(name.substr(name.size() - extension.size()), extension);
}

bool IsDrawingName(std::string_view name) { return HasExtension(name, ".DWG"); }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy with one way back: to just after the last star, with one more byte taken.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string Printable(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), IsControlByte, '?');
  return shown;
}

namespace {

constexpr std::array<bool, 256> UnsafeBytes() {
  std::array<bool, 256> unsafe{};
  for (int c = 0; c < 256; ++c) unsafe[c] = IsControlByte(static_cast<char>(c)) || c == '"';
  return unsafe;
}
constexpr std::array<bool, 256> kUnsafe = UnsafeBytes();

}  // namespace

bool IsScriptSafe(std::string_view text) {
  // Every drawing of a large folder is checked: one look-up a byte, and no early way out
  // to branch on.
  bool unsafe = false;
  for (const char c : text) unsafe |= kUnsafe[static_cast<unsigned char>(c)];
  return !unsafe;
}

}  // namespace talven
