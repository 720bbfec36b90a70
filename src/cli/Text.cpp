// SPDX-License-Identifier: MIT
#include "cli/Text.h"

#include "core/config/Values.h"
#include "platform/Platform.h"

namespace talven::cli {

void AppendShown(std::string& to, std::string_view text, Backslashes backslashes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto special = [backslashes](char c) {
    return IsControlByte(c) || (c == '\\' && backslashes == Backslashes::Escaped);
  };
  // Runs of bytes shown as they are go in whole.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t run = at;
    while (run < text.size() && !special(text[run])) ++run;
    to.append(text.substr(at, run - at));
    if (run == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[run]);
    if (text[run] == '\\') {
      to += "\\\\";
    } else {
      to += "\\x";
      to += kHex[byte >> 4];
      to += kHex[byte & 0xF];
    }
    at = run + 1;
  }
}

std::string Shown(std::string_view text, Backslashes backslashes) {
  std::string shown;
  AppendShown(shown, text, backslashes);
  return shown;
}

}  // namespace talven::cli
