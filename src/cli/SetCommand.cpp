// SPDX-License-Identifier: MIT
// talven-cli set NAME=VALUE...: changes settings, all or none.

#include <optional>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/config/Values.h"
#include "core/scripts/ScriptWriter.h"

namespace talven::cli {
namespace {

// Applies each NAME=VALUE to the record in memory and writes the file only if all of them were
// accepted. Run relies on Check having passed the same arguments: it neither tests for a missing
// equals sign nor for an unknown name. kSetCommand asks for SettingsUse::ReadLocked, so that
// reading, changing and writing happen under one lock.
constexpr Operand kOperands[] = {{.name = "NAME=VALUE", .repeated = true}};

std::string Describe() {
  return R"(Changes settings by the names that 'talven-cli settings' prints. A text must fit its
field (a2kOutputFolderDisplay is stored shortened when it does not); a number must lie
within its values:
  longFilenames, drawingSelection, includeEntityName, foldersDiffer, purgeMode,
  r14SaveVerb, includeSubfolders 0 or 1; purgeType 0 to 7; copyPasteOutputType 0 to 3;
  outputRelease and zoomMode 0 to 2; purgeRepeat 1 to 99; newReleaseFormat 2000,
  2004, 2007, 2010, 2013 or 2018.
A folder set without its display copy gets the folder shortened to 40 characters as
its display copy, so that the dialogs show the folder the scripts use. When any value
is refused nothing is written. Settings that the dialogs derive on OK (scriptPath,
foldersDiffer) are not derived here.
)";
}

// A name that is not a setting is a slip in the command, as an unknown command is.
std::optional<std::string> Check(const Arguments& args) {
  for (const std::string& arg : args.operands) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string::npos) return "'" + arg + "' is not NAME=VALUE";
    if (!FindField(arg.substr(0, equals)))
      return "there is no setting named " + arg.substr(0, equals);
  }
  return std::nullopt;
}

int Run(Context& context, const Arguments& args) {
  CSave14& record = *context.settings;  // read under the lock, which holds till written
  // A copy, since the loop changes record in place and FollowFolderDisplays needs the values from
  // before.
  const ConfigRecord before = record;
  // Collected and not returned at once, so that one run tells every refused value.
  std::vector<std::string> problems;
  for (const std::string& arg : args.operands) {
    // The first equals sign divides the argument, so a value may hold more of them: scriptName=a=b
    // sets a=b. A name given twice keeps the last accepted value.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const std::string value = arg.substr(equals + 1);
    const FieldInfo* field = FindField(name);
    // Stands before the general text branch, which tests only whether a value fits its field.
    if (field->text == &ConfigRecord::scriptName && value.empty()) {
      problems.push_back(std::string(kEmptyScriptName));
    } else if (field->kind == FieldKind::Text) {
      if (auto problem = CheckFieldFits(*field, value))
        problems.push_back(*problem);
      else
        record.*field->text = value;
    } else if (const auto number = ParseNumber(value); !number) {
      problems.push_back("The value of " + name + " must be a whole number, not '" + value + "'.");
    } else if (auto problem = CheckFieldRange(*field, *number)) {
      // number is declared in the condition above and stays in scope here; it holds a value, as a
      // failed parse was caught there.
      problems.push_back(*problem);
    } else {
      record.*field->number = *number;
    }
  }
  // Accepted values are already in record by now; returning before WriteFile is what keeps them
  // out of the file.
  if (!problems.empty()) {
    for (const std::string& problem : problems) context.err << Failure() << problem << '\n';
    context.err << Failure() << "Nothing was changed.\n";
    return kExitFailure;
  }
  // Done after the loop, so that it sees the final values whichever order a folder and its display
  // copy were given in, and before the write, so that its changes are saved too.
  FollowFolderDisplays(record, before);
  return record.WriteFile() ? kExitSuccess : kExitFailure;
}

}  // namespace

const Command kSetCommand{.name = "set",
                          .summary = "change settings: set NAME=VALUE...",
                          .operands = kOperands,
                          .settings = SettingsUse::ReadLocked,
                          .describe = Describe,
                          .check = Check,
                          .run = Run};

}  // namespace talven::cli
