// SPDX-License-Identifier: MIT
#pragma once

// The rules every setting's value follows, wherever it is typed: one number parser and
// one test for control characters.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace talven {

// A control character ends a script line early and cannot stand in a file name.
constexpr bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

inline bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsControlByte);
}

// A whole decimal number that fits a field: digits with an optional minus, nothing else.
inline std::optional<std::int32_t> ParseNumber(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace talven
