// SPDX-License-Identifier: MIT
#pragma once

// Texts as the command line prints them: one line each, and JSON.

#include <string>
#include <string_view>

namespace talven::cli {

// Whether a text's own backslashes are doubled, so that \xHH cannot be taken for one.
enum class Backslashes { AsTheyAre, Escaped };
// The version of every JSON document the commands print; a change that could break a
// reader raises it.
inline constexpr int kJsonVersion = 1;
// A text of valid UTF-8 as a JSON string: quotes, backslashes and control bytes escaped.
std::string JsonString(std::string_view text);
// A name, path or setting as JSON: a string of its text where its bytes read as text
// (UTF-8, or the ANSI code page on Windows), else {"bytes": "<base64 of the bytes>"}.
std::string JsonText(std::string_view bytes);

// A text as one line of output: control characters as \xHH.
std::string Shown(std::string_view text, Backslashes backslashes = Backslashes::AsTheyAre);
// The same, appended to what is there.
void AppendShown(std::string& to, std::string_view text,
                 Backslashes backslashes = Backslashes::AsTheyAre);

}  // namespace talven::cli
