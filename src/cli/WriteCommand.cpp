// talven-cli write FUNCTION: what OK in a function's option dialog and then OK in its
// selection dialog do, for any function of the rows.

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/OverWrite.h"
#include "core/scripts/Writers.h"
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
written, or exactly the DRAWINGs named.
)";
  return help;
}

// The drawings named, in list order, as the selection dialog hands them on; nothing
// after the message when one is not listed. A drawing the listing has just renamed may
// be named by its name before.
std::optional<std::vector<std::string>> Named(Context& context, const ConfigRecord& record,
                                              const DrawingList& list,
                                              const std::vector<std::string>& named) {
  const std::unordered_set<std::string> known(list.names.begin(), list.names.end());
  std::unordered_map<std::string, std::string> renamed(list.renamed.begin(), list.renamed.end());
  std::unordered_set<std::string> wanted;
  for (const std::string& name : named) {
    if (known.contains(name)) {
      wanted.insert(name);
    } else if (const auto now = renamed.find(name);
               now != renamed.end() && known.contains(now->second)) {
      wanted.insert(now->second);
    } else {
      context.err << "The drawing " << Shown(name) << " is not among the drawings listed in "
                  << Shown(record.inputFolder) << ". No script was written.\n";
      return std::nullopt;
    }
  }
  std::vector<std::string> selected;
  std::copy_if(list.names.begin(), list.names.end(), std::back_inserter(selected),
               [&](const std::string& name) { return wanted.contains(name); });
  return selected;
}

std::optional<std::string> Check(const Arguments& args) {
  if (FindScriptFunction(args.operands[0])) return std::nullopt;
  return "unknown function '" + args.operands[0] + "'";
}

int Run(Context& context, const Arguments& args) {
  const ScriptFunction* function = FindScriptFunction(args.operands[0]);
  const bool overwrite = args.Has("--overwrite");
  const std::string* as = args.Value("--as");
  const std::vector<std::string> named(args.operands.begin() + 1, args.operands.end());
  context.prompter.AllowOverwrite(overwrite);

  const ConfigRecord& record = *context.settings;
  // A stored output choice that opens no selection step, told before anything is stored.
  const auto selectionOf = [&](const ConfigRecord& settings) {
    const SelectionStep* step = function->SelectionFor(settings);
    if (!step) {
      const FieldInfo* choice = FindField(function->outputChoice);
      context.err << "The " << function->key << " function has no output "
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
    context.err << Shown(*problem) << " Nothing was written.\n";
    return kExitFailure;
  }
  const std::string scriptFile = scriptPath + std::string(kScriptExtension);
  if (!overwrite && platform::NameTaken(scriptFile)) {
    context.err << Shown(ScriptExistsText(scriptFile)) << '\n';
    return kExitFailure;
  }

  // What OK stores is derived from the record read afresh under the lock, and every
  // later step works from the record stored, so that no run's change is put back and no
  // run writes another's script.
  ConfigRecord stored;
  if (!StoreUnchangedOptions(context.session, *function, &stored)) return kExitFailure;
  selection = selectionOf(stored);  // another run may have changed the choice meanwhile
  if (!selection) return kExitFailure;
  DrawingList list = ListDrawings(context, stored, selection->renaming);
  if (list.unreadable) return kExitFailure;
  std::vector<std::string> selected;
  if (named.empty()) {
    selected = std::move(list.names);
  } else {
    auto chosen = Named(context, stored, list, named);
    if (!chosen) return kExitFailure;
    selected = std::move(*chosen);
  }
  if (as) {
    // Stored as the save dialog's choice is, after the selection.
    if (!UpdateRecord(context.session, [&](ConfigRecord& fresh) { fresh.scriptPath = scriptPath; }))
      return kExitFailure;
    stored.scriptPath = scriptPath;
  }
  return RunWriter(context.session, *selection, selected, &stored) ? kExitSuccess : kExitFailure;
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
