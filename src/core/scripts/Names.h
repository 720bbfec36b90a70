// SPDX-License-Identifier: MIT
#pragma once

// Names of drawings and scripts: letter case as Windows compares it, extensions, the
// selection filter's patterns, what may stand in a script line or a message, and the order
// of the sorted lists.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/scripts/NameList.h"

namespace talven {

// A letter in upper case, as Windows compares names; other bytes as they are.
inline char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// The text with its letters in upper case.
inline void FoldLetters(std::string& text) {
  for (char& c : text) c = FoldCase(c);
}
// Whether two texts are the same but for letter case, as Windows compares names.
inline bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// How two names stand in the list's order, letter case aside: below zero when `a` comes
// first, zero when they differ in letter case only, above zero when `b` comes first.
int CompareCaseAside(std::string_view a, std::string_view b);

// Whether a name matches *.DWG.
bool IsDrawingName(std::string_view name);
// Whether a name ends in the extension, in any letter case (".DWG", ".SCR").
bool HasExtension(std::string_view name, std::string_view extension);

// Whether a name matches a pattern of the selection filter: * for any bytes (folders'
// separators too), ? for any one byte, letters in either case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Sorts names as the sorted lists of the dialogs show them (NameSort.cpp).
void SortNames(std::vector<std::string>& names);
void SortNames(NameList& names);

// Whether text may stand in a script line: a control character would end the line
// early and a double quote would end a quoted word.
bool IsScriptSafe(std::string_view text);
// The text as a message may show it: control characters as question marks.
std::string Printable(std::string_view text);

}  // namespace talven
