// SPDX-License-Identifier: MIT
// talven-cli set NAME=VALUE...: changes settings, all or none.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/config/Values.h"
#include "core/scripts/ScriptWriter.h"
#include "core/scripts/Writers.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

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
A value is taken as 'settings' prints it: \\ stands for one backslash and \xHH for a
control character; a backslash before anything else is kept. A folder is stored as
the full path it names from the current folder. What a script could not hold is
refused here, with the reason the writers give: a folder with a double quote, an
entity name with a blank or starting with a parenthesis.
)";
}

// A value as 'settings' prints it, back to its bytes: \\ for one backslash, \xHH for a
// control character. A backslash before anything else is kept, so that a Windows path
// typed as it is (C:\DWG) stays as typed.
std::string Unescaped(std::string_view value) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(value.size());
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] == '\\' && at + 1 < value.size() && value[at + 1] == '\\') {
      bytes += '\\';
      ++at;
      continue;
    }
    if (value[at] == '\\' && at + 3 < value.size() && value[at + 1] == 'x' &&
        hex(value[at + 2]) >= 0 && hex(value[at + 3]) >= 0) {
      const char byte = static_cast<char>(hex(value[at + 2]) * 16 + hex(value[at + 3]));
      if (IsControlByte(byte)) {
        bytes += byte;
        at += 3;
        continue;
      }
    }
    bytes += value[at];
  }
  return bytes;
}

bool IsFolderField(TextField text) {
  const auto pairs = FolderPairs();
  return std::any_of(pairs.begin(), pairs.end(),
                     [text](const FolderPair& pair) { return pair.path == text; });
}

// What the writers would refuse in a text, told when it is set rather than at the write.
std::optional<std::string> ScriptWordProblem(const FieldInfo& field, const std::string& value) {
  if (value.empty()) return std::nullopt;
  if (IsFolderField(field.text)) {
    if (auto problem = FolderWordProblem(field.name, value)) return problem;
  }
  if (field.text == &ConfigRecord::entityName) return EntityNameProblem(value);
  return std::nullopt;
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
  const ConfigRecord before = record;
  std::vector<std::string> problems;
  for (const std::string& arg : args.operands) {
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const FieldInfo* field = FindField(name);
    std::string value = Unescaped(std::string_view(arg).substr(equals + 1));
    // Stored as the full path it names now: AutoCAD and the listing each start elsewhere.
    if (field->kind == FieldKind::Text && IsFolderField(field->text) && !value.empty() &&
        !platform::IsAbsolutePath(value))
      value = platform::AbsolutePath(value);
    if (field->text == &ConfigRecord::scriptName && value.empty()) {
      problems.push_back(std::string(kEmptyScriptName));
    } else if (field->kind == FieldKind::Text) {
      if (auto problem = CheckFieldFits(*field, value))
        problems.push_back(*problem);
      else if (auto refused = ScriptWordProblem(*field, value))
        problems.push_back(*refused);
      else
        record.*field->text = value;
    } else if (const auto number = ParseNumber(value); !number) {
      problems.push_back("The value of " + name + " must be a whole number, not '" + value + "'.");
    } else if (auto problem = CheckFieldRange(*field, *number)) {
      problems.push_back(*problem);
    } else {
      record.*field->number = *number;
    }
  }
  if (!problems.empty()) {
    for (const std::string& problem : problems) context.err << Failure() << problem << '\n';
    context.err << Failure() << "Nothing was changed.\n";
    // A value that can never be right is a usage error, as an unknown name is.
    return kExitUsage;
  }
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
