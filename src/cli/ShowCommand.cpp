// talven-cli show: a script's lines, numbered, as the line editor lists them.

#include <cstdio>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"}};

std::string Describe() {
  return R"(Prints the lines of a script as the line editor lists them, numbered from 1. SCRIPT is
a file name in the script folder, or a path.
)";
}

int Run(Context& context, const Arguments& args) {
  const auto script = ReadScript(context, ScriptArgument(*context.settings, args.operands[0]));
  if (!script) return kExitFailure;
  char number[24];
  for (std::size_t i = 0; i < script->lines.size(); ++i) {
    std::snprintf(number, sizeof number, "%4zu  ", i + 1);
    context.out << number << Shown(script->lines[i], Backslashes::Escaped) << '\n';
  }
  return kExitSuccess;
}

}  // namespace

const Command kShowCommand{.name = "show",
                           .summary = "show the numbered lines of a script",
                           .operands = kOperands,
                           .settings = SettingsUse::Read,
                           .describe = Describe,
                           .run = Run};

}  // namespace talven::cli
