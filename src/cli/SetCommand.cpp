// SPDX-License-Identifier: MIT
// talven-cli set NAME=VALUE...: changes settings, all or none.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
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

// Applies each NAME=VALUE to the record in memory and writes the file only if all of them were
// accepted. Run relies on Check having passed the same arguments: it neither tests for a missing
// equals sign nor for an unknown name. kSetCommand asks for SettingsUse::ReadLocked, so that
// reading, changing and writing happen under one lock.
constexpr Operand kOperands[] = {{.name = "NAME=VALUE", .repeated = true}};

}  // namespace

std::string ValueRanges() {
  // The fields of like values together, in the order the first of them stands.
  struct Group {
    const FieldInfo* first;
    std::vector<std::string_view> names;
  };
  std::vector<Group> groups;
  const auto alike = [](const FieldInfo& a, const FieldInfo& b) {
    return a.minValue == b.minValue && a.maxValue == b.maxValue &&
           std::equal(a.values.begin(), a.values.end(), b.values.begin(), b.values.end());
  };
  for (const FieldInfo& field : RecordFields()) {
    if (field.kind != FieldKind::Number) continue;
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&](const Group& g) { return alike(*g.first, field); });
    if (group == groups.end())
      groups.push_back({&field, {field.name}});
    else
      group->names.push_back(field.name);
  }
  // "a, b and c", or "a, b or c".
  const auto listed = [](const auto& items, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
      text += std::string(i == 0 ? "" : i + 1 == items.size() ? last : ", ") +
              std::string(items[i]);
    return text;
  };
  std::string text;
  for (const Group& group : groups) {
    if (!text.empty()) text += "; ";
    const FieldInfo& field = *group.first;
    std::vector<std::string> values;
    for (const std::int32_t value : field.values) values.push_back(std::to_string(value));
    if (values.empty() && field.maxValue == field.minValue + 1)
      values = {std::to_string(field.minValue), std::to_string(field.maxValue)};
    text += listed(group.names, " and ") + ' ' +
            (values.empty()
                 ? std::to_string(field.minValue) + " to " + std::to_string(field.maxValue)
                 : listed(values, " or "));
  }
  return text + '.';
}

namespace {

std::string Describe() {
  // The values, in lines of the help's width under two blanks.
  std::string values, line = " ";
  const std::string ranges = ValueRanges();
  for (std::size_t at = 0; at < ranges.size();) {
    const std::size_t end = std::min(ranges.find(' ', at), ranges.size());
    if (line.size() + 1 + (end - at) > 86) values += std::exchange(line, " ") + '\n';
    line += ' ' + ranges.substr(at, end - at);
    at = end + 1;
  }
  values += line + '\n';
  return R"(Changes settings by the names that 'talven-cli settings' prints. A text must fit its
field (a2kOutputFolderDisplay is stored shortened when it does not); a number must lie
within its values:
)" + values + R"(A folder set without its display copy gets the folder shortened to 40 characters as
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
