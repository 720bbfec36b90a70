// SPDX-License-Identifier: MIT
#pragma once

// Each script function described once: which settings its option step shows and
// stores, where the drawings go for each output choice, which selection step and
// writer follow, and the messages of its checks. The menu, the dialogs and talven-cli
// all read these rows.

#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/folders/FolderPath.h"
#include "core/folders/SameFolderWarning.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/ScriptWriter.h"
#include "core/session/Session.h"

namespace talven {

// The drawing list and the writer that follow an option step.
struct SelectionStep {
  std::string_view key;  // the function's, and the ui's texts of its dialog
  RenamingPass renaming;
  std::string_view writer;   // the writer's name, as its description calls it
  ScriptFormat (*format)();  // the writer's lines
  int linesPerDrawing = 1;   // in one pass
  // The release its drawings are saved in, as DrawingRelease ranks it; none for a step
  // that converts to no release of its own.
  int (*targetRank)(const ConfigRecord&) = nullptr;
};

// What the same-folder warning compares after a folder's Browse.
enum class WarningAfterBrowse {
  None,
  ChosenOutput,  // the input folder against the output of the current choice
  ThisFolder     // the input folder against the folder just browsed
};

// A folder of an option dialog.
struct FunctionFolder {
  FolderPair pair;
  WarningAfterBrowse warning = WarningAfterBrowse::None;
  const SameFolderTexts* warningTexts = nullptr;
  std::string_view missingAfterBrowse = {};  // told when the folder chosen has gone meanwhile
};

// One output choice of a function, or its only output.
struct FunctionOutput {
  TextField folder = nullptr;                // where the drawings go
  TextField selectionText = nullptr;         // shown by the selection dialog after the script name
  std::string_view missingMessage = {};      // when the folder is tested on OK and missing
  const SameFolderTexts* warning = nullptr;  // the warning of this choice; none: hidden
  bool comparesFolders = false;  // sets foldersDiffer from the input folder and this one
  bool setsR14SaveVerb = false;  // r14SaveVerb 1 on OK
  const SelectionStep* selection = nullptr;  // none: the function's
};

// When OK tests that the output folder exists.
enum class OutputCheck { None, AfterStoring, BeforeStoring };

struct ScriptFunction {
  std::string_view key;                 // as talven-cli names it: "r14", "a2000", ...
  std::string_view summary;             // what it writes, in a few words
  std::vector<FunctionFolder> folders;  // in the order the dialog shows them
  std::vector<NumberField> numbers;     // the choices the option step shows and stores
  std::vector<TextField> texts;         // the texts it shows and stores
  NumberField outputChoice = nullptr;   // picks among the outputs; none: the only one
  std::vector<FunctionOutput> outputs;  // by the choice's value
  OutputCheck outputCheck = OutputCheck::None;
  bool resetsR14SaveVerb = false;  // r14SaveVerb 0 on OK, unless the output sets it
  const SelectionStep* selection = nullptr;

  // The output the settings choose; none when the choice is outside the outputs.
  const FunctionOutput* OutputFor(const ConfigRecord& record) const;
  // The selection step that follows the option step; none when the choice opens none.
  const SelectionStep* SelectionFor(const ConfigRecord& record) const;
  // The folder of the dialog that shows the output's folder; none when it has none.
  const FunctionFolder* FolderOf(const FunctionOutput& output) const;
};

// The row of a table whose rows have a key; nothing for a key it does not hold.
template <typename Rows>
auto FindByKey(const Rows& rows, std::string_view key) -> decltype(&*std::begin(rows)) {
  for (const auto& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

// The selection step of a key; nothing for another text.
const SelectionStep* FindSelectionStep(std::string_view key);
// Every selection step, in menu order of the functions that first open it.
std::span<const SelectionStep* const> SelectionSteps();

// The writer of a step: the script of the selected drawings, in list order, from the
// record the step read or stored when given (so that it is written from the very
// settings the step showed, to the file it decided on). 1 when written and reported,
// 0 otherwise, the reason already shown. `refusalChecked`: the caller found that record
// and these drawings make a script (ScriptRefusal) already; `watch` sees it written.
int RunWriter(const Session& session, const SelectionStep& step, const NameList& selected,
              const ConfigRecord* record = nullptr, bool refusalChecked = false,
              const ScriptWatch* watch = nullptr);

// Every script function, in menu order.
std::span<const ScriptFunction> ScriptFunctions();
// The function of a key; nothing for another text.
const ScriptFunction* FindScriptFunction(std::string_view key);
const ScriptFunction& ScriptFunctionFor(std::string_view key);

// What an option dialog holds when it opens: the record, with the display copies it
// shows shortened to the display width.
ConfigRecord LoadOptions(const ScriptFunction& function, const ConfigRecord& record);

// The OK of an option dialog: the function's settings from `members` go into a fresh
// read of the record, so changes made elsewhere meanwhile to other settings survive;
// then scriptPath, foldersDiffer and r14SaveVerb are built, the output folder is
// tested as the function tests it, and the record is written. 1 when stored (and the
// folder exists), 0 after the reason was shown.
// The record as stored goes to `stored`, for the steps that follow.
int StoreOptions(const Session& session, const ScriptFunction& function,
                 const ConfigRecord& members, ConfigRecord* stored = nullptr);
// The OK of an option dialog in which nothing was changed: the function's settings are
// taken from the fresh read itself, under the lock, so that a change another run stores
// meanwhile is never put back.
int StoreUnchangedOptions(const Session& session, const ScriptFunction& function,
                          ConfigRecord* stored = nullptr);

// The texts of a selection dialog: the input folder, the script file and the
// output's text, as the command hands them over.
std::vector<std::string> SelectionTexts(const ScriptFunction& function, const ConfigRecord& record);

}  // namespace talven
