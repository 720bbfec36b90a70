// talven-cli scripts, show and remove: the script viewer from the command line.

#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/OverWrite.h"
#include "core/scripts/ScriptWriter.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

// Holds the help texts and the run functions of three commands that work on script files. Each run
// function checks its argument count, calls OpenSettings, reads a CSave14 built on
// context.session, and only then looks at the scripts; a step that fails ends the run. RunShow and
// RunRemove both go through ScriptArgument and ReadLines, so a number printed by the one means the
// same line to the other as long as the script is unchanged. RunRemove then stores scriptPath and
// saves the script.
std::string ScriptsHelp() {
  return R"(Usage: talven-cli scripts

Lists the scripts of the script folder as the viewer lists them: the ordinary files
named *.SCR (any letter case) that you may write and that are not hidden, sorted.
)";
}

std::string ShowHelp() {
  return R"(Usage: talven-cli show SCRIPT

Prints the lines of a script as the line editor lists them, numbered from 1. SCRIPT is
a file name in the script folder, or a path.
)";
}

std::string RemoveHelp() {
  return R"(Usage: talven-cli remove SCRIPT LINE...

Saves a script without the lines numbered (as 'show' numbers them), as the line
editor's Save does with those lines marked, and stores it as the script to view
(scriptPath). SCRIPT is a .SCR file name in the script folder, or a path. A line
number that the script does not have writes nothing.
)";
}

// The file a SCRIPT argument names: a path as given, a bare name in the script folder.
std::string ScriptArgument(const ConfigRecord& record, const std::string& script) {
  // Either separator makes the argument a path, also where kSeparator is not a slash. So ./A.SCR
  // goes to AbsolutePath, while A.SCR is looked for in scriptFolder.
  if (script.find(platform::kSeparator) != std::string::npos || script.find('/') != std::string::npos)
    return platform::AbsolutePath(script);
  return BuildScriptPath(record.scriptFolder, script);
}

// The script as the line editor reads it; nothing after the message.
std::optional<ScriptFile> ReadLines(Context& context, const std::string& path) {
  std::string reason;
  const auto text = platform::ReadWholeFile(path, &reason);
  // This tests the optional, not the text in it: a script read as an empty string still goes on to
  // ParseScriptFile.
  if (!text) {
    context.err << "The script file " << Shown(path) << " cannot be opened (" << reason << ").\n";
    return std::nullopt;
  }
  return ParseScriptFile(path, *text);
}

int RunScripts(Context& context, Args args) {
  if (!args.empty()) return UsageError(context.err, "scripts takes no arguments", "scripts");
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  // Tested apart from the listing, so that a missing folder and one that cannot be listed get
  // different messages.
  if (platform::Status(record.scriptFolder) != platform::PathKind::Folder) {
    context.err << "The script folder " << Shown(record.scriptFolder) << " does not exist.\n";
    return kExitFailure;
  }
  const auto names = ListScripts(record.scriptFolder);
  // No value means that the folder could not be listed; an empty list means that it holds no
  // scripts to show, which is no failure.
  if (!names) {
    context.err << UnreadableFolderText("script folder", record.scriptFolder) << '\n';
    return kExitFailure;
  }
  for (const std::string& name : *names) context.out << Shown(name) << '\n';
  // The notice goes through the prompter and not to context.out, where a program reading the names
  // would take it for one.
  if (names->empty()) context.session.prompter.ShowMessage(NoScriptsMessage(record.scriptFolder));
  return kExitSuccess;
}

int RunShow(Context& context, Args args) {
  if (args.size() != 1) return UsageError(context.err, "show needs one SCRIPT", "show");
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  // ReadLines has already told the reason when it returns nothing, so only the exit code is left
  // to give.
  const auto script = ReadLines(context, ScriptArgument(record, args[0]));
  if (!script) return kExitFailure;
  char number[24];
  for (std::size_t i = 0; i < script->lines.size(); ++i) {
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    context.out << number << Shown(script->lines[i], Backslashes::Escaped) << '\n';
  }
  return kExitSuccess;
}

int RunRemove(Context& context, Args args) {
  if (args.size() < 2) return UsageError(context.err, "remove needs a SCRIPT and LINEs", "remove");
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  // Exactly the file named: X.scr is not X.SCR where names tell letter case apart.
  const std::string given = ScriptArgument(record, args[0]);
  // The resolved path is tested, but the message quotes the argument as it was typed. This comes
  // before the script is read or any setting is stored.
  if (!HasExtension(given, kScriptExtension))
    return UsageError(context.err, "'" + args[0] + "' is not a .SCR file", "remove");
  const auto script = ReadLines(context, given);
  if (!script) return kExitFailure;

  // One flag for each line, so the order of the LINE arguments does not matter and a number given
  // twice marks its line once.
  std::vector<bool> marked(script->lines.size(), false);
  for (const std::string& arg : args.subspan(1)) {
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), line);
    // from_chars stops at the first character that is no digit without calling it an error, so the
    // test of end is what refuses 12x. An empty argument, a minus sign or a number too large gives
    // an error. The bounds protect the index below: with three lines, 3 sets marked[2], while 0
    // and 4 are refused.
    if (error != std::errc() || end != arg.data() + arg.size() || line < 1 ||
        line > script->lines.size())
      return UsageError(context.err,
                        "the script has lines 1 to " + std::to_string(script->lines.size()) +
                            ", not '" + arg + "'",
                        "remove");
    marked[line - 1] = true;
  }
  // Stored as the choice of a script to view is; the file written is the one read.
  if (!UpdateRecord(context.session,
                    [&](ConfigRecord& stored) { stored.scriptPath = CutExtension(given); }))
    return kExitFailure;
  // Reached only when all the numbers were accepted and scriptPath was stored.
  return SaveScriptWithoutMarked(context.session, *script, marked) ? kExitSuccess : kExitFailure;
}

}  // namespace

// These initialisers go by position: name, summary, help function, run function. They must keep
// the order of Command's members.
const Command kScriptsCommand{"scripts", "list the scripts of the script folder", ScriptsHelp,
                              RunScripts};
const Command kShowCommand{"show", "show the numbered lines of a script", ShowHelp, RunShow};
const Command kRemoveCommand{"remove", "save a script without some of its lines", RemoveHelp,
                             RunRemove};

}  // namespace talven::cli
