// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scripts/NameList.h"
#include "core/scripts/Names.h"
#include "core/session/Prompter.h"

namespace talven {

// Whether a selection dialog first renames drawings whose long names hold blanks.
enum class RenamingPass { WhenLongFilenames, Never };

struct DrawingList {
  NameList names;  // sorted as a sorted list box sorts: case aside
  // What was left out, each by its path under the input folder, in the order met:
  // drawings whose names could not stand in a script line,
  std::vector<std::string> leftOut;
  // *.DWG names that are no regular files: FIFOs, devices, links to nothing, loops.
  std::vector<std::string> notFiles;
  // The drawings renamed, each by its name before and after.
  std::vector<std::pair<std::string, std::string>> renamed;
  // The folder could not be read: the list says nothing of its drawings.
  bool unreadable = false;
  // With subfolders, those whose drawings are not listed (with their separator):
  // folders that could not be read, so that the list is not whole,
  std::vector<std::string> unreadableFolders;
  // folders whose names cannot stand in a script line,
  std::vector<std::string> unsafeFolders;
  // links to folders, which are not followed,
  std::vector<std::string> linkedFolders;
  // and the output folders given, where they lie in the tree: their drawings are outputs.
  std::vector<std::string> outputFolders;
};

// Lists the drawings (*.DWG, any letter case) of the input folder. With longFilenames 1
// each is listed by its long name, and a renaming member first turns blanks in long
// names into underscores (never over an existing file; failures are silent);
// otherwise each is listed by its 8.3 name where it has one. Folders are skipped, or,
// with includeSubfolders, listed too: each drawing then by its path under the input
// folder ("Level 1/PLAN.DWG"), folder by folder, each folder's drawings before the
// folders in it; links to folders are not followed, and folder names are not renamed.
// A subfolder that is one of `outputFolders` (however named) is not listed, nor what
// lies in it: what a function saves there are outputs, not drawings to convert again,
// and a line that saved over one would open it later. The input folder itself stays.
DrawingList FillDrawingList(std::string_view inputFolder, int longFilenames, RenamingPass renaming,
                            bool includeSubfolders = false,
                            std::span<const std::string> outputFolders = {});

// What a selection dialog says when its list is empty, naming the folder as stored.
Message NoDrawingsMessage(const std::string& inputFolder);
// The note on the drawings left out of the list; empty when none was.
std::string LeftOutNote(const DrawingList& list);
// One thing the listing left out: its path under the input folder, and why.
struct LeftOut {
  std::string path;
  std::string_view why;
};
// What was left out, each by itself, kind by kind.
std::vector<LeftOut> LeftOutItems(const DrawingList& list);
// What is asked before writing a script from a list that some subfolders could not add
// to; none when every folder was read.
std::optional<Message> UnreadableFoldersQuestion(const DrawingList& list);
// What is said when a folder cannot be read, naming it as stored.
std::string UnreadableFolderText(std::string_view what, const std::string& folder);

}  // namespace talven
