#include "cli/Cli.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "cli/CliPrompter.h"
#include "config/Save14.h"
#include "functions/ReleaseOptions.h"
#include "platform/Platform.h"
#include "scripts/FillDrawingList.h"
#include "scripts/OverWrite.h"
#include "scripts/ScriptWriter.h"

namespace talven::cli {
namespace {

using Args = std::span<const std::string>;

struct Context {
  std::ostream& out;
  std::ostream& err;
  CliPrompter& prompter;
  Session& session;
};

struct Command {
  std::string_view name;
  std::string_view summary;
  std::string_view help;
  int (*run)(Context&, Args);
};

constexpr std::string_view kMainHelp =
    R"(Usage: talven-cli [--home DIR] COMMAND [ARGS]

Writes TALVEN's AutoCAD scripts from the command line, with the same settings file
(TALVEN.CFG) and the same script writers as the TALVEN dialogs.

Commands:
)";

constexpr std::string_view kMainHelpEnd = R"(
Options:
  --home DIR   take TALVEN.CFG and every default folder from DIR instead of the
               current folder; the first start in a folder creates TALVEN.CFG and the
               default folders there, as TALVEN does
  --help       show this text; 'talven-cli COMMAND --help' tells about one command
  --version    show the version

Exit status: 0 on success, 1 when the work failed (the reason on stderr),
2 for a usage error.
)";

constexpr std::string_view kSettingsHelp =
    R"(Usage: talven-cli settings

Prints every setting of TALVEN.CFG as name=value, one a line, in the order of the
file: texts as they are (a control character as \xHH), numbers in decimal.
)";

constexpr std::string_view kSetHelp =
    R"(Usage: talven-cli set NAME=VALUE...

Changes settings by the names that 'talven-cli settings' prints. A text must fit its
field (a2kOutputFolderDisplay is stored shortened when it does not); a number must lie
within its values:
  longFilenames, drawingSelection, includeEntityName, foldersDiffer, purgeMode,
  r14SaveVerb 0 or 1; purgeType 0 to 7; copyPasteOutputType 0 to 3;
  outputRelease and zoomMode 0 to 2; purgeRepeat 1 to 99.
When any value is refused nothing is written. Settings that the dialogs derive on OK
(scriptPath, foldersDiffer) are not derived here.
)";

constexpr std::string_view kListHelp =
    R"(Usage: talven-cli list [--no-rename]

Lists the drawings (*.DWG) of the input folder as the selection dialogs do, one a
line, in their sorted order. When longFilenames is 1, drawings whose names hold
blanks are first renamed with underscores in their place (never over an existing
file), as the release selection dialogs do; --no-rename lists without renaming.
)";

constexpr std::string_view kWriteHelp =
    R"(Usage: talven-cli write FUNCTION [--overwrite] [--as PATH] [DRAWING...]

Writes the script of a function as a user does who presses OK in its option dialog
without changing anything, then OK in its selection dialog:
  r14   drawings saved into the release 14 output folder
  r13   drawings saved as release 13 drawings
  r12   drawings saved as release 12 drawings
The settings are stored as that OK stores them (scriptPath from the scripts folder
and script name, foldersDiffer, r14SaveVerb 0 for r14), the output folder must
exist, and the input folder is listed (and renamed) as the selection dialog lists
it. Every listed drawing is written, or exactly the DRAWINGs named.

  --overwrite   replace the script file when it exists already
  --as PATH     write the script to PATH instead (stored as scriptPath, without its
                extension; the script file is that path with .SCR)
)";

int UsageError(std::ostream& err, std::string_view problem, std::string_view command = {}) {
  err << "talven-cli: " << problem << "\nTry 'talven-cli " << command
      << (command.empty() ? "" : " ") << "--help'.\n";
  return kExitUsage;
}

// A text as one line of output: control characters as \xHH.
std::string Shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

int RunSettings(Context& context, Args args) {
  if (!args.empty()) return UsageError(context.err, "settings takes no arguments", "settings");
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  for (const FieldInfo& field : RecordFields()) {
    context.out << field.name << '=';
    if (field.kind == FieldKind::Text)
      context.out << Shown(record.*field.text);
    else
      context.out << record.*field.number;
    context.out << '\n';
  }
  return kExitSuccess;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

int RunSet(Context& context, Args args) {
  if (args.empty()) return UsageError(context.err, "set needs NAME=VALUE", "set");
  for (const std::string& arg : args)
    if (arg.find('=') == std::string::npos)
      return UsageError(context.err, "'" + arg + "' is not NAME=VALUE", "set");

  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  std::vector<std::string> problems;
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const std::string value = arg.substr(equals + 1);
    const FieldInfo* field = FindField(name);
    if (!field) {
      problems.push_back("There is no setting named " + name + ".");
    } else if (field->kind == FieldKind::Text) {
      if (auto problem = CheckFieldFits(*field, value))
        problems.push_back(*problem);
      else
        record.*field->text = value;
    } else if (const auto number = ParseInt(value); !number) {
      problems.push_back("The value of " + name + " must be a whole number, not '" + value + "'.");
    } else if (auto problem = CheckFieldRange(*field, *number)) {
      problems.push_back(*problem);
    } else {
      record.*field->number = *number;
    }
  }
  if (!problems.empty()) {
    for (const std::string& problem : problems) context.err << problem << '\n';
    context.err << "Nothing was changed.\n";
    return kExitFailure;
  }
  return record.WriteFile() ? kExitSuccess : kExitFailure;
}

