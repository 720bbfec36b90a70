// SPDX-License-Identifier: MIT
#pragma once

// Texts as the command line prints them: one line each, and JSON.

#include <string>
#include <string_view>

#include "core/session/Json.h"

namespace talven::cli {

// Whether a text's own backslashes are doubled, so that \xHH cannot be taken for one.
enum class Backslashes { AsTheyAre, Escaped };
// The version of every JSON document the commands print; a change that could break a
// reader raises it.
inline constexpr int kJsonVersion = 1;

// A text as one line of output: control characters as \xHH.
std::string Shown(std::string_view text, Backslashes backslashes = Backslashes::AsTheyAre);
// The same, appended to what is there.
void AppendShown(std::string& to, std::string_view text,
                 Backslashes backslashes = Backslashes::AsTheyAre);

}  // namespace talven::cli
