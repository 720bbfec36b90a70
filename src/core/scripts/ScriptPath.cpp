// SPDX-License-Identifier: MIT
#include "core/scripts/ScriptPath.h"

#include "core/config/ConfigRecord.h"
#include "core/folders/FolderPath.h"
#include "core/folders/PathCompact.h"
#include "core/scripts/Names.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {

std::string CutExtension(std::string_view path) {
  const std::size_t nameStart = path.size() - CPathCompact::FileNamePart(path).size();
  // Only the last dot counts, and only from the file name on: "/a.b/NEW.x.scr" has nameStart 5 and
  // stop 10, giving "/a.b/NEW.x". A name that is just ".SCR" leaves the folder alone, which
  // CheckScriptPath then refuses.
  const std::size_t stop = path.rfind('.');
  if (stop == std::string_view::npos || stop < nameStart) return std::string(path);
  return std::string(path.substr(0, stop));
}

std::string ScriptFileFor(std::string_view chosen) {
  return CutExtension(chosen) + std::string(kScriptExtension);
}

std::string ScriptFileOf(const std::string& scriptPath) {
  const std::string file = scriptPath + std::string(kScriptExtension);
  // Whatever stands under the exact name wins, a folder included, so the listing is read only when
  // nothing is there.
  if (platform::Status(file) != platform::PathKind::Missing) return file;
  const std::string name(CPathCompact::FileNamePart(file));
  const std::string folder = file.substr(0, file.size() - name.size());
  for (const platform::DirEntry& entry : platform::ListFolder(folder.empty() ? "." : folder)) {
    // Equal sizes keep both compare ranges the same length. The stem must match byte for byte and
    // only the extension may differ in case: "Plan.SCR" finds "Plan.scr" but not "PLAN.scr".
    if (!entry.isFolder && entry.longName.size() == name.size() &&
        HasExtension(entry.longName, kScriptExtension) &&
        entry.longName.compare(0, name.size() - kScriptExtension.size(), name, 0,
                               name.size() - kScriptExtension.size()) == 0)
      return folder + entry.longName;
  }
  // Nothing matched, so the caller gets a path that may not exist.
  return file;
}

std::optional<std::string> CheckScriptPath(std::string_view scriptPath) {
  if (!CPathCompact::FileNamePart(scriptPath).empty()) return std::nullopt;
  return "The script path " + Printable(scriptPath) +
         " names no script file: give the script a name.";
}

std::optional<std::string> CheckScriptPathFits(std::string_view scriptPath) {
  if (scriptPath.size() < kScriptPathWidth) return std::nullopt;
  return "The script path " + std::string(scriptPath) + " is too long: no more than " +
         std::to_string(kScriptPathWidth - 1) + " characters fit.";
}

std::optional<std::string> CheckScriptName(std::string_view scriptFolder,
                                           std::string_view scriptName) {
  // Tested before joining, since a folder with no name after it could pass the length test.
  if (scriptName.empty()) return std::string(kEmptyScriptName);
  const std::string scriptPath = BuildScriptPath(scriptFolder, scriptName);
  // The length is measured without ".SCR", and a path of exactly kScriptPathWidth characters is
  // already too long.
  if (scriptPath.size() < kScriptPathWidth) return std::nullopt;
  return "The scripts folder and the script name make a path of " +
         std::to_string(scriptPath.size()) + " characters; no more than " +
         std::to_string(kScriptPathWidth - 1) + " fit. Choose a shorter name.";
}

}  // namespace talven
