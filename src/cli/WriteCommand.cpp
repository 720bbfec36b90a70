// SPDX-License-Identifier: MIT
// talven-cli write FUNCTION: what OK in a function's option dialog and then OK in its
// selection dialog do, for any function of the rows.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/DrawingRelease.h"
#include "core/scripts/FingerprintMap.h"
#include "core/scripts/OverWrite.h"
#include "core/scripts/Writers.h"
#include "core/viewer/LineStates.h"
#include "core/viewer/ScriptCheck.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Operand kOperands[] = {{.name = "FUNCTION"},
                                 {.name = "DRAWING", .repeated = true, .optional = true}};
constexpr Option kOptions[] = {
    {.name = "--overwrite", .help = "replace the script file when it exists already"},
    {.name = "--as",
     .value = "PATH",
     .help = "write the script to PATH instead (stored as scriptPath, without its\n"
             "extension; the script file is that path with .SCR)"},
    {.name = "--recursive",
     .help = "list the drawings of the input folder's subfolders too, for this run\n"
             "(as includeSubfolders=1 does)"},
    {.name = "--match",
     .value = "PATTERN",
     .help = "write the listed drawings whose names (as 'list' prints them) match\n"
             "PATTERN: * for any characters, ? for one, either letter case; may be\n"
             "given more than once"},
    {.name = "--from",
     .value = "FILE",
     .help = "write the drawings named in FILE, one a line (- for standard input),\n"
             "as DRAWINGs named on the command line are"},
    {.name = "-0", .help = "with --from: the names end in NUL bytes, as find -print0 gives them"},
    {.name = "--check",
     .help = "check the script before it is written, as 'check' does, and print on\n"
             "standard error all that would stop AutoCAD, not only what concerns the\n"
             "outputs; it is written all the same"},
    {.name = "--strict", .help = "write nothing when a problem is told"},
    {.name = "--skip-unreadable",
     .help = "write the drawings of the folders that can be read when some subfolders\n"
             "cannot (else nothing is written)"},
    {.name = "--newer-only",
     .help = "of those, write only the drawings of a release newer than the one the\n"
             "function saves in (a conversion's re-run converts what is left)"},
    {.name = "--skip-done",
     .help = "of those, leave out the drawings whose lines would be done, as 'status'\n"
             "tells (a nightly run converts only new and changed drawings)"},
};

std::string Describe() {
  std::string help =
      "Writes the script of a function as a user does who presses OK in its option dialog\n"
      "without changing anything, then OK in its selection dialog:\n";
  for (const ScriptFunction& function : ScriptFunctions()) {
    help += "  " + std::string(function.key) +
            std::string(function.key.size() < 11 ? 11 - function.key.size() : 1, ' ') +
            std::string(function.summary) + "\n";
  }
  help += R"(The settings are stored as that OK stores them (scriptPath from the scripts folder
and script name, and foldersDiffer and r14SaveVerb where the function sets them),
the output folder is tested where the dialog tests it, and the input folder is
listed (and renamed) as the selection dialog lists it. Every listed drawing is
written, or, when a list is given, exactly those named (as DRAWINGs or in --from's
FILE, a leading ./ aside) and those that match a --match PATTERN: a list that names
none writes no script, and a name that is not listed writes nothing. Output folders
inside the input folder's tree are not listed, and each name left out is told on
standard error.
)";
  return help;
}

// A name as the listing spells it: without the "./" that find puts before it, and on
// Windows with its separators as the listing's.
std::string_view AsListed(std::string& name) {
  if constexpr (platform::kSeparator == '\\') std::replace(name.begin(), name.end(), '/', '\\');
  std::string_view rest = name;
  while (rest.size() > 2 && rest[0] == '.' && rest[1] == platform::kSeparator)
    rest.remove_prefix(2);
  return rest;
}

// The key a name is looked up by: its bytes, letter case aside where the system's names
// fold it, as the listing compares them.
std::string_view LookupKey(std::string_view name, std::string& buffer) {
  if constexpr (!platform::kNamesFoldCase) return name;
  buffer.assign(name);
  FoldLetters(buffer);
  return buffer;
}

