// SPDX-License-Identifier: MIT
#include "cli/Text.h"

#include <cstdint>

#include "core/config/Values.h"
#include "platform/Platform.h"

namespace talven::cli {

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string JsonText(std::string_view bytes) {
  if (const auto text = platform::NameAsUtf8(bytes)) return JsonString(*text);
  static constexpr char kBase64[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t left = bytes.size() - at;
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 16;
    if (left > 1)
      group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[at + 2]);
    encoded += kBase64[(group >> 18) & 63];
    encoded += kBase64[(group >> 12) & 63];
    encoded += left > 1 ? kBase64[(group >> 6) & 63] : '=';
    encoded += left > 2 ? kBase64[group & 63] : '=';
  }
  return "{\"bytes\": \"" + encoded + "\"}";
}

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
