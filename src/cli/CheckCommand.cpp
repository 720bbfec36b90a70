// SPDX-License-Identifier: MIT
// talven-cli check SCRIPT: what would stop AutoCAD in a script, before it runs.

#include <optional>
#include <string_view>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/viewer/ScriptCheck.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"}};
constexpr Option kOptions[] = {
    {.name = "--json", .help = "print the problems as JSON, for other programs"}};

std::string Describe() {
  return R"(Checks a script as AutoCAD would meet it, against the files as they are now: a
drawing to open that is missing, unreadable or no drawing; an output that exists
when the line does not answer AutoCAD's replace question, or an answer to a
question that will not come; two lines saving to one file (letter case aside, as
on Windows); an output folder that does not exist; a path longer than 259
characters; a name with a blank outside double quotes, a double quote without its
pair, a control character; an empty line (Enter, which runs the last command
again); a word that starts with a parenthesis (AutoLISP); a purge's entity name with
a blank; a last line without its end. AutoCAD asks whether to replace any file that
exists, the opened drawing's own included, so a save over it needs the answer _Y.
Prints one problem a line (LINE: what: path), the lines of other commands as not
checked, and a summary.
SCRIPT is a file name in the script folder (its .SCR may be left out), or a path.
The script is read as it comes, never held whole.
Exit status: 0 when nothing was found, 1 when a problem was, 2 when the script
could not be read (the reason on standard error; with --json, an object with an
"error" member).
)";
}

// About how many bytes a script line takes, to make room for its lines at once.
constexpr std::size_t kBytesPerLine = 64;

void PrintJson(Context& context, const std::string& path, const ScriptCheck& check) {
  context.out << "{\"version\": " << kJsonVersion << ", \"script\": " << JsonText(path)
              << ", \"lines\": " << check.lines << ", \"drawings\": " << check.drawings
              << ", \"problems\": [";
  for (std::size_t i = 0; i < check.problems.size(); ++i) {
    const ScriptProblem& problem = check.problems[i];
    context.out << (i ? ", " : "") << "{\"line\": " << problem.line
                << ", \"what\": " << JsonText(problem.what)
                << ", \"path\": " << JsonText(problem.path) << "}";
  }
  context.out << "], \"notChecked\": [";
  for (std::size_t i = 0; i < check.notChecked.size(); ++i)
    context.out << (i ? ", " : "") << check.notChecked[i];
  context.out << "]}\n";
}

int Run(Context& context, const Arguments& args) {
  const std::string path = ScriptArgument(*context.settings, args.operands[0]);
  const bool json = args.Has("--json");
  // Printed as found, in text: a script whose every line has a problem keeps none of them.
  // The line's path shows no control character, so it needs no escape.
  std::size_t found = 0;
  std::string told;
  const auto print = [&](ScriptProblem&& problem) {
    told.clear();
    AppendProblemLine(told, problem);
    told += '\n';
    context.out << told;
    ++found;
  };
  // Made at the first piece, once the file's size tells how many lines to make room for.
  std::optional<ScriptChecker> checker;
  std::size_t size = 0;
  const auto start = [&] {
    if (checker) return;
    checker.emplace(CheckScope::Everything, size / kBytesPerLine);
    if (!json) checker->TellAsFound(print);
  };
  std::string reason;
  const bool read = platform::ReadFileInPieces(
      path,
      [&](std::string_view piece) {
        start();
        checker->Feed(piece);
        return true;
      },
      &reason, static_cast<std::size_t>(-1), &size);
  if (!read) {
    return ScriptNotRead(context, path, reason, json);
  }
  start();
  const ScriptCheck check = checker->Finish();
  if (json) {
    PrintJson(context, path, check);
  } else {
    for (const std::size_t line : check.notChecked)
      context.out << line << ": not checked: a command the check does not read\n";
    context.out << CheckSummary(check, found) << '\n';
  }
  return check.problems.empty() && found == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

const Command kCheckCommand{.name = "check",
                            .summary = "find what would stop AutoCAD in a script",
                            .operands = kOperands,
                            .options = kOptions,
                            .settings = SettingsUse::Read,
                            .describe = Describe,
                            .run = Run};

}  // namespace talven::cli
