// SPDX-License-Identifier: MIT
#include "cli/Cli.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

#include "cli/Command.h"
#include "cli/Completion.h"
#include "core/config/Save14.h"
#include "core/config/Values.h"
#include "core/scripts/ScriptWriter.h"
#include "core/session/Version.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr const Command* kCommands[] = {&kSettingsCommand, &kSetCommand,     &kListCommand,
                                        &kWriteCommand,    &kScriptsCommand, &kShowCommand,
                                        &kRemoveCommand,   &kCheckCommand,   &kStatusCommand,
                                        &kRunCommand,      &kRunsCommand};

constexpr std::string_view kMainHelp =
    R"(Usage: talven-cli [-q] [--home DIR] [--wait SECONDS] COMMAND [ARGS]

Writes TALVEN's AutoCAD scripts from the command line, with the same settings file
(TALVEN.CFG) and the same script writers as the TALVEN dialogs.

Commands:
)";

constexpr std::string_view kMainHelpEnd = R"(
Options:
  --home DIR   take TALVEN.CFG and every default folder from DIR instead of the
               current folder; the first start in a folder creates TALVEN.CFG and the
               default folders there, as TALVEN does
  -q, --quiet  leave out the "Created [ ... ] file" line of the commands that write
  --wait SECONDS
               wait no longer than that for another run that holds TALVEN.CFG or
               the script (exit status 1 when the wait ends); without it, as long
               as that run takes, told on standard error after a second
  --help       show this text; 'talven-cli COMMAND --help' tells about one command
  --version    show the version
--home, --quiet and --wait may also follow the command, up to a '--'; a '--' before
the command ends the options.

Exit status: 0 on success, 1 when the work failed (the reason on stderr),
2 for a usage error (a value that can never be right included).
)";

void PrintMainHelp(Output& out) {
  out << kMainHelp;
  for (const Command* command : kCommands) {
    out << "  " << command->name << std::string(10 - command->name.size(), ' ') << command->summary
        << '\n';
  }
  out << kMainHelpEnd;
}

bool AsksForHelp(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// The usage's words, each marked as the manual marks it: the command and options bold,
// what the user gives in italics, the brackets and dots plain.
enum class Mark { Bold, Italic, Plain };
using Words = std::vector<std::pair<Mark, std::string>>;

Words UsageWords(const Command& command) {
  Words words{{Mark::Bold, std::string(command.name)}};
  const auto operand = [&](const Operand& o) {
    if (o.optional) words.emplace_back(Mark::Plain, "[");
    words.emplace_back(Mark::Italic, std::string(o.name));
    if (o.repeated) words.emplace_back(Mark::Plain, "...");
    if (o.optional) words.emplace_back(Mark::Plain, "]");
  };
  // What must be given first, then the options, then what may be given.
  for (const Operand& o : command.operands)
    if (!o.optional) operand(o);
  for (const Option& option : command.options) {
    words.emplace_back(Mark::Plain, "[");
    words.emplace_back(Mark::Bold, std::string(option.name));
    if (!option.value.empty()) words.emplace_back(Mark::Italic, " " + std::string(option.value));
    words.emplace_back(Mark::Plain, "]");
  }
  for (const Operand& o : command.operands)
    if (o.optional) operand(o);
  return words;
}

// Whether a word follows the one before without a blank: the dots, a closing bracket,
// and whatever follows an opening one.
bool Joins(const Words& words, std::size_t i) {
  return i > 0 && (words[i].second == "..." || words[i].second == "]" ||
                   words[i - 1].second == "[" || words[i].second.starts_with(' '));
}

std::string OperandsText(const Command& command) {
  std::string text;
  for (const Operand& o : command.operands) {
    if (o.optional) continue;
    if (!text.empty()) text += ' ';
    text += std::string(o.name) + (o.repeated ? "..." : "");
  }
  return text;
}

// The operands and options as the command declares them, or the usage problem.
std::variant<Arguments, std::string> Parse(const Command& command,
                                           std::span<const std::string> args) {
  Arguments parsed;
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (operandsOnly || arg == "-" || !arg.starts_with('-')) {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = FindOption(command, name);
    if (!option) return "unknown option '" + arg + "'";
    if (option->value.empty()) {
      if (equals != std::string::npos) return std::string(option->name) + " takes no value";
      parsed.options.emplace_back(option->name, std::string());
      continue;
    }
    std::string value;
    if (equals != std::string::npos)
      value = arg.substr(equals + 1);
    else if (i + 1 < args.size())
      value = args[++i];
    if (value.empty()) return std::string(option->name) + " needs " + std::string(option->value);
    parsed.options.emplace_back(option->name, std::move(value));
  }

  const std::size_t needed = std::count_if(command.operands.begin(), command.operands.end(),
                                           [](const Operand& o) { return !o.optional; });
  const bool unbounded = std::any_of(command.operands.begin(), command.operands.end(),
                                     [](const Operand& o) { return o.repeated; });
  if (parsed.operands.size() < needed)
    return std::string(command.name) + " needs " + OperandsText(command);
  if (!unbounded && parsed.operands.size() > command.operands.size()) {
    if (command.operands.empty()) return std::string(command.name) + " takes no arguments";
    return "unexpected argument '" + parsed.operands[command.operands.size()] + "'";
  }
  return parsed;
}

// Opens TALVEN.CFG in the home folder, creating it and the default folders on the first
// start there. Called once the arguments are known to be right, so that a usage error
// leaves every folder as it was.
bool OpenSettings(Context& context) {
  const std::string start = context.home.empty() ? StartFolder(/*fromMenu=*/false) : context.home;
  return EnsureConfiguration(context.session, start) != 0;
}

}  // namespace

