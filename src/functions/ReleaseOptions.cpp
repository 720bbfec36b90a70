/*
 * Moves the settings of a release conversion between the stored record and the option dialog, and
 * describes the three conversions in one table. The table's entries carry pointers to members, so
 * the same load and store code reaches the output folder of whichever release is asked for.
 * Loading copies fields out of the record; storing expects a holder already read, copies the
 * options back, derives the script path and the folder comparison from them, and writes before it
 * looks for the output folder.
 */
#include "functions/ReleaseOptions.h"

#include <array>

#include "config/Save14.h"
#include "folders/PathCompact.h"
#include "folders/PathCompare.h"
#include "platform/Platform.h"
#include "scripts/ReleaseScripts.h"
#include "scripts/ScriptWriter.h"

namespace talven {
namespace {

using R = ConfigRecord;
// The order must be that of the Release enum, since ReleaseFunctionFor uses the enum value as
// index: R13 is 1 and must find the second entry.
const std::array kReleaseFunctions{
    ReleaseFunction{Release::R14, "r14", &R::r14OutputFolder, &R::r14OutputFolderDisplay,
                    "Path to Converted R14 files does not exist.", WriteRelease14Script},
    ReleaseFunction{Release::R13, "r13", &R::r13OutputFolder, &R::r13OutputFolderDisplay,
                    "Path to Converted R13 files does not exist.", WriteRelease13Script},
    ReleaseFunction{Release::R12, "r12", &R::r12OutputFolder, &R::r12OutputFolderDisplay,
                    "Path to Converted R12 files does not exist.", WriteRelease12Script},
};

}  // namespace

const ReleaseFunction& ReleaseFunctionFor(Release release) {
  return kReleaseFunctions[static_cast<std::size_t>(release)];
}

const ReleaseFunction* FindReleaseFunction(std::string_view key) {
  for (const ReleaseFunction& function : kReleaseFunctions)
    if (function.key == key) return &function;
  return nullptr;
}

std::string BuildScriptPath(std::string_view scriptFolder, std::string_view scriptName) {
  return FolderPrefix(scriptFolder) + std::string(scriptName);
}

ReleaseOptions LoadReleaseOptions(const ConfigRecord& record, Release release) {
  const ReleaseFunction& function = ReleaseFunctionFor(release);
  const auto shown = [](const std::string& display) {
    return CPathCompact::Compacted(display, kDisplayWidth);
  };
  return {record.inputFolder,
          shown(record.inputFolderDisplay),
          record.scriptFolder,
          shown(record.scriptFolderDisplay),
          record.*function.outputFolder,
          shown(record.*function.outputFolderDisplay),
          record.longFilenames,
          record.drawingSelection,
          record.scriptName};
}

int StoreReleaseOptions(const Session& session, CSave14& holder, Release release,
                        const ReleaseOptions& options) {
  const ReleaseFunction& function = ReleaseFunctionFor(release);
  if (release == Release::R14) holder.r14SaveVerb = 0;
  holder.inputFolder = options.inputFolder;
  holder.inputFolderDisplay = options.inputFolderDisplay;
  holder.scriptFolder = options.scriptFolder;
  holder.scriptFolderDisplay = options.scriptFolderDisplay;
  // Through the member pointers only this release's output folder changes: a store for R13 leaves
  // those of R14 and R12 as they were read.
  holder.*function.outputFolder = options.outputFolder;
  holder.*function.outputFolderDisplay = options.outputFolderDisplay;
  holder.longFilenames = options.longFilenames;
  holder.drawingSelection = options.drawingSelection;
  holder.scriptName = options.scriptName;
  // Needs the folder and name assigned above and, like foldersDiffer, must be set before WriteFile
  // to reach the record.
  holder.scriptPath = BuildScriptPath(holder.scriptFolder, holder.scriptName);
  holder.foldersDiffer = CPathCompare::Compare(holder.inputFolder, options.outputFolder) != 0;
  if (!holder.WriteFile()) return 0;

  if (platform::Status(options.outputFolder) == platform::PathKind::Missing) {
    session.prompter.ShowMessage(
        {std::string(function.missingOutputMessage), kApplicationTitle, MessageIcon::None});
    return 0;
  }
  return 1;
}

}  // namespace talven
