// SPDX-License-Identifier: MIT
#pragma once

// The three-line warning that an option dialog shows when the folder of the drawings
// and the output folder are the same, with the texts each dialog uses.

#include <string_view>

namespace talven {

struct SameFolderTexts {
  std::string_view line2;
  std::string_view line3;
};

inline constexpr std::string_view kSameFolderWarningLabel = "WARNING:";

// Copy/paste options: browses of the drawings and output folders, Rel 13 and Rel 14.
inline constexpr SameFolderTexts kCopyPasteWarning{
    "The before and after directories are the same.  The",
    "original Dwg's will be replaced with the new Dwgs."};
// Copy/paste options: the Rel 12 output choice.
inline constexpr SameFolderTexts kCopyPasteRel12Warning{
    "The before and after directories are the same. The",
    "original Dwg's will be replaced with the new Dwgs."};
// Purge options: the drawings browse.
inline constexpr SameFolderTexts kPurgeDrawingsWarning{
    "The before and after directories are the same. The",
    "orginal Dwg's will be replaced with the new Dwg's."};
// Purge options: the output browse and opening.
inline constexpr SameFolderTexts kPurgeOutputWarning{
    "The before and after directories are the same.  The",
    "orginal Dwg's will be replaced with the new Dwg's."};
// AutoCAD 2000 options: every browse, output choice and opening.
inline constexpr SameFolderTexts kA2000Warning{
    "The before and after conversion directories are the same.",
    "The original Dwg's will be replaced with the new Dwgs."};
// Release 12, 13 and 14 options: every browse and opening.
inline constexpr SameFolderTexts kReleaseWarning{
    "The before and after directories are the same. The",
    "orginal Dwg's will be replaced with the new Dwg's."};

// What the warning shows after comparing the two short paths (CPathCompare::Compare).
struct SameFolderWarningState {
  bool visible = false;
  SameFolderTexts texts{};
};
constexpr SameFolderWarningState SameFolderWarning(int compareResult, SameFolderTexts texts) {
  return compareResult == 0 ? SameFolderWarningState{true, texts} : SameFolderWarningState{};
}

}  // namespace talven
