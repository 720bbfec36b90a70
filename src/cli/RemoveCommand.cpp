// SPDX-License-Identifier: MIT
// talven-cli remove: a script saved without some of its lines, as the line editor saves it.

#include <algorithm>
#include <charconv>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/scripts/Names.h"
#include "core/scripts/ScriptPath.h"
#include "core/viewer/LineStates.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "SCRIPT"},
                                 {.name = "LINE", .repeated = true, .optional = true}};
constexpr Option kOptions[] = {
    {.name = "--done", .help = "also the lines of the drawings that are done, as 'status' tells"},
    {.name = "--gone", .help = "also the lines of the drawings that are gone, as 'status' tells"},
};

std::string Describe() {
  return R"(Saves a script without the lines numbered (as 'show' numbers them), as the line
editor's Save does with those lines marked, and stores it as the script to view
(scriptPath). SCRIPT is a .SCR file name in the script folder (its .SCR may be
left out), or a path. A line
number that the script does not have writes nothing. With --done or --gone, the
states are read while the script is held for the save, and each drawing removed is
printed (LINE: state: drawing) once it is saved.
)";
}

// The lines of a script, counted piece by piece; nothing when it cannot be read.
std::optional<std::size_t> CountLines(const std::string& path) {
  std::size_t lines = 0;
  ScriptLineSplitter splitter;
  const auto count = [&lines](std::string_view, LineEnd) { ++lines; };
  const bool read = platform::ReadFileInPieces(path, [&](std::string_view piece) {
    splitter.Feed(piece, count);
    return true;
  });
  splitter.Finish(count);
  return read ? std::optional(lines) : std::nullopt;
}

int NoSuchLine(Context& context, std::size_t lines, const std::string& arg) {
  return UsageError(context.err,
                    "the script has lines 1 to " + std::to_string(lines) + ", not '" + arg + "'",
                    "remove");
}

// Exactly the file named: X.scr is not X.SCR where names tell letter case apart.
std::optional<std::string> Check(const Arguments& args) {
  // A name without an extension is the script the dialogs show by that name.
  const std::string& script = args.operands[0];
  const bool bare = script.find_first_of("./\\") == std::string::npos;
  if (!HasExtension(script, kScriptExtension) && !bare)
    return "'" + script + "' is not a .SCR file";
  if (args.operands.size() < 2 && !args.Has("--done") && !args.Has("--gone"))
    return "remove needs LINE..., --done or --gone";
  return std::nullopt;
}

// The drawings a save removed by their states, kept to be told once it is saved.
struct Removed {
  NameList drawings;
  std::vector<std::pair<std::size_t, LineState>> lines;  // the first line of each, its state
  LineStateCounts counts;
};

int Run(Context& context, const Arguments& args) {
  const std::string given = ScriptArgument(*context.settings, args.operands[0]);
  // Told before anything is written.
  std::string reason;
  if (!platform::ReadFileInPieces(
          given, [](std::string_view) { return true; }, &reason, 0)) {
    context.err << Failure() << "The script file " << Shown(given) << " cannot be opened ("
                << reason << ").\n";
    return kExitFailure;
  }
  std::vector<std::size_t> numbers;
  for (const std::string& arg : std::span(args.operands).subspan(1)) {
    std::size_t line = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), line);
    if (error != std::errc() || end != arg.data() + arg.size() || line < 1) {
      const auto lines = CountLines(given);
      if (!lines) return kExitFailure;
      return NoSuchLine(context, *lines, arg);
    }
    numbers.push_back(line);
  }
  // Stored as the choice of a script to view is, before the script is saved: a run that
  // fails here has removed nothing, and one that saved has nothing left to fail.
  if (!UpdateRecord(context.session,
                    [&](ConfigRecord& stored) { stored.scriptPath = CutExtension(given); }))
    return kExitFailure;
  // Read and written piece by piece: a script of any size takes no more memory than that.
  const bool done = args.Has("--done"), gone = args.Has("--gone");
  Removed removed;
  FindLines find;
  if (done || gone) {
    find = [&](std::vector<std::size_t>& more, std::string& why) -> std::optional<std::uint64_t> {
      removed = {};
      const auto take = [&](const DrawingLine& line) {
        if (!(done && line.state == LineState::Done) && !(gone && line.state == LineState::Gone))
          return;
        for (std::size_t i = 0; i < line.lines; ++i) more.push_back(line.number + i);
        removed.drawings.push_back(line.drawing);
        removed.lines.emplace_back(line.number, line.state);
        removed.counts.Count(line.state);
      };
      std::uint64_t fingerprint = 0;
      if (!ReadLineStates(given, take, &why, &fingerprint)) return std::nullopt;
      return fingerprint;
    };
  }
  std::size_t lines = 0;
  const int saved = SaveScriptWithoutLines(context.session, given, numbers, &lines, find);
  if (saved < 0) {
    // The first number given that the script does not have, as it was given.
    const auto beyond = std::find_if(args.operands.begin() + 1, args.operands.end(),
                                     [lines](const std::string& arg) {
                                       std::size_t line = 0;
                                       std::from_chars(arg.data(), arg.data() + arg.size(), line);
                                       return line > lines;
                                     });
    return NoSuchLine(context, lines, *beyond);
  }
  if (saved == 0) return kExitFailure;
  if (done || gone) {
    std::string told;
    for (std::size_t i = 0; i < removed.lines.size(); ++i) {
      told += std::to_string(removed.lines[i].first) + ": ";
      told += LineStateName(removed.lines[i].second);
      told += ": ";
      AppendShown(told, removed.drawings[i]);
      told += '\n';
      if (told.size() >= (1u << 20)) {
        context.out << told;
        told.clear();
      }
    }
    context.out << told << "removed " << removed.counts.done << " done and "
                << removed.counts.gone << " gone drawing(s)\n";
  }
  return kExitSuccess;
}

}  // namespace

const Command kRemoveCommand{.name = "remove",
                             .summary = "save a script without some of its lines",
                             .operands = kOperands,
                             .options = kOptions,
                             .settings = SettingsUse::Read,
                             .describe = Describe,
                             .check = Check,
                             .run = Run};

}  // namespace talven::cli
