// SPDX-License-Identifier: MIT
#pragma once

// Shell completion from the commands' declarations: what the word under the cursor may
// become, asked by the bash, zsh and fish scripts as 'talven-cli __complete WORD...'.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Output.h"

namespace talven::cli {

// The hidden command the shells' scripts call; it is named in no help.
inline constexpr std::string_view kCompleteCommand = "__complete";

struct Completions {
  // What the shell adds besides the words: nothing, files (of `extension` alone, and
  // folders, when one is given), or folders.
  enum class Also { Nothing, Files, Folders };

  std::vector<std::string> words;  // beginning with the word under the cursor
  Also also = Also::Nothing;
  std::string extension;  // without its dot, for Also::Files
  bool noSpace = false;   // the word goes on (NAME= of a setting)
};

// The completions of the last of `words` (empty when the cursor starts a new word), the
// words before it being talven-cli's arguments as typed. Script names come from the
// script folder and drawings from the input folder of the TALVEN.CFG that the line
// would use; nothing is created, renamed or locked.
Completions Complete(std::span<const std::string> words);

// '__complete': the words one a line, then a line that tells the shell what else to do:
// ":files EXT", ":files", ":folders", ":nospace" or ":words".
int RunComplete(std::span<const std::string> words, Output& out);

}  // namespace talven::cli
