// SPDX-License-Identifier: MIT
// talven-cli check SCRIPT: what would stop AutoCAD in a script, before it runs.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/viewer/ScriptCheck.h"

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
pair, a control character; a last line without its end. Prints one problem a line
(LINE: what: path), the lines of other commands as not checked, and a summary.
SCRIPT is a file name in the script folder, or a path. Exit status 0 when nothing
was found, 1 when something was.
)";
}

int Run(Context& context, const Arguments& args) {
  const auto script = ReadScript(context, ScriptArgument(*context.settings, args.operands[0]));
  if (!script) return kExitFailure;
  const bool json = args.Has("--json");
  // Printed as found, in text: a script whose every line has a problem keeps none of them.
  std::size_t found = 0;
  const auto print = [&](ScriptProblem&& problem) {
    context.out << Shown(ProblemLine(problem)) << '\n';
    ++found;
  };
  const ScriptCheck check =
      json ? CheckScript(*script) : CheckScript(*script, CheckScope::Everything, print);
  if (json) {
    context.out << "{\"script\": " << JsonString(script->Path())
                << ", \"drawings\": " << check.drawings << ", \"problems\": [";
    for (std::size_t i = 0; i < check.problems.size(); ++i) {
      const ScriptProblem& problem = check.problems[i];
      context.out << (i ? ", " : "") << "{\"line\": " << problem.line
                  << ", \"what\": " << JsonString(problem.what)
                  << ", \"path\": " << JsonString(problem.path) << "}";
    }
    context.out << "], \"notChecked\": [";
    for (std::size_t i = 0; i < check.notChecked.size(); ++i)
      context.out << (i ? ", " : "") << check.notChecked[i];
    context.out << "]}\n";
  } else {
    for (const std::size_t line : check.notChecked)
      context.out << line << ": not checked: a command the check does not read\n";
    context.out << found << " problem(s) in " << script->LineCount() << " line(s), "
                << check.drawings << " drawing(s); " << check.notChecked.size()
                << " line(s) not checked.\n";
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
