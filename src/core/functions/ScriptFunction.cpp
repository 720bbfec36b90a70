// SPDX-License-Identifier: MIT
#include "core/functions/ScriptFunction.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "core/folders/PathCompare.h"
#include "core/scripts/Writers.h"
#include "platform/Platform.h"

namespace talven {
namespace {

using R = ConfigRecord;
using W = WarningAfterBrowse;

constexpr FolderPair kScripts{&R::scriptFolder, &R::scriptFolderDisplay};
constexpr FolderPair kInput{&R::inputFolder, &R::inputFolderDisplay};
constexpr FolderPair kRelease14{&R::r14OutputFolder, &R::r14OutputFolderDisplay};
constexpr FolderPair kRelease13{&R::r13OutputFolder, &R::r13OutputFolderDisplay};
constexpr FolderPair kRelease12{&R::r12OutputFolder, &R::r12OutputFolderDisplay};
constexpr FolderPair kA2000{&R::a2kOutputFolder, &R::a2kOutputFolderDisplay};
constexpr FolderPair kOutput{&R::outputFolder, &R::outputFolderDisplay};
constexpr FolderPair kDxf{&R::dxfOutputFolder, &R::dxfOutputFolderDisplay};
constexpr FolderPair kNewRelease{&R::newReleaseOutputFolder, &R::newReleaseOutputFolderDisplay};

constexpr SelectionStep kRelease14Selection{.key = "r14",
                                            .renaming = RenamingPass::WhenLongFilenames,
                                            .writer = "WriteRelease14Script",
                                            .format = Release14Format,
                                            .targetRank = [](const ConfigRecord&) { return 14; }};
constexpr SelectionStep kRelease13Selection{.key = "r13",
                                            .renaming = RenamingPass::WhenLongFilenames,
                                            .writer = "WriteRelease13Script",
                                            .format = Release13Format,
                                            .targetRank = [](const ConfigRecord&) { return 13; }};
constexpr SelectionStep kRelease12Selection{.key = "r12",
                                            .renaming = RenamingPass::WhenLongFilenames,
                                            .writer = "WriteRelease12Script",
                                            .format = Release12Format,
                                            .targetRank = [](const ConfigRecord&) { return 12; }};
constexpr SelectionStep kA2000Selection{.key = "a2000",
                                        .renaming = RenamingPass::Never,
                                        .writer = "WriteA2000Script",
                                        .format = A2000Format,
                                        .targetRank = [](const ConfigRecord&) { return 2000; }};
constexpr SelectionStep kNewReleaseSelection{.key = "newrelease",
                                             .renaming = RenamingPass::WhenLongFilenames,
                                             .writer = "WriteNewReleaseScript",
                                             .format = NewReleaseFormat,
                                             .targetRank = [](const ConfigRecord& record) {
                                               return static_cast<int>(record.newReleaseFormat);
                                             }};
constexpr SelectionStep kCopyPasteSelection{.key = "copypaste",
                                            .renaming = RenamingPass::WhenLongFilenames,
                                            .writer = "WriteCopyPasteScript",
                                            .format = CopyPasteFormat};
constexpr SelectionStep kTwoLineSelection{.key = "twoline",
                                          .renaming = RenamingPass::WhenLongFilenames,
                                          .writer = "WriteTwoLineScript",
                                          .format = TwoLineFormat,
                                          .linesPerDrawing = 2};
constexpr SelectionStep kPurgeSelection{.key = "purge",
                                        .renaming = RenamingPass::Never,
                                        .writer = "WritePurgeScript",
                                        .format = PurgeFormat};
constexpr const SelectionStep* kSelectionSteps[] = {
    &kRelease14Selection,  &kRelease13Selection, &kRelease12Selection, &kA2000Selection,
    &kNewReleaseSelection, &kCopyPasteSelection, &kTwoLineSelection,   &kPurgeSelection};

// A release conversion: one output folder, tested after the settings are stored.
ScriptFunction Release(std::string_view key, std::string_view summary, FolderPair output,
                       std::string_view missingMessage, const SelectionStep& selection) {
  return {.key = key,
          .summary = summary,
          .folders = {{kScripts},
                      {kInput, W::ChosenOutput, &kReleaseWarning},
                      {output, W::ThisFolder, &kReleaseWarning}},
          .numbers = {&R::longFilenames, &R::includeSubfolders, &R::drawingSelection},
          .texts = {&R::scriptName},
          .outputs = {{.folder = output.path,
                       .selectionText = output.display,
                       .missingMessage = missingMessage,
                       .warning = &kReleaseWarning,
                       .comparesFolders = true,
                       .selection = &selection}},
          .outputCheck = OutputCheck::AfterStoring,
          .selection = &selection};
}

const std::vector<ScriptFunction>& Functions() {
  static const std::vector<ScriptFunction> functions = [] {
    std::vector<ScriptFunction> rows{
        Release("r14", "drawings saved into the release 14 output folder", kRelease14,
                "Path to Converted R14 files does not exist.", kRelease14Selection),
        Release("r13", "drawings saved as release 13 drawings", kRelease13,
                "Path to Converted R13 files does not exist.", kRelease13Selection),
        Release("r12", "drawings saved as release 12 drawings", kRelease12,
                "Path to Converted R12 files does not exist.", kRelease12Selection),
    };
    rows[0].resetsR14SaveVerb = true;  // its writer saves with " _SAVE " after this OK

    // AutoCAD 2000: saves as 2000 drawings, or through the release 14 and 13 selection
    // steps. Its Rel 14 choice names the release 14 folder that the script writes to.
    rows.push_back(
        {.key = "a2000",
         .summary = "drawings saved by AutoCAD 2000 as 2000, release 14 or 13 drawings",
         .folders = {{kScripts},
                     {kInput, W::ChosenOutput, &kA2000Warning},
                     {kRelease14, W::ChosenOutput, &kA2000Warning},
                     {kRelease13, W::ChosenOutput, &kA2000Warning},
                     {.pair = kA2000,
                      .warning = W::ChosenOutput,
                      .warningTexts = &kA2000Warning,
                      .missingAfterBrowse = "Output path to A2000 files does not exist."}},
         .numbers = {&R::longFilenames, &R::includeSubfolders, &R::drawingSelection,
                     &R::outputRelease},
         .texts = {&R::scriptName},
         .outputChoice = &R::outputRelease,
         .outputs = {{.folder = kA2000.path,
                      .selectionText = kA2000.display,
                      .warning = &kA2000Warning,
                      .comparesFolders = true,
                      .selection = &kA2000Selection},
                     {.folder = kRelease14.path,
                      .selectionText = kRelease14.display,
                      .warning = &kA2000Warning,
                      .comparesFolders = true,
                      .setsR14SaveVerb = true,
                      .selection = &kRelease14Selection},
                     {.folder = kRelease13.path,
                      .selectionText = kRelease13.display,
                      .warning = &kA2000Warning,
                      .comparesFolders = true,
                      .selection = &kRelease13Selection}},
         .resetsR14SaveVerb = true});

    // A current format, 2000 to 2018, chosen in the dialog: a release conversion with a
    // choice of format.
    rows.push_back(Release("newrelease", "drawings saved in a current format, 2000 to 2018",
                           kNewRelease, "Path to converted newer-release drawings does not exist.",
                           kNewReleaseSelection));
    rows.back().numbers.push_back(&R::newReleaseFormat);

    // Copy/paste: the drawing copied into a new one, saved in a release format or
    // exported as DXF; the chosen format's folder must exist before anything is stored.
    rows.push_back(
        {.key = "copypaste",
         .summary = "drawings copied into new drawings saved as release 14, 13 or 12, or as DXF",
         .folders = {{kScripts},
                     {kInput, W::ChosenOutput, &kCopyPasteWarning},
                     {kRelease12, W::ThisFolder, &kCopyPasteWarning},
                     {kRelease13, W::ThisFolder, &kCopyPasteWarning},
                     {kOutput, W::ThisFolder, &kCopyPasteWarning},
                     {kDxf}},
         .numbers = {&R::longFilenames, &R::includeSubfolders, &R::drawingSelection,
                     &R::copyPasteOutputType, &R::zoomMode},
         .texts = {&R::scriptName},
         .outputChoice = &R::copyPasteOutputType,
         .outputs = {{.folder = kOutput.path,
                      .selectionText = kOutput.display,
                      .missingMessage = "Path to converted Rel 14 files does not exist.",
                      .warning = &kCopyPasteWarning,
                      .comparesFolders = true},
                     {.folder = kRelease13.path,
                      .selectionText = kRelease13.display,
                      .missingMessage = "Path to converted R13 files does not exist.",
                      .warning = &kCopyPasteWarning,
                      .comparesFolders = true},
                     {.folder = kRelease12.path,
                      .selectionText = kRelease12.display,
                      .missingMessage = "Path to converted Rel12 files does not exist.",
                      .warning = &kCopyPasteRel12Warning,
                      .comparesFolders = true},
                     // DXF files are not drawings: the warning hides and foldersDiffer stays.
                     {.folder = kDxf.path,
                      .selectionText = kDxf.display,
                      .missingMessage = "Path to converted dxf files does not exist."}},
         .outputCheck = OutputCheck::BeforeStoring,
         .selection = &kCopyPasteSelection});

    // Two-line scripts: the user's own commands on each drawing, saved in place.
    rows.push_back(
        {.key = "twoline",
         .summary = "the user's commands run on each drawing, which is then saved in place",
         .folders = {{kScripts}, {kInput}},
         .numbers = {&R::longFilenames, &R::includeSubfolders, &R::drawingSelection},
         .texts = {&R::scriptName, &R::twoLineCommands},
         .outputs = {{.selectionText = &R::twoLineCommands}},
         .selection = &kTwoLineSelection});

    // Purge: one kind of named object purged, or a halt for the user, 1 to 99 passes.
    rows.push_back({.key = "purge",
                    .summary = "drawings purged automatically or by hand, 1 to 99 passes",
                    .folders = {{kScripts},
                                {kInput, W::ChosenOutput, &kPurgeDrawingsWarning},
                                {kOutput, W::ThisFolder, &kPurgeOutputWarning}},
                    .numbers = {&R::purgeMode, &R::purgeType, &R::includeEntityName,
                                &R::longFilenames, &R::includeSubfolders, &R::drawingSelection,
                                &R::outputRelease, &R::purgeRepeat},
                    .texts = {&R::scriptName, &R::entityName},
                    .outputs = {{.folder = kOutput.path,
                                 .warning = &kPurgeOutputWarning,
                                 .comparesFolders = true}},
                    .selection = &kPurgeSelection});
    return rows;
  }();
  return functions;
}

}  // namespace

const FunctionOutput* ScriptFunction::OutputFor(const ConfigRecord& record) const {
  if (!outputChoice) return outputs.empty() ? nullptr : &outputs.front();
  const std::int32_t choice = record.*outputChoice;
  if (choice < 0 || static_cast<std::size_t>(choice) >= outputs.size()) return nullptr;
  return &outputs[static_cast<std::size_t>(choice)];
}

const SelectionStep* ScriptFunction::SelectionFor(const ConfigRecord& record) const {
  const FunctionOutput* output = OutputFor(record);
  if (output && output->selection) return output->selection;
  return selection;
}

const FunctionFolder* ScriptFunction::FolderOf(const FunctionOutput& output) const {
  const auto found = std::find_if(folders.begin(), folders.end(), [&](const FunctionFolder& f) {
    return f.pair.path == output.folder;
  });
  return found == folders.end() ? nullptr : &*found;
}

const SelectionStep* FindSelectionStep(std::string_view key) {
  for (const SelectionStep* step : kSelectionSteps)
    if (step->key == key) return step;
  return nullptr;
}

std::span<const SelectionStep* const> SelectionSteps() { return kSelectionSteps; }

int RunWriter(const Session& session, const SelectionStep& step, const NameList& selected,
              const ConfigRecord* record, bool refusalChecked, const ScriptWatch* watch) {
  return WriteScript(session, selected, step.format(), record, refusalChecked, watch);
}

std::span<const ScriptFunction> ScriptFunctions() { return Functions(); }

const ScriptFunction* FindScriptFunction(std::string_view key) {
  return FindByKey(Functions(), key);
}

const ScriptFunction& ScriptFunctionFor(std::string_view key) { return *FindScriptFunction(key); }

ConfigRecord LoadOptions(const ScriptFunction& function, const ConfigRecord& record) {
  ConfigRecord members = record;
  for (const FunctionFolder& folder : function.folders)
    CPathCompact::Compact(members.*folder.pair.display, kDisplayWidth);
  return members;
}

namespace {

// The OK of an option dialog, with the members it shows, or none when nothing changed.
int StoreShownOptions(const Session& session, const ScriptFunction& function,
                      const ConfigRecord* shown, ConfigRecord* stored) {
  const CConfigLock lock(session);
  if (lock.GaveUp()) return 0;
  CSave14 holder(session);
  if (!holder.ReadFile()) return 0;
  // Without the dialog's members, what a dialog opened now would show and store.
  const ConfigRecord members = shown ? *shown : LoadOptions(function, holder);
  for (const FunctionFolder& folder : function.folders) {
    holder.*folder.pair.path = members.*folder.pair.path;
    holder.*folder.pair.display = members.*folder.pair.display;
  }
  for (const NumberField number : function.numbers) holder.*number = members.*number;
  for (const TextField text : function.texts) holder.*text = members.*text;

  if (holder.scriptName.empty()) {
    session.Warn(std::string(kEmptyScriptName));
    return 0;
  }
  holder.scriptPath = BuildScriptPath(holder.scriptFolder, holder.scriptName);
  if (function.resetsR14SaveVerb) holder.r14SaveVerb = 0;
  const FunctionOutput* output = function.OutputFor(holder);
  if (output && output->setsR14SaveVerb) holder.r14SaveVerb = 1;
  if (output && output->comparesFolders)
    holder.foldersDiffer = CPathCompare::Compare(holder.inputFolder, holder.*output->folder) != 0;

  const auto outputMissing = [&] {
    if (!output || output->missingMessage.empty() ||
        platform::Status(holder.*output->folder) != platform::PathKind::Missing)
      return false;
    session.prompter.ShowMessage({std::string(output->missingMessage), kApplicationTitle,
                                  MessageIcon::None,
                                  holder.*output->folder + ": " + std::strerror(ENOENT)});
    return true;
  };
  if (function.outputCheck == OutputCheck::BeforeStoring && outputMissing()) return 0;
  if (!holder.WriteFile()) return 0;
  if (stored) *stored = holder;
  if (function.outputCheck == OutputCheck::AfterStoring && outputMissing()) return 0;
  return 1;
}

}  // namespace

int StoreOptions(const Session& session, const ScriptFunction& function,
                 const ConfigRecord& members, ConfigRecord* stored) {
  return StoreShownOptions(session, function, &members, stored);
}

int StoreUnchangedOptions(const Session& session, const ScriptFunction& function,
                          ConfigRecord* stored) {
  return StoreShownOptions(session, function, nullptr, stored);
}

std::vector<std::string> SelectionTexts(const ScriptFunction& function,
                                        const ConfigRecord& record) {
  std::vector<std::string> texts{record.inputFolderDisplay,
                                 record.scriptName + std::string(kScriptExtension)};
  const FunctionOutput* output = function.OutputFor(record);
  if (output && output->selectionText)
    texts.push_back(record.*output->selectionText);
  else if (function.outputChoice)
    texts.emplace_back();  // a choice outside the outputs names no folder
  return texts;
}

}  // namespace talven
