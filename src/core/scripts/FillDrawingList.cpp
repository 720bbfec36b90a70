#include "core/scripts/FillDrawingList.h"

#include <algorithm>
#include <compare>

#include "platform/Platform.h"
#include "core/scripts/ScriptWriter.h"

namespace talven {
namespace {

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto order = std::lexicographical_compare_three_way(
      a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(FoldCase(x)) <=> static_cast<unsigned char>(FoldCase(y));
      });
  if (order != 0) return order < 0;
  return a < b;  // names that differ only in case keep one order
}

}  // namespace

Message NoDrawingsMessage(const std::string& inputFolder) {
  return {"No DWG file(s) found in " + inputFolder, kApplicationTitle, MessageIcon::None};
}

std::string LeftOutNote(std::size_t count) {
  return std::to_string(count) +
         " drawing(s) not listed: their names hold a line break, another control character or "
         "a double quote.";
}

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const auto tail = name.substr(name.size() - extension.size());
  return std::equal(tail.begin(), tail.end(), extension.begin(),
                    [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

bool IsDrawingName(std::string_view name) { return HasExtension(name, ".DWG"); }

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), LessIgnoringCase);
}

DrawingList FillDrawingList(std::string_view inputFolder, int longFilenames, RenamingPass renaming) {
  const std::string folder = FolderPrefix(inputFolder);
  std::vector<platform::DirEntry> entries = platform::ListFolder(folder);
  // The system's file finder matches the pattern against the long and the 8.3 name.
  std::erase_if(entries, [](const platform::DirEntry& entry) {
    return entry.isFolder ||
           !(IsDrawingName(entry.longName) || IsDrawingName(entry.alternateName));
  });

  if (longFilenames == 1 && renaming == RenamingPass::WhenLongFilenames) {
    for (platform::DirEntry& entry : entries) {
      if (entry.longName.find(' ') == std::string::npos) continue;
      std::string renamed = entry.longName;
      std::replace(renamed.begin(), renamed.end(), ' ', '_');
      if (platform::RenameNoReplace(folder + entry.longName, folder + renamed))
        entry.longName = std::move(renamed);
    }
  }

  DrawingList list;
  list.names.reserve(entries.size());
  for (platform::DirEntry& entry : entries) {
    std::string& name = longFilenames == 1 || entry.alternateName.empty() ? entry.longName
                                                                          : entry.alternateName;
    if (IsScriptSafe(name))
      list.names.push_back(std::move(name));
    else
      ++list.leftOut;
  }
  SortNames(list.names);
  return list;
}

}  // namespace talven