// Lists the input folder as a selection dialog does, with its messages.
DrawingList ListDrawings(Context& context, const ConfigRecord& record, RenamingPass renaming) {
  DrawingList list = FillDrawingList(record.inputFolder, record.longFilenames, renaming);
  if (list.leftOut > 0) context.err << LeftOutNote(list.leftOut) << '\n';
  if (list.names.empty()) context.session.prompter.ShowMessage(NoDrawingsMessage(record.inputFolder));
  return list;
}

int RunList(Context& context, Args args) {
  RenamingPass renaming = RenamingPass::WhenLongFilenames;
  for (const std::string& arg : args) {
    if (arg != "--no-rename")
      return UsageError(context.err, "unknown argument '" + arg + "'", "list");
    renaming = RenamingPass::Never;
  }
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  for (const std::string& name : ListDrawings(context, record, renaming).names)
    context.out << name << '\n';
  return kExitSuccess;
}

int RunWrite(Context& context, Args args) {
  const ReleaseFunction* function = nullptr;
  bool overwrite = false;
  std::optional<std::string> as;
  std::vector<std::string> named;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--overwrite") {
      overwrite = true;
    } else if (options && arg == "--as") {
      if (i + 1 == args.size() || args[i + 1].empty())
        return UsageError(context.err, "--as needs a path", "write");
      as = args[++i];
    } else if (options && arg.starts_with("-")) {
      return UsageError(context.err, "unknown option '" + arg + "'", "write");
    } else if (!function) {
      function = FindReleaseFunction(arg);
      if (!function)
        return UsageError(context.err, "unknown function '" + arg + "'", "write");
    } else {
      named.push_back(arg);
    }
  }
  if (!function) return UsageError(context.err, "write needs a FUNCTION", "write");
  context.prompter.AllowOverwrite(overwrite);

  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  // Refuse before anything is stored when the script would replace a file.
  const std::string scriptPath = as ? CutExtension(platform::AbsolutePath(*as))
                                    : BuildScriptPath(record.scriptFolder, record.scriptName);
  const std::string scriptFile = scriptPath + std::string(kScriptExtension);
  if (!overwrite && platform::Status(scriptFile) != platform::PathKind::Missing) {
    context.err << ScriptExistsText(scriptFile) << '\n';
    return kExitFailure;
  }

  const ReleaseOptions unchanged = LoadReleaseOptions(record, function->release);
  if (!StoreReleaseOptions(context.session, record, function->release, unchanged))
    return kExitFailure;
  const DrawingList list = ListDrawings(context, record, RenamingPass::WhenLongFilenames);
  std::vector<std::string> selected;
  if (named.empty()) {
    selected = list.names;
  } else {
    const std::set<std::string> wanted(named.begin(), named.end());
    for (const std::string& name : wanted) {
      if (std::find(list.names.begin(), list.names.end(), name) == list.names.end()) {
        context.err << "The drawing " << Shown(name) << " is not among the drawings listed in "
                    << record.inputFolder << ". No script was written.\n";
        return kExitFailure;
      }
    }
    // In list order, as the selection dialog hands them on.
    std::copy_if(list.names.begin(), list.names.end(), std::back_inserter(selected),
                 [&](const std::string& name) { return wanted.contains(name); });
  }
  if (as) {
    // Stored as the save dialog's choice is, after the selection.
    record.scriptPath = scriptPath;
    if (!record.WriteFile()) return kExitFailure;
  }
  return function->writer(context.session, selected) ? kExitSuccess : kExitFailure;
}

constexpr Command kCommands[] = {
    {"settings", "print every setting as name=value", kSettingsHelp, RunSettings},
    {"set", "change settings: set NAME=VALUE...", kSetHelp, RunSet},
    {"list", "list the drawings of the input folder", kListHelp, RunList},
    {"write", "write a script: write r14|r13|r12 [DRAWING...]", kWriteHelp, RunWrite},
};

void PrintMainHelp(std::ostream& out) {
  out << kMainHelp;
  for (const Command& command : kCommands) {
    out << "  " << command.name << std::string(10 - command.name.size(), ' ') << command.summary
        << '\n';
  }
  out << kMainHelpEnd;
}

bool AsksForHelp(Args args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> home;
  std::size_t next = 0;
  for (; next < args.size() && args[next].starts_with("-"); ++next) {
    const std::string& arg = args[next];
    if (arg == "--help" || arg == "-h") {
      PrintMainHelp(out);
      return kExitSuccess;
    }
    if (arg == "--version") {
      out << "talven-cli 1.0.0.1\n";
      return kExitSuccess;
    }
    if (arg == "--home" && next + 1 < args.size()) {
      home = args[++next];
    } else if (arg.starts_with("--home=")) {
      home = arg.substr(7);
    } else if (arg == "--home") {
      return UsageError(err, "--home needs a folder");
    } else {
      return UsageError(err, "unknown option '" + arg + "'");
    }
    if (home->empty()) return UsageError(err, "--home needs a folder");
  }
  if (next == args.size()) return UsageError(err, "no command given");

  const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return c.name == args[next]; });
  if (command == std::end(kCommands))
    return UsageError(err, "unknown command '" + args[next] + "'");
  const Args rest = args.subspan(next + 1);
  if (AsksForHelp(rest)) {
    out << command->help;
    return kExitSuccess;
  }

  CliPrompter prompter(out, err);
  Session session{prompter, {}};
  if (!EnsureConfiguration(session, home.value_or(std::string()))) return kExitFailure;
  Context context{out, err, prompter, session};
  return command->run(context, rest);
}

}  // namespace talven::cli
