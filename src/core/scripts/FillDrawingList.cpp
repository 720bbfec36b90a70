// SPDX-License-Identifier: MIT
#include "core/scripts/FillDrawingList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>

#include "core/scripts/Names.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {

Message NoDrawingsMessage(const std::string& inputFolder) {
  return {"No DWG file(s) found in " + inputFolder, kApplicationTitle, MessageIcon::None};
}

namespace {

// Each kind of what a listing leaves out: where the list keeps it, and what is said.
struct LeftOutKind {
  const std::vector<std::string> DrawingList::*paths;
  std::string_view counted;  // after the number, in the note
  std::string_view why;      // after each path, in its line
};
constexpr LeftOutKind kLeftOutKinds[] = {
    {&DrawingList::leftOut,
     " drawing(s) not listed: their names hold a line break, another control character or a "
     "double quote.",
     "its name holds a line break, another control character or a double quote"},
    {&DrawingList::notFiles,
     " name(s) not listed: they are no drawing files (a link to nothing, a FIFO or a device).",
     "no drawing file (a link to nothing, a FIFO or a device)"},
    {&DrawingList::unreadableFolders, " subfolder(s) not listed: they cannot be read.",
     "a subfolder that cannot be read"},
    {&DrawingList::unsafeFolders,
     " subfolder(s) not listed: their names cannot stand in a script line.",
     "a subfolder whose name cannot stand in a script line"},
    {&DrawingList::linkedFolders, " link(s) to folders not followed.",
     "a link to a folder, not followed"},
    {&DrawingList::outputFolders,
     " output folder(s) in the tree not listed: what is saved there is output, not input.",
     "the output folder, not listed"},
};

}  // namespace

std::string LeftOutNote(const DrawingList& list) {
  std::string note;
  for (const LeftOutKind& kind : kLeftOutKinds) {
    const std::size_t count = (list.*kind.paths).size();
    if (count == 0) continue;
    if (!note.empty()) note += ' ';
    note += std::to_string(count);
    note += kind.counted;
  }
  return note;
}

std::vector<LeftOut> LeftOutItems(const DrawingList& list) {
  std::vector<LeftOut> items;
  for (const LeftOutKind& kind : kLeftOutKinds)
    for (const std::string& path : list.*kind.paths) items.push_back({path, kind.why});
  return items;
}

std::optional<Message> UnreadableFoldersQuestion(const DrawingList& list) {
  if (list.unreadableFolders.empty()) return std::nullopt;
  std::string text = std::to_string(list.unreadableFolders.size()) +
                     " subfolder(s) cannot be read: write the script without their drawings?";
  constexpr std::size_t kShown = 5;
  for (std::size_t i = 0; i < list.unreadableFolders.size() && i < kShown; ++i)
    text += "\n" + Printable(list.unreadableFolders[i]);
  if (list.unreadableFolders.size() > kShown)
    text += "\n... and " + std::to_string(list.unreadableFolders.size() - kShown) + " more";
  return Message{
      .text = text, .caption = kApplicationTitle, .icon = MessageIcon::Question, .defaultNo = true};
}

std::string UnreadableFolderText(std::string_view what, const std::string& folder) {
  return "The " + std::string(what) + " " + Printable(folder) +
         " cannot be read: check that it exists and that you may list it.";
}

