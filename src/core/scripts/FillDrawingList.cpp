// SPDX-License-Identifier: MIT
#include "core/scripts/FillDrawingList.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {
namespace {

// The rank of each byte in the order of a sorted list: control characters, then
// punctuation (the underscore among it), digits, letters without case, and the bytes
// from 0x80 last, each group in byte order.
constexpr std::array<unsigned char, 256> SortRanks() {
  std::array<unsigned char, 256> ranks{};
  unsigned char next = 0;
  const auto isDigit = [](int c) { return c >= '0' && c <= '9'; };
  const auto isLetter = [](int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (int c = 0; c < 0x20; ++c) ranks[c] = next++;
  for (int c = 0x20; c < 0x80; ++c)
    if (!isDigit(c) && !isLetter(c)) ranks[c] = next++;
  for (int c = '0'; c <= '9'; ++c) ranks[c] = next++;
  for (int c = 'A'; c <= 'Z'; ++c) ranks[c] = ranks[c - 'A' + 'a'] = next++;
  for (int c = 0x80; c < 0x100; ++c) ranks[c] = next++;
  return ranks;
}
constexpr std::array<unsigned char, 256> kSortRanks = SortRanks();

}  // namespace

Message NoDrawingsMessage(const std::string& inputFolder) {
  return {"No DWG file(s) found in " + inputFolder, kApplicationTitle, MessageIcon::None};
}

std::string LeftOutNote(const DrawingList& list) {
  std::string note;
  if (list.leftOut > 0)
    note = std::to_string(list.leftOut) +
           " drawing(s) not listed: their names hold a line break, another control character or "
           "a double quote.";
  if (list.notFiles > 0)
    note += (note.empty() ? "" : " ") + std::to_string(list.notFiles) +
            " name(s) not listed: they are no drawing files (a link to nothing, a FIFO or a "
            "device).";
  if (!list.unreadableFolders.empty()) {
    note += (note.empty() ? "" : " ") + std::to_string(list.unreadableFolders.size()) +
            " subfolder(s) not listed: they cannot be read, or their names cannot stand in a "
            "script line (" +
            Printable(list.unreadableFolders.front()) +
            (list.unreadableFolders.size() > 1 ? ", ..." : "") + ").";
  }
  return note;
}

std::string UnreadableFolderText(std::string_view what, const std::string& folder) {
  return "The " + std::string(what) + " " + Printable(folder) +
         " cannot be read: check that it exists and that you may list it.";
}

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const auto tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(),
                    [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

bool IsDrawingName(std::string_view name) { return HasExtension(name, ".DWG"); }

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy with one way back: to just after the last star, with one more byte taken.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SortNames(std::vector<std::string>& names) {
  // Each name is folded once into its key, all keys in one buffer. The names of one
  // folder tend to share a beginning ("DRAWING_"), so the eight key bytes after what all
  // share decide most comparisons as one number; the rest of the keys, and then the
  // bytes of names that differ only in case, decide the others.
  const std::size_t count = names.size();
  std::vector<std::size_t> starts(count + 1, 0);
  for (std::size_t i = 0; i < count; ++i) starts[i + 1] = starts[i] + names[i].size();
  std::string keys(starts.back(), '\0');
  for (std::size_t i = 0; i < count; ++i) {
    char* key = keys.data() + starts[i];
    for (const char c : names[i])
      *key++ = static_cast<char>(kSortRanks[static_cast<unsigned char>(c)]);
  }
  const auto keyOf = [&](std::size_t i) {
    return std::string_view(keys.data() + starts[i], starts[i + 1] - starts[i]);
  };
  std::size_t shared = count > 0 ? keyOf(0).size() : 0;
  for (std::size_t i = 1; i < count && shared > 0; ++i) {
    const std::string_view key = keyOf(i).substr(0, shared);
    shared = static_cast<std::size_t>(
        std::mismatch(key.begin(), key.end(), keyOf(0).begin()).first - key.begin());
  }
  struct Entry {
    std::uint64_t head;  // the eight key bytes after the shared ones, the first highest
    std::size_t index;
  };
  std::vector<Entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view key = keyOf(i);
    std::uint64_t head = 0;
    for (std::size_t at = shared; at < shared + 8; ++at) {
      // A key that ends sorts before one that goes on: a missing byte is below them all,
      // and every rank is one more than itself. The highest rank is 228, so it fits.
      const unsigned byte = at < key.size() ? static_cast<unsigned char>(key[at]) + 1u : 0u;
      head = (head << 8) | byte;
    }
    entries[i] = {head, i};
  }
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.head != b.head) return a.head < b.head;
    if (const int byKey = keyOf(a.index).compare(keyOf(b.index)); byKey != 0) return byKey < 0;
    return names[a.index] < names[b.index];
  });
  // The names put in that order where they are, each cycle of the order followed once.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = entries[i].index;
  std::vector<Entry>().swap(entries);
  for (std::size_t start = 0; start < count; ++start) {
    if (order[start] == start) continue;
    std::string held = std::move(names[start]);
    std::size_t at = start;
    while (order[at] != start) {
      names[at] = std::move(names[order[at]]);
      const std::size_t next = order[at];
      order[at] = at;
      at = next;
    }
    names[at] = std::move(held);
    order[at] = at;
  }
}

