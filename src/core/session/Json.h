// SPDX-License-Identifier: MIT
#pragma once

// Texts as JSON, for the command line and the run logs: names and paths are bytes, given
// back exactly.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talven {

// A text of valid UTF-8 as a JSON string: quotes, backslashes and control bytes escaped.
std::string JsonString(std::string_view text);
// A name, path or setting as JSON: a string of its text where its bytes read as text
// (UTF-8, or the ANSI code page on Windows), else {"bytes": "<base64 of the bytes>"}.
std::string JsonText(std::string_view bytes);

// The members of one JSON object on one line, as JsonText and numbers write them: each
// member's text (a string unescaped, {"bytes": ...} decoded, a number, true, false or
// null as it stands), looked up by name; nothing for a line that is no such object.
class JsonObject {
 public:
  static std::optional<JsonObject> Parse(std::string_view line);
  // The member's value, or nothing.
  const std::string* Get(std::string_view name) const;
  long long Number(std::string_view name, long long otherwise = 0) const;

 private:
  std::vector<std::pair<std::string, std::string>> m_members;
};

}  // namespace talven