namespace {

// The drawings of one folder, by their names under the input folder (relative: the
// folder's own path under it, then the name), sorted, and the folders in it that the
// listing goes on to, sorted too. False when the folder cannot be read.
bool ListOneFolder(const std::string& folder, const std::string& relative, int longFilenames,
                   RenamingPass renaming, DrawingList& list, std::vector<std::string>* subfolders) {
  // Taken entry by entry: of a large folder only the names listed are kept. Room for as
  // many names as the folder's size says it may hold is made at once, up to where a
  // block grows without being copied: grown by copies, the list would touch about twice
  // its memory, each page a fault.
  NameList names;
  {
    constexpr std::uint64_t kMostRoom = std::uint64_t{1} << 20;
    constexpr std::uint64_t kLeastEntry = 12;  // bytes an entry takes at least (ext4's)
    const std::uint64_t room = std::min(platform::FolderBytes(folder), kMostRoom);
    names.Reserve(static_cast<std::size_t>(room / kLeastEntry), static_cast<std::size_t>(room));
  }
  std::vector<std::string> inner, toRename, leftOut, notFiles, links;
  const bool renames = longFilenames == 1 && renaming == RenamingPass::WhenLongFilenames;
  const bool read = platform::ReadFolderEntries(folder, [&](const platform::DirEntry& entry) {
    const std::string& name =
        longFilenames == 1 || entry.alternateName.empty() ? entry.longName : entry.alternateName;
    // A link to a folder is not followed: it may lead out of the tree, or round in a loop.
    if (entry.isFolder) {
      if (subfolders) (entry.isLink ? links : inner).push_back(name);
      return;
    }
    // The system's file finder matches the pattern against the long and the 8.3 name.
    if (!IsDrawingName(entry.longName) && !IsDrawingName(entry.alternateName)) return;
    // AutoCAD could not open it, and a FIFO would hold it.
    if (!entry.isFile) {
      notFiles.push_back(relative + name);
    } else if (!IsScriptSafe(name)) {
      // A name that cannot stand in a script is not listed, so it is not renamed either.
      leftOut.push_back(relative + name);
    } else if (renames && entry.longName.find(' ') != std::string::npos) {
      // Renamed once the folder is read: a name changed while it is read may come again.
      toRename.push_back(entry.longName);
    } else {
      names.push_back(name);
    }
  });
  if (!read) return false;
  const auto keep = [](std::vector<std::string>& to, std::vector<std::string>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  keep(list.leftOut, leftOut);
  keep(list.notFiles, notFiles);
  SortNames(links);
  for (std::string& link : links) link = relative + link + platform::kSeparator;
  keep(list.linkedFolders, links);
  for (const std::string& before : toRename) {
    std::string renamed = before;
    std::replace(renamed.begin(), renamed.end(), ' ', '_');
    const bool done = platform::RenameNoReplace(folder + before, folder + renamed);
    if (done) list.renamed.emplace_back(relative + before, relative + renamed);
    names.push_back(done ? renamed : before);
  }
  if (subfolders) {
    SortNames(inner);
    *subfolders = std::move(inner);
  }
  SortNames(names);
  if (list.names.IsEmpty() && relative.empty()) {
    list.names = std::move(names);
  } else {
    // Grown as a string grows, by doubling: a reserve of each folder's share would move
    // the whole list once a folder.
    for (const std::string_view name : names) list.names.push_back(relative, name);
  }
  return true;
}

// Whether a folder lies inside the folder identified, at any depth: one of the folders its
// path names on the way up is that folder.
bool LiesInside(std::string path, const platform::FolderId& outer) {
  while (path.size() > 1 && platform::IsSeparator(path.back())) path.pop_back();
  for (;;) {
    const std::size_t cut = path.find_last_of(platform::kSeparators);
    if (cut == std::string::npos) return false;
    // The first separator is the root's, which is kept.
    const bool root = path.find_first_of(platform::kSeparators) == cut;
    path.resize(root ? cut + 1 : cut);
    if (platform::IdentifyFolder(path) == outer) return true;
    if (root) return false;
  }
}

}  // namespace

DrawingList FillDrawingList(std::string_view inputFolder, int longFilenames, RenamingPass renaming,
                            bool includeSubfolders, std::span<const std::string> outputFolders) {
  const std::string folder = FolderPrefix(inputFolder);
  // The output folders that lie inside the tree, as the system knows them, whatever their
  // spelling: a subfolder is one when it is the same folder. The input folder itself is
  // not among them. Most trees hold none, and their subfolders are then not looked at.
  std::vector<platform::FolderId> outputs;
  if (includeSubfolders) {
    const auto input = platform::IdentifyFolder(folder);
    for (const std::string& output : outputFolders) {
      const auto id = output.empty() ? std::nullopt : platform::IdentifyFolder(output);
      if (id && id != input && input && LiesInside(output, *input) &&
          std::find(outputs.begin(), outputs.end(), *id) == outputs.end())
        outputs.push_back(*id);
    }
  }
  DrawingList list;
  std::vector<std::string> subfolders;
  if (!ListOneFolder(folder, {}, longFilenames, renaming, list,
                     includeSubfolders ? &subfolders : nullptr)) {
    // A missing folder is a folder without drawings, as the file finder tells it.
    list.unreadable = platform::Status(folder) == platform::PathKind::Folder;
    return list;
  }
  // Folder by folder, each before the folders in it, in the order of the sorted lists:
  // the folders still to list, the next one last.
  std::vector<std::string> pending;
  const auto queue = [&pending](const std::string& relative, std::vector<std::string>& names) {
    for (auto name = names.rbegin(); name != names.rend(); ++name)
      pending.push_back(relative + *name + platform::kSeparator);
  };
  queue({}, subfolders);
  while (!pending.empty()) {
    const std::string relative = std::move(pending.back());
    pending.pop_back();
    // A folder whose name cannot stand in a script line holds no drawing a line can name.
    if (!IsScriptSafe(relative)) {
      list.unsafeFolders.push_back(relative);
      continue;
    }
    if (!outputs.empty()) {
      const auto id = platform::IdentifyFolder(folder + relative);
      if (id && std::find(outputs.begin(), outputs.end(), *id) != outputs.end()) {
        list.outputFolders.push_back(relative);
        continue;
      }
    }
    std::vector<std::string> inner;
    if (!ListOneFolder(folder + relative, relative, longFilenames, renaming, list, &inner)) {
      list.unreadableFolders.push_back(relative);
      continue;
    }
    queue(relative, inner);
  }
  return list;
}

}  // namespace talven