// Which of the listed drawings are named, by their place in the list; nothing after the
// messages when some are not listed, each named. A drawing the listing has just renamed
// may be named by its name before.
std::optional<std::vector<bool>> Named(Context& context, const ConfigRecord& record,
                                       const DrawingList& list, std::vector<std::string>& named) {
  // The listed names by their fingerprints, each at its place in the list: no node a
  // name. Should two of them share a fingerprint, the names are looked up by their keys.
  std::string buffer;
  FingerprintMap fingerprints;
  fingerprints.Reserve(list.names.size());
  bool distinct = true;
  for (const std::string_view name : list.names)
    distinct = fingerprints.TryEmplace(TextHash(LookupKey(name, buffer))).second && distinct;
  std::unordered_map<std::string, std::size_t> places;
  if (!distinct) {
    for (std::size_t i = 0; i < list.names.size(); ++i)
      places.emplace(LookupKey(list.names[i], buffer), i);
  }
  const auto placeOf = [&](std::string_view name) -> std::optional<std::size_t> {
    const std::string_view key = LookupKey(name, buffer);
    if (!distinct) {
      const auto found = places.find(std::string(key));
      return found == places.end() ? std::nullopt : std::optional(found->second);
    }
    const auto place = fingerprints.Find(TextHash(key));
    const bool same = place && (platform::kNamesFoldCase ? SameLetters(list.names[*place], name)
                                                         : list.names[*place] == name);
    return same ? place : std::nullopt;
  };
  std::unordered_map<std::string, std::string_view> renamed;
  for (const auto& [before, after] : list.renamed)
    renamed.emplace(LookupKey(before, buffer), after);
  std::vector<bool> wanted(list.names.size(), false);
  std::size_t missing = 0;
  for (std::string& given : named) {
    const std::string_view name = AsListed(given);
    auto place = placeOf(name);
    if (!place) {
      const auto now = renamed.find(std::string(LookupKey(name, buffer)));
      if (now != renamed.end()) place = placeOf(now->second);
    }
    if (!place) {
      context.err << Failure() << "The drawing " << Shown(name)
                  << " is not among the drawings listed in " << Shown(record.inputFolder) << ".\n";
      ++missing;
      continue;
    }
    wanted[*place] = true;
  }
  if (missing > 0) {
    context.err << Failure() << missing
                << " drawing(s) named are not listed. No script was written.\n";
    return std::nullopt;
  }
  return wanted;
}

// All of the standard input, or nothing and the reason it could not be read.
std::optional<std::string> ReadStandardInput(std::string* reason) {
  std::string text;
  char piece[1 << 16];
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, stdin)) > 0;)
    text.append(piece, got);
  if (std::ferror(stdin)) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  return text;
}

// The names of a --from file: one a line (a CR before the line end dropped, as a file
// from Windows has it) or each ended by a NUL; empty entries are no names.
std::optional<std::vector<std::string>> NamesFrom(Context& context, const std::string& path,
                                                  bool nulEnded) {
  std::string reason;
  auto read = path == "-" ? ReadStandardInput(&reason) : platform::ReadWholeFile(path, &reason);
  if (!read) {
    context.err << Failure() << "The list of drawings " << Shown(path) << " cannot be read ("
                << reason << "). No script was written.\n";
    return std::nullopt;
  }
  const std::string& text = *read;
  std::vector<std::string> names;
  const char end = nulEnded ? '\0' : '\n';
  for (std::size_t start = 0; start < text.size();) {
    std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) stop = text.size();
    std::string name = text.substr(start, stop - start);
    if (!nulEnded && name.ends_with('\r')) name.pop_back();
    if (!name.empty()) names.push_back(std::move(name));
    start = stop + 1;
  }
  return names;
}

std::optional<std::string> Check(const Arguments& args) {
  if (!FindScriptFunction(args.operands[0])) return "unknown function '" + args.operands[0] + "'";
  if (args.Has("-0") && !args.Has("--from")) return "-0 goes with --from";
  if (args.Has("--newer-only")) {
    const ScriptFunction* function = FindScriptFunction(args.operands[0]);
    const bool converts = std::any_of(
        function->outputs.begin(), function->outputs.end(), [&](const FunctionOutput& output) {
          const SelectionStep* step = output.selection ? output.selection : function->selection;
          return step && step->targetRank;
        });
    if (!converts)
      return args.operands[0] + " saves in no release of its own: --newer-only does not apply";
  }
  return std::nullopt;
}