bool Arguments::Has(std::string_view option) const { return Value(option) != nullptr; }

const std::string* Arguments::Value(std::string_view option) const {
  for (const auto& [name, value] : options)
    if (name == option) return &value;
  return nullptr;
}

std::vector<std::string> Arguments::Values(std::string_view option) const {
  std::vector<std::string> values;
  for (const auto& [name, value] : options)
    if (name == option) values.push_back(value);
  return values;
}

std::span<const Command* const> Commands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  for (const Command* command : kCommands)
    if (command->name == name) return command;
  return nullptr;
}

const Option* FindOption(const Command& command, std::string_view name) {
  for (const Option& option : command.options)
    if (option.name == name) return &option;
  return nullptr;
}

std::string UsageLine(const Command& command) {
  std::string line = "talven-cli";
  const Words words = UsageWords(command);
  for (std::size_t i = 0; i < words.size(); ++i)
    line += (Joins(words, i) ? "" : " ") + words[i].second;
  return line;
}

std::string Synopsis() {
  constexpr std::size_t kWidth = 88;
  std::string text = "talven-cli [-q] [--home DIR] [--wait SECONDS] COMMAND [ARGS]\n";
  for (const Command* command : kCommands) {
    // Broken only between the usage's groups ("[--as PATH]" stays whole), under the
    // command's name.
    const Words words = UsageWords(*command);
    std::string line = "talven-cli", group;
    const auto put = [&] {
      if (line.size() + 1 + group.size() > kWidth) {
        text += line + '\n';
        line = std::string(11 + command->name.size(), ' ') + group;
      } else {
        line += ' ' + group;
      }
      group.clear();
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0 && !Joins(words, i)) put();
      group += words[i].second;
    }
    put();
    text += line + '\n';
  }
  return text;
}

std::string ManualSynopsis(const Command& command) {
  const auto troff = [](std::string_view text) {
    std::string escaped;
    for (const char c : text) escaped += c == '-' ? "\\-" : std::string(1, c);
    return escaped;
  };
  std::string line;
  const Words words = UsageWords(command);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto& [mark, text] = words[i];
    if (i > 0 && !Joins(words, i)) line += ' ';
    const std::size_t blank = text.starts_with(' ') ? 1 : 0;
    line += text.substr(0, blank);
    if (mark == Mark::Plain)
      line += troff(text);
    else
      line += (mark == Mark::Bold ? "\\fB" : "\\fI") + troff(text.substr(blank)) + "\\fR";
  }
  return line;
}

std::string CommandHelp(const Command& command) {
  std::string help = "Usage: " + UsageLine(command) + "\n\n" + command.describe();
  const auto shown = [](const Option& option) {
    return std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
  };
  // The texts in one column, two blanks at least after the longest option.
  std::size_t column = 16;
  for (const Option& option : command.options)
    if (!option.help.empty()) column = std::max(column, shown(option).size() + 4);
  bool listed = false;
  for (const Option& option : command.options) {
    if (option.help.empty()) continue;
    if (!listed) help += '\n';
    listed = true;
    const std::string name = shown(option);
    help += "  " + name + std::string(column - 2 - name.size(), ' ');
    for (const char c : option.help)
      help += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    help += '\n';
  }
  return help;
}

int UsageError(Output& err, std::string_view problem, std::string_view command) {
  err << "talven-cli: " << problem << "\nTry 'talven-cli " << command
      << (command.empty() ? "" : " ") << "--help'.\n";
  return kExitUsage;
}

