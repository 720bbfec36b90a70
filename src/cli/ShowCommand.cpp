// SPDX-License-Identifier: MIT
// talven-cli show: a script's lines, numbered, as the line editor lists them.

#include <charconv>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"}};

std::string Describe() {
  return R"(Prints the lines of a script as the line editor lists them, numbered from 1. SCRIPT is
a file name in the script folder (its .SCR may be left out), or a path.
)";
}

int Run(Context& context, const Arguments& args) {
  // Piece by piece, so that a script of any size takes no more memory than a piece and
  // the lines read so far.
  const std::string path = ScriptArgument(*context.settings, args.operands[0]);
  std::string shown;
  shown.reserve((1u << 20) + 4096);
  std::size_t number = 0;
  const auto show = [&](std::string_view line, LineEnd) {
    // The number right-aligned in four places at least, as printf's "%4zu" does.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, ++number).ptr;
    const auto width = static_cast<std::size_t>(end - digits);
    if (width < 4) shown.append(4 - width, ' ');
    shown.append(digits, width);
    shown += "  ";
    AppendShown(shown, line, Backslashes::Escaped);
    shown += '\n';
    if (shown.size() >= (1u << 20)) {
      context.out << shown;
      shown.clear();
    }
  };
  ScriptLineSplitter splitter;
  std::string reason;
  const bool read = platform::ReadFileInPieces(
      path,
      [&](std::string_view piece) {
        splitter.Feed(piece, show);
        return true;
      },
      &reason);
  if (!read) {
    context.out << shown;
    context.err << Failure() << "The script file " << Shown(path) << " cannot be opened (" << reason
                << ").\n";
    return kExitFailure;
  }
  splitter.Finish(show);
  context.out << shown;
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