// The drawings the run writes, of the listing read now: all of them, or those that the
// names (given and read --from) and --match select; then less those that --newer-only and
// --skip-done leave out. Nothing when a failure was told.
std::optional<NameList> SelectDrawings(Context& context, const Arguments& args,
                                       const ConfigRecord& stored, const SelectionStep& selection,
                                       std::vector<std::string> named,
                                       const std::string& scriptFile) {
  const std::vector<std::string> patterns = args.Values("--match");
  ConfigRecord listing = stored;
  if (args.Has("--recursive")) listing.includeSubfolders = 1;  // for this run only
  DrawingList list = ListDrawings(context, listing, selection.renaming);
  if (list.unreadable) return std::nullopt;
  // A tree read in part would convert part of it and look done.
  if (!list.unreadableFolders.empty() && !args.Has("--skip-unreadable")) {
    context.err << Failure() << list.unreadableFolders.size()
                << " subfolder(s) cannot be read, so the list of drawings is not whole. No "
                   "script was written; --skip-unreadable writes the drawings of the others.\n";
    return std::nullopt;
  }
  NameList selected;
  // A list that was given selects exactly what it names, nothing when it names nothing.
  if (named.empty() && patterns.empty() && !args.Has("--from")) {
    selected = std::move(list.names);
  } else {
    auto wanted = Named(context, stored, list, named);
    if (!wanted) return std::nullopt;
    // In list order, as the selection dialog hands them on.
    for (std::size_t i = 0; i < list.names.size(); ++i) {
      const std::string_view name = list.names[i];
      const bool matches = std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
        return MatchesPattern(name, p);
      });
      if (matches || (*wanted)[i]) selected.push_back(name);
    }
  }
  if (args.Has("--newer-only") && selection.targetRank) {
    const int target = selection.targetRank(stored);
    const std::string folder = FolderPrefix(stored.inputFolder);
    selected.EraseIf([&](std::string_view name) {
      return !IsNewerThan(ReadDrawingRelease(PathIn(folder, name)), target);
    });
  }
  if (args.Has("--skip-done")) {
    // A save in place counts as done once its drawing changed after this script was
    // written last.
    const std::vector<bool> done =
        DoneDrawings(stored, selected, selection.format(), ScriptWritten(scriptFile));
    std::size_t place = 0, skipped = 0;
    selected.EraseIf([&](std::string_view) {
      const bool left = done[place++];
      skipped += left ? 1 : 0;
      return left;
    });
    if (skipped > 0 && selected.IsEmpty()) {
      context.err << Failure() << "All " << skipped
                  << " drawing(s) are done already. No script was written.\n";
      return std::nullopt;
    }
    if (skipped > 0)
      context.err << Failure() << skipped << " drawing(s) are done already and left out.\n";
  }
  return selected;
}

// Writes the script of the selected drawings, told of what the check finds (everything
// with --check; with --strict, before anything is written).
int WriteSelected(Context& context, const Arguments& args, ConfigRecord& stored,
                  const SelectionStep& selection, const NameList& selected,
                  const std::string& scriptPath) {
  const std::string* as = args.Value("--as");
  // What would stop AutoCAD at the outputs is told as the dialogs ask about it; with
  // --check, everything the check finds.
  const bool everything = args.Has("--check");
  const CheckScope scope = everything ? CheckScope::Everything : CheckScope::Outputs;
  // Each problem is told as the check finds it, not kept: the outputs of a re-run may all
  // exist.
  std::size_t told = 0;
  const auto tell = [&](ScriptProblem&& problem) {
    if (!everything && problem.of != ScriptProblem::Of::Output) return;
    context.err << Failure() << Shown(ProblemLine(problem)) << '\n';
    ++told;
  };
  const auto storeAs = [&] {
    // Stored as the save dialog's choice is, after the selection.
    if (!as) return true;
    if (!UpdateRecord(context.session, [&](ConfigRecord& fresh) { fresh.scriptPath = scriptPath; }))
      return false;
    stored.scriptPath = scriptPath;
    return true;
  };
  if (args.Has("--strict")) {
    // Looked at before anything is made or written, as the writer will compose it.
    const ScriptLook look = LookAtScript(stored, selected, selection.format(), scope, tell);
    if (told > 0) {
      context.err << Failure() << told
                  << " problem(s) that would stop AutoCAD. No script was written.\n";
      return kExitFailure;
    }
    if (!storeAs()) return kExitFailure;
    return RunWriter(context.session, selection, selected, &stored, !look.refusal) ? kExitSuccess
                                                                                    : kExitFailure;
  }
  // Else the script is checked as it is written, composed once: the script checked is the
  // one written, and its problems are told before it replaces any file (as it is composed).
  if (!storeAs()) return kExitFailure;
  // Made with the first piece, once the writer's own look at the outputs has let its
  // memory go.
  std::optional<ScriptChecker> checker;
  const auto check = [&]() -> ScriptChecker& {
    if (!checker) {
      checker.emplace(scope, selected.size(), WriterFacts(stored, selection.format()));
      checker->TellAsFound(tell);
    }
    return *checker;
  };
  const ScriptWatch watch{[&](std::string_view piece) { check().Feed(piece); },
                          [&] { check().Finish(); }};
  return RunWriter(context.session, selection, selected, &stored, false, &watch) ? kExitSuccess
                                                                                  : kExitFailure;
}

