// SPDX-License-Identifier: MIT
#include "core/session/Json.h"

#include <charconv>
#include <cstdint>

#include "platform/Platform.h"

namespace talven {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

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

namespace {

std::optional<std::string> FromBase64(std::string_view text) {
  std::string bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    const std::size_t value = kBase64.find(c);
    if (value == std::string_view::npos) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}

// Reads JSON from `at` on, skipping blanks.
class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}
  bool Take(char c) {
    Blanks();
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }
  bool AtEnd() {
    Blanks();
    return m_at == m_text.size();
  }
  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string text;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') return text;
      if (c != '\\') {
        text += c;
        continue;
      }
      if (m_at >= m_text.size()) return std::nullopt;
      const char escaped = m_text[m_at++];
      switch (escaped) {
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'u': {
          unsigned code = 0;
          if (m_at + 4 > m_text.size()) return std::nullopt;
          const auto [end, error] =
              std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
          if (error != std::errc() || end != m_text.data() + m_at + 4) return std::nullopt;
          m_at += 4;
          // Only what JsonString writes: control characters, as one byte.
          if (code > 0x7F) return std::nullopt;
          text += static_cast<char>(code);
          break;
        }
        default: text += escaped;
      }
    }
    return std::nullopt;
  }
  // A value as JsonObject keeps it.
  std::optional<std::string> Value() {
    Blanks();
    if (m_at >= m_text.size()) return std::nullopt;
    if (m_text[m_at] == '"') return String();
    if (m_text[m_at] == '{') {
      ++m_at;
      const auto name = String();
      if (!name || *name != "bytes" || !Take(':')) return std::nullopt;
      const auto encoded = String();
      if (!encoded || !Take('}')) return std::nullopt;
      return FromBase64(*encoded);
    }
    const std::size_t start = m_at;
    while (m_at < m_text.size() && m_text[m_at] != ',' && m_text[m_at] != '}' &&
           m_text[m_at] != ' ')
      ++m_at;
    if (m_at == start) return std::nullopt;
    return std::string(m_text.substr(start, m_at - start));
  }

 private:
  void Blanks() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t')) ++m_at;
  }
  std::string_view m_text;
  std::size_t m_at = 0;
};

}  // namespace

std::optional<JsonObject> JsonObject::Parse(std::string_view line) {
  Reader reader(line);
  JsonObject object;
  if (!reader.Take('{')) return std::nullopt;
  if (!reader.Take('}')) {
    do {
      auto name = reader.String();
      if (!name || !reader.Take(':')) return std::nullopt;
      auto value = reader.Value();
      if (!value) return std::nullopt;
      object.m_members.emplace_back(std::move(*name), std::move(*value));
    } while (reader.Take(','));
    if (!reader.Take('}')) return std::nullopt;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return object;
}

const std::string* JsonObject::Get(std::string_view name) const {
  for (const auto& [member, value] : m_members)
    if (member == name) return &value;
  return nullptr;
}

long long JsonObject::Number(std::string_view name, long long otherwise) const {
  const std::string* value = Get(name);
  long long number = otherwise;
  if (value) std::from_chars(value->data(), value->data() + value->size(), number);
  return number;
}

}  // namespace talven
