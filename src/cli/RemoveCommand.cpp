// talven-cli remove: a script saved without some of its lines, as the line editor saves it.

#include <charconv>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/ScriptPath.h"
#include "core/viewer/ScriptLines.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"}, {.name = "LINE", .repeated = true}};

std::string Describe() {
  return R"(Saves a script without the lines numbered (as 'show' numbers them), as the line
editor's Save does with those lines marked, and stores it as the script to view
(scriptPath). SCRIPT is a .SCR file name in the script folder, or a path. A line
number that the script does not have writes nothing.
)";
}

// Exactly the file named: X.scr is not X.SCR where names tell letter case apart.
std::optional<std::string> Check(const Arguments& args) {
  if (HasExtension(args.operands[0], kScriptExtension)) return std::nullopt;
  return "'" + args.operands[0] + "' is not a .SCR file";
}

int Run(Context& context, const Arguments& args) {
  const std::string given = ScriptArgument(*context.settings, args.operands[0]);
  const auto script = ReadScript(context, given);
  if (!script) return kExitFailure;

  std::vector<bool> marked(script->lines.size(), false);
  for (const std::string& arg : std::span(args.operands).subspan(1)) {
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), line);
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
  return SaveScriptWithoutMarked(context.session, *script, marked) ? kExitSuccess : kExitFailure;
}

}  // namespace

const Command kRemoveCommand{.name = "remove",
                             .summary = "save a script without some of its lines",
                             .operands = kOperands,
                             .settings = SettingsUse::Read,
                             .describe = Describe,
                             .check = Check,
                             .run = Run};

}  // namespace talven::cli
