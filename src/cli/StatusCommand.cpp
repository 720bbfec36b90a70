// SPDX-License-Identifier: MIT
// talven-cli status SCRIPT: which drawing lines of a script are done, by the files.

#include <string>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/viewer/LineStates.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"}};
constexpr Option kOptions[] = {
    {.name = "--json", .help = "print the states as JSON, for other programs"}};

std::string Describe() {
  return R"(Tells of each line of a script that opens a drawing and saves it whether it is
done, to do or gone, from the files as they are now, as make tells a target up to
date: done when every file the line saves is there, written after the drawing it
opens last changed, and of the format it saves in (a DWG of the release SAVEAS
names, a DXF); to do when one is not; gone when the drawing it opens is no longer
there. A line that saves the drawing over itself is done once the drawing changed
after the script was last written, which is a weaker rule. The two lines of the
two-line form go together. Prints one drawing a line (LINE: state: drawing), then
"N done, N to do, N gone".
SCRIPT is a file name in the script folder (its .SCR may be left out), or a path.
Exit status: 0 when nothing is to do, 1 when something is, 2 when the script could
not be read.
)";
}

int Run(Context& context, const Arguments& args) {
  const std::string path = ScriptArgument(*context.settings, args.operands[0]);
  const bool json = args.Has("--json");
  LineStateCounts counts;
  std::string told;
  std::size_t drawings = 0;
  const auto flush = [&] {
    context.out << told;
    told.clear();
  };
  if (json)
    told += "{\"version\": " + std::to_string(kJsonVersion) + ", \"script\": " + JsonText(path) +
            ", \"drawings\": [";
  const auto tell = [&](const DrawingLine& line) {
    if (line.state == LineState::None) return;
    counts.Count(line.state);
    const std::string number = std::to_string(line.number);
    if (json) {
      told += drawings ? ", {\"line\": " : "{\"line\": ";
      told += number;
      told += ", \"lines\": ";
      told += std::to_string(line.lines);
      told += ", \"state\": \"";
      told += LineStateName(line.state);
      told += "\", \"drawing\": ";
      told += JsonText(line.drawing);
      told += '}';
    } else {
      told += number;
      told += ": ";
      told += LineStateName(line.state);
      told += ": ";
      AppendShown(told, line.drawing);
      told += '\n';
    }
    ++drawings;
    if (told.size() >= (1u << 20)) flush();
  };
  std::string reason;
  if (!ReadLineStates(path, tell, &reason)) {
    return ScriptNotRead(context, path, reason, json);
  }
  if (json) {
    told += "], \"done\": " + std::to_string(counts.done) +
            ", \"toDo\": " + std::to_string(counts.toDo) +
            ", \"gone\": " + std::to_string(counts.gone) + "}\n";
  } else {
    told += LineStateSummary(counts) + "\n";
  }
  flush();
  return counts.toDo == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace

const Command kStatusCommand{.name = "status",
                             .summary = "tell which drawing lines of a script are done",
                             .operands = kOperands,
                             .options = kOptions,
                             .settings = SettingsUse::Read,
                             .describe = Describe,
                             .run = Run};

}  // namespace talven::cli