int Run(Context& context, const Arguments& args) {
  const ScriptFunction* function = FindScriptFunction(args.operands[0]);
  const bool overwrite = args.Has("--overwrite");
  const std::string* as = args.Value("--as");
  std::vector<std::string> named(args.operands.begin() + 1, args.operands.end());
  if (const std::string* from = args.Value("--from")) {
    auto listed = NamesFrom(context, *from, args.Has("-0"));
    if (!listed) return kExitFailure;
    named.insert(named.end(), std::make_move_iterator(listed->begin()),
                 std::make_move_iterator(listed->end()));
  }
  context.prompter.AllowOverwrite(overwrite);

  const ConfigRecord& record = *context.settings;
  // A stored output choice that opens no selection step, told before anything is stored.
  const auto selectionOf = [&](const ConfigRecord& settings) {
    const SelectionStep* step = function->SelectionFor(settings);
    if (!step) {
      const FieldInfo* choice = FindField(function->outputChoice);
      context.err << Failure() << "The " << function->key << " function has no output "
                  << settings.*function->outputChoice << ": set " << choice->name << " to 0 to "
                  << function->outputs.size() - 1 << ". Nothing was written.\n";
    }
    return step;
  };
  const SelectionStep* selection = selectionOf(record);
  if (!selection) return kExitFailure;
  // Refuse before anything is stored when the script would replace a file.
  const std::string scriptPath = as ? CutExtension(platform::AbsolutePath(*as))
                                    : BuildScriptPath(record.scriptFolder, record.scriptName);
  if (const auto problem = CheckScriptPath(scriptPath)) {
    context.err << Failure() << Shown(*problem) << " Nothing was written.\n";
    return kExitFailure;
  }
  const std::string scriptFile = scriptPath + std::string(kScriptExtension);
  if (!overwrite && platform::NameTaken(scriptFile)) {
    context.err << Failure() << Shown(ScriptExistsText(scriptFile)) << '\n';
    return kExitFailure;
  }

  // What OK stores is derived from the record read afresh under the lock, and every
  // later step works from the record stored, so that no run's change is put back and no
  // run writes another's script.
  ConfigRecord stored;
  if (!StoreUnchangedOptions(context.session, *function, &stored)) return kExitFailure;
  selection = selectionOf(stored);  // another run may have changed the choice meanwhile
  if (!selection) return kExitFailure;
  const std::optional<NameList> selected =
      SelectDrawings(context, args, stored, *selection, std::move(named), scriptFile);
  if (!selected) return kExitFailure;
  return WriteSelected(context, args, stored, *selection, *selected, scriptPath);
}

}  // namespace

const Command kWriteCommand{.name = "write",
                            .summary = "write a script: write FUNCTION [DRAWING...]",
                            .operands = kOperands,
                            .options = kOptions,
                            .settings = SettingsUse::Read,
                            .describe = Describe,
                            .check = Check,
                            .run = Run};

}  // namespace talven::cli
