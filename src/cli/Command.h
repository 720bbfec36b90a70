// SPDX-License-Identifier: MIT
#pragma once

// What the commands of talven-cli share: its outputs, the prompter and the session
// they run over, and the helpers for their output.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CliPrompter.h"
#include "cli/Output.h"
#include "cli/Text.h"
#include "core/config/ConfigRecord.h"
#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"

namespace talven::cli {

struct Context {
  Output& out;
  Output& err;
  CliPrompter& prompter;
  Session& session;
  std::string home;  // as --home gave it; empty for the current folder
  // The settings as read once before the command runs, for a command that uses them.
  std::optional<CSave14> settings;
};

// An operand of a command, by the name its usage gives it.
struct Operand {
  std::string_view name;
  bool repeated = false;  // NAME...
  bool optional = false;  // [NAME]
};

// An option of a command: a switch, or one that takes the value named.
struct Option {
  std::string_view name;        // with its dashes
  std::string_view value = {};  // empty for a switch
  std::string_view help = {};   // for the list under the usage; empty where the text tells of it
};

// What a command does with TALVEN.CFG before it runs: nothing, a read, or a read under
// the lock held while it runs (for a command that writes the record it read).
enum class SettingsUse { None, Read, ReadLocked };

// The arguments as parsed by a command's declaration.
struct Arguments {
  std::vector<std::string> operands;
  std::vector<std::pair<std::string_view, std::string>> options;  // name, value

  bool Has(std::string_view option) const;
  // The value of an option given once; the first, when given more than once.
  const std::string* Value(std::string_view option) const;
  // Every value of an option that may be given more than once, in order.
  std::vector<std::string> Values(std::string_view option) const;
};

// A command, declared once: its usage, --help and the manual's synopsis are made from it.
struct Command {
  std::string_view name;
  std::string_view summary;  // its line in talven-cli --help
  std::span<const Operand> operands = {};
  std::span<const Option> options = {};
  SettingsUse settings = SettingsUse::None;
  std::string (*describe)();  // the help under the usage line
  // A usage problem the arguments have by themselves, found before any file is touched.
  std::optional<std::string> (*check)(const Arguments&) = nullptr;
  int (*run)(Context&, const Arguments&);
};

// The commands, each in a file of its own.
extern const Command kSettingsCommand;
extern const Command kSetCommand;
extern const Command kListCommand;
extern const Command kWriteCommand;
extern const Command kScriptsCommand;
extern const Command kShowCommand;
extern const Command kRemoveCommand;
extern const Command kCheckCommand;
extern const Command kStatusCommand;
extern const Command kRunCommand;
extern const Command kRunsCommand;

// Every command, in the order of the help.
std::span<const Command* const> Commands();
// The command of that name, or the command's option of that name (with its dashes);
// nothing for none.
const Command* FindCommand(std::string_view name);
const Option* FindOption(const Command& command, std::string_view name);

// "talven-cli write FUNCTION [--overwrite] [--as PATH] [DRAWING...]".
std::string UsageLine(const Command& command);
// What each number setting may hold, as one sentence: "longFilenames, ... and
// includeSubfolders 0 or 1; purgeType 0 to 7; ...". The set help and the manual give it.
std::string ValueRanges();
// Every command's usage line, broken to fit 88 columns: the synopsis that the README and
// the guide give.
std::string Synopsis();
// The same as the tag line of the command in the manual page.
std::string ManualSynopsis(const Command& command);
// The whole of 'talven-cli COMMAND --help'.
std::string CommandHelp(const Command& command);

// Reports a usage error and returns its exit status.
int UsageError(Output& err, std::string_view problem, std::string_view command = {});

// The file a SCRIPT argument names: a path as given, a bare name in the script folder.
std::string ScriptArgument(const ConfigRecord& record, const std::string& script);
// Tells that a script a command reads cannot be read (with --json, as an object with an
// "error" member too), and gives the exit status for it.
int ScriptNotRead(Context& context, const std::string& path, const std::string& reason, bool json);
// The script as the line editor reads it; nothing after the message.
std::optional<ScriptFile> ReadScript(Context& context, const std::string& path);

// Lists the input folder as a selection dialog does, the record's output folders left
// out of its tree, with its messages and each name left out.
DrawingList ListDrawings(Context& context, const ConfigRecord& record, RenamingPass renaming);

}  // namespace talven::cli