DrawingList ListDrawings(Context& context, const ConfigRecord& record, RenamingPass renaming) {
  // A relative folder would be listed from here and opened by AutoCAD from its own folder.
  if (!record.inputFolder.empty() && !platform::IsAbsolutePath(record.inputFolder)) {
    context.err << Failure() << Shown(*FolderWordProblem("inputFolder", record.inputFolder))
                << '\n';
    DrawingList none;
    none.unreadable = true;
    return none;
  }
  DrawingList list = FillDrawingList(record.inputFolder, record.longFilenames, renaming,
                                     record.includeSubfolders == 1, OutputFolders(record));
  if (list.unreadable) {
    context.err << Failure() << Shown(UnreadableFolderText("input folder", record.inputFolder))
                << '\n';
    return list;
  }
  if (const std::string note = LeftOutNote(list); !note.empty()) {
    context.err << Failure() << note << '\n';
    // Each by name, a tab before why: the path's own control characters are escaped.
    for (const LeftOut& item : LeftOutItems(list))
      context.err << Failure() << "left out: " << Shown(item.path) << '\t' << item.why << '\n';
  }
  if (list.names.IsEmpty())
    context.session.prompter.ShowMessage(NoDrawingsMessage(record.inputFolder));
  return list;
}

int RunCli(std::span<const std::string> args, Output& out, Output& err) {
  // Before anything else, so that the shell's question touches no file.
  if (!args.empty() && args[0] == kCompleteCommand) return RunComplete(args.subspan(1), out);
  std::optional<std::string> home;
  std::optional<std::chrono::seconds> wait;
  bool quiet = false;
  // An option of the program's own at `at`, taken with its value: nothing when it is none,
  // else 0, or the exit status of a usage error.
  const auto takeGlobal = [&](std::span<const std::string> list,
                              std::size_t& at) -> std::optional<int> {
    const std::string& arg = list[at];
    if (arg == "--quiet" || arg == "-q") {
      quiet = true;
      return 0;
    }
    if (arg == "--wait" || arg.starts_with("--wait=")) {
      const bool joined = arg.starts_with("--wait=");
      if (!joined && at + 1 == list.size()) return UsageError(err, "--wait needs SECONDS");
      const std::string value = joined ? arg.substr(7) : list[++at];
      const auto seconds = ParseNumber(value);
      if (!seconds || *seconds < 0)
        return UsageError(err, "--wait takes a whole number of seconds, not '" + value + "'");
      wait = std::chrono::seconds(*seconds);
      return 0;
    }
    if (arg == "--home" && at + 1 < list.size()) {
      home = list[++at];
    } else if (arg.starts_with("--home=")) {
      home = arg.substr(7);
    } else if (arg == "--home") {
      return UsageError(err, "--home needs a folder");
    } else {
      return std::nullopt;
    }
    if (home->empty()) return UsageError(err, "--home needs a folder");
    return 0;
  };

  std::size_t next = 0;
  for (; next < args.size() && args[next].starts_with("-"); ++next) {
    const std::string& arg = args[next];
    if (arg == "--") {  // the command follows, whatever its name
      ++next;
      break;
    }
    if (arg == "--help" || arg == "-h") {
      PrintMainHelp(out);
      return kExitSuccess;
    }
    if (arg == "--version") {
      out << "talven-cli " << kVersion << '\n';
      return kExitSuccess;
    }
    const auto taken = takeGlobal(args, next);
    if (!taken) return UsageError(err, "unknown option '" + arg + "'");
    if (*taken != 0) return *taken;
  }
  if (next == args.size()) return UsageError(err, "no command given");

  const Command* found = FindCommand(args[next]);
  if (!found) return UsageError(err, "unknown command '" + args[next] + "'");
  const Command& command = *found;
  // The program's own options may follow the command too, up to a "--" (after which every
  // argument is the command's).
  std::vector<std::string> rest;
  const auto after = args.subspan(next + 1);
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (after[at] == "--") {
      rest.insert(rest.end(), after.begin() + static_cast<std::ptrdiff_t>(at), after.end());
      break;
    }
    const auto taken = takeGlobal(after, at);
    if (!taken) {
      rest.push_back(after[at]);
    } else if (*taken != 0) {
      return *taken;
    }
  }
  if (AsksForHelp(rest)) {
    out << CommandHelp(command);
    return kExitSuccess;
  }
  auto parsed = Parse(command, rest);
  if (const auto* problem = std::get_if<std::string>(&parsed))
    return UsageError(err, *problem, command.name);
  const Arguments& arguments = std::get<Arguments>(parsed);
  if (command.check) {
    if (const auto problem = command.check(arguments))
      return UsageError(err, *problem, command.name);
  }

  CliPrompter prompter(out, err);
  prompter.SetQuiet(quiet);
  prompter.SetWaitLimit(wait);
  Session session{prompter, {}};
  Context context{out, err, prompter, session, home.value_or(std::string()), std::nullopt};
  if (command.settings == SettingsUse::None) return command.run(context, arguments);
  if (!OpenSettings(context)) return kExitFailure;
  std::optional<CConfigLock> lock;
  if (command.settings == SettingsUse::ReadLocked) {
    lock.emplace(context.session);
    if (lock->GaveUp()) return kExitFailure;
  }
  context.settings.emplace(context.session);
  if (!context.settings->ReadFile()) return kExitFailure;
  return command.run(context, arguments);
}

}  // namespace talven::cli
