#include "cli/Cli.h"

#include <algorithm>
#include <optional>

#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/config/Values.h"
#include "core/session/Version.h"

namespace talven::cli {
namespace {

constexpr const Command* kCommands[] = {&kSettingsCommand, &kSetCommand,     &kListCommand,
                                        &kWriteCommand,    &kScriptsCommand, &kShowCommand,
                                        &kRemoveCommand};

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

void PrintMainHelp(std::ostream& out) {
  out << kMainHelp;
  for (const Command* command : kCommands) {
    out << "  " << command->name << std::string(10 - command->name.size(), ' ') << command->summary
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

int UsageError(std::ostream& err, std::string_view problem, std::string_view command) {
  err << "talven-cli: " << problem << "\nTry 'talven-cli " << command
      << (command.empty() ? "" : " ") << "--help'.\n";
  return kExitUsage;
}

std::string Shown(std::string_view text, Backslashes backslashes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' && backslashes == Backslashes::Escaped) {
      shown += "\\\\";
    } else if (IsControlByte(c)) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}

DrawingList ListDrawings(Context& context, const ConfigRecord& record, RenamingPass renaming) {
  DrawingList list = FillDrawingList(record.inputFolder, record.longFilenames, renaming);
  if (list.unreadable) {
    context.err << Shown(UnreadableFolderText("input folder", record.inputFolder)) << '\n';
    return list;
  }
  if (const std::string note = LeftOutNote(list); !note.empty()) context.err << note << '\n';
  if (list.names.empty())
    context.session.prompter.ShowMessage(NoDrawingsMessage(record.inputFolder));
  return list;
}

bool OpenSettings(Context& context) {
  const std::string start = context.home.empty() ? StartFolder(/*fromMenu=*/false) : context.home;
  return EnsureConfiguration(context.session, start) != 0;
}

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
      out << "talven-cli " << kVersion << '\n';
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
                                    [&](const Command* c) { return c->name == args[next]; });
  if (command == std::end(kCommands))
    return UsageError(err, "unknown command '" + args[next] + "'");
  const Args rest = args.subspan(next + 1);
  if (AsksForHelp(rest)) {
    out << (*command)->help();
    return kExitSuccess;
  }

  CliPrompter prompter(out, err);
  Session session{prompter, {}};
  Context context{out, err, prompter, session, home.value_or(std::string())};
  return (*command)->run(context, rest);
}

}  // namespace talven::cli