namespace {

// The drawings of one folder, by their names under the input folder (relative: the
// folder's own path under it, then the name), sorted, and the folders in it that the
// listing goes on to, sorted too. False when the folder cannot be read.
bool ListOneFolder(const std::string& folder, const std::string& relative, int longFilenames,
                   RenamingPass renaming, DrawingList& list, std::vector<std::string>* subfolders) {
  auto read = platform::ReadFolder(folder);
  if (!read) return false;
  std::vector<platform::DirEntry> entries = std::move(*read);
  if (subfolders) {
    // A link to a folder is not followed: it may lead out of the tree, or round in a loop.
    for (const platform::DirEntry& entry : entries) {
      if (!entry.isFolder || entry.isLink) continue;
      subfolders->push_back(
          longFilenames == 1 || entry.alternateName.empty() ? entry.longName : entry.alternateName);
    }
    SortNames(*subfolders);
  }
  // The system's file finder matches the pattern against the long and the 8.3 name.
  std::erase_if(entries, [&list](const platform::DirEntry& entry) {
    if (entry.isFolder || !(IsDrawingName(entry.longName) || IsDrawingName(entry.alternateName)))
      return true;
    // AutoCAD could not open it, and a FIFO would hold it.
    if (!entry.isFile) ++list.notFiles;
    return !entry.isFile;
  });

  if (longFilenames == 1 && renaming == RenamingPass::WhenLongFilenames) {
    for (platform::DirEntry& entry : entries) {
      // A name that cannot stand in a script is not listed, so it is not renamed either.
      if (entry.longName.find(' ') == std::string::npos || !IsScriptSafe(entry.longName)) continue;
      std::string renamed = entry.longName;
      std::replace(renamed.begin(), renamed.end(), ' ', '_');
      if (platform::RenameNoReplace(folder + entry.longName, folder + renamed)) {
        list.renamed.emplace_back(relative + entry.longName, relative + renamed);
        entry.longName = std::move(renamed);
      }
    }
  }

  std::vector<std::string> names;
  names.reserve(entries.size());
  for (platform::DirEntry& entry : entries) {
    std::string& name =
        longFilenames == 1 || entry.alternateName.empty() ? entry.longName : entry.alternateName;
    if (IsScriptSafe(name))
      names.push_back(std::move(name));
    else
      ++list.leftOut;
  }
  // The entries are let go before the sort, which needs room of its own.
  std::vector<platform::DirEntry>().swap(entries);
  SortNames(names);
  if (list.names.empty() && relative.empty()) {
    list.names = std::move(names);
  } else {
    // Grown by push_back, which doubles: a reserve of each folder's share would move the
    // whole list once a folder.
    for (std::string& name : names) list.names.push_back(relative + name);
  }
  return true;
}

}  // namespace

DrawingList FillDrawingList(std::string_view inputFolder, int longFilenames, RenamingPass renaming,
                            bool includeSubfolders) {
  const std::string folder = FolderPrefix(inputFolder);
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
      list.unreadableFolders.push_back(relative);
      continue;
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
