// talven-cli show: a script's lines, numbered, as the line editor lists them.

#include <cstdio>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"

namespace talven::cli {
namespace {

std::string Help() {
  return R"(Usage: talven-cli show SCRIPT

Prints the lines of a script as the line editor lists them, numbered from 1. SCRIPT is
a file name in the script folder, or a path.
)";
}

int Run(Context& context, Args args) {
  if (args.size() != 1) return UsageError(context.err, "show needs one SCRIPT", "show");
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
  const auto script = ReadScript(context, ScriptArgument(record, args[0]));
  if (!script) return kExitFailure;
  char number[24];
  for (std::size_t i = 0; i < script->lines.size(); ++i) {
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    context.out << number << Shown(script->lines[i], Backslashes::Escaped) << '\n';
  }
  return kExitSuccess;
}

}  // namespace

const Command kShowCommand{"show", "show the numbered lines of a script", Help, Run};

}  // namespace talven::cli
