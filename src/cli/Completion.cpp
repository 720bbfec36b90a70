// SPDX-License-Identifier: MIT
#include "cli/Completion.h"

#include <algorithm>
#include <optional>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/ConfigRecord.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/run/RunLog.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/Names.h"
#include "core/scripts/ScriptPath.h"
#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

using Also = Completions::Also;

// The program's own options, before the command or after it, and whether each takes a
// value.
struct GlobalOption {
  std::string_view name;
  bool value;
};
constexpr GlobalOption kGlobals[] = {
    {"--home", true}, {"--wait", true}, {"--quiet", false}, {"-q", false}};

const GlobalOption* FindGlobal(std::string_view word) {
  for (const GlobalOption& option : kGlobals)
    if (option.name == word) return &option;
  return nullptr;
}

// The record of the TALVEN.CFG the line would use, when there is one that reads: a
// completion makes none, nor the folder TALVEN that a first start in the user's home makes.
std::optional<ConfigRecord> RecordOf(const std::optional<std::string>& home) {
  std::string folder = home ? *home : StartFolderPath(/*fromMenu=*/false);
  if (folder.empty()) folder = ".";
  // A FIFO or a device is refused, not read.
  const auto image =
      platform::ReadFilePrefix(platform::JoinPath(folder, kConfigFileName), kRecordSize);
  if (!image) return std::nullopt;
  return DecodeRecord(*image);
}

// What a word may be where the declaration puts an operand of that name.
void CompleteOperand(Completions& done, std::string_view operand,
                     std::span<const std::string> operands, const std::optional<std::string>& home,
                     std::string_view typed) {
  const auto add = [&](std::string word) { done.words.push_back(std::move(word)); };
  if (operand == "FUNCTION") {
    for (const ScriptFunction& function : ScriptFunctions()) add(std::string(function.key));
  } else if (operand == "NAME=VALUE") {
    if (typed.find('=') != std::string_view::npos) return;  // the value is the user's
    for (const FieldInfo& field : RecordFields()) add(std::string(field.name) + "=");
    done.noSpace = true;
  } else if (operand == "SCRIPT") {
    // A path is completed as one; a bare name is a script of the script folder, named as
    // the dialogs show it.
    if (typed.find_first_of("/\\~.") == 0 || typed.find('/') != std::string_view::npos ||
        typed.find(platform::kSeparator) != std::string_view::npos) {
      done.also = Also::Files;
      done.extension = "scr";
      return;
    }
    const auto record = RecordOf(home);
    if (!record) return;
    for (const std::string& name :
         ListScripts(record->scriptFolder).value_or(std::vector<std::string>()))
      add(HasExtension(name, kScriptExtension) ? CutExtension(name) : name);
  } else if (operand == "DRAWING") {
    const auto record = RecordOf(home);
    if (!record || record->inputFolder.empty() || operands.empty()) return;
    // As write would list them, but renaming nothing.
    DrawingList list =
        FillDrawingList(record->inputFolder, record->longFilenames, RenamingPass::Never,
                        record->includeSubfolders == 1, OutputFolders(*record));
    // Each once: a drawing named already is not offered again.
    for (const std::string_view name : list.names)
      if (std::find(operands.begin() + 1, operands.end(), name) == operands.end())
        add(std::string(name));
  } else if (operand == "ID") {
    for (const PastRun& run : ListRuns()) add(run.id);
  } else if (!operand.empty() && operand.front() >= 'a' && operand.front() <= 'z') {
    add(std::string(operand));  // a word of its own ("runs show")
  }
}

}  // namespace

Completions Complete(std::span<const std::string> words) {
  Completions done;
  if (words.empty()) return done;
  const std::string typed = words.back();
  const auto before = words.first(words.size() - 1);
  std::optional<std::string> home;
  const Command* command = nullptr;
  std::vector<std::string> operands;
  bool optionsEnd = false;   // after "--"
  std::string_view wanting;  // the option whose value is being typed
  for (std::size_t at = 0; at < before.size(); ++at) {
    const std::string& word = before[at];
    const bool last = at + 1 == before.size();
    if (!optionsEnd && word == "--") {
      optionsEnd = command != nullptr;  // before the command it only ends the options
      continue;
    }
    if (!optionsEnd && word.starts_with("-")) {
      if (word.starts_with("--home=")) home = word.substr(7);
      const GlobalOption* global = FindGlobal(word);
      const Option* own = command ? FindOption(*command, word) : nullptr;
      const bool takesValue = (global && global->value) || (own && !own->value.empty());
      if (!takesValue) continue;
      if (last) {
        wanting = word;
      } else {
        if (word == "--home") home = before[at + 1];
        ++at;
      }
      continue;
    }
    if (!command) {
      command = FindCommand(word);
      if (!command) return done;  // no command this program knows
      continue;
    }
    operands.push_back(word);
  }

  if (!wanting.empty()) {
    if (wanting == "--home") {
      done.also = Also::Folders;
    } else if (const Option* option = command ? FindOption(*command, wanting) : nullptr;
               option && (option->value == "PATH" || option->value == "FILE")) {
      done.also = Also::Files;
    }
    return done;
  }
  if (!optionsEnd && typed.starts_with("-")) {
    if (command)
      for (const Option& option : command->options) done.words.emplace_back(option.name);
    for (const GlobalOption& option : kGlobals) done.words.emplace_back(option.name);
    done.words.emplace_back("--help");
    if (!command) done.words.emplace_back("--version");
  } else if (!command) {
    for (const Command* each : Commands()) done.words.emplace_back(each->name);
  } else if (!command->operands.empty()) {
    const std::size_t place = std::min(operands.size(), command->operands.size() - 1);
    const Operand& operand = command->operands[place];
    if (place == operands.size() || operand.repeated)
      CompleteOperand(done, operand.name, operands, home, typed);
  }
  std::erase_if(done.words, [&](const std::string& word) { return !word.starts_with(typed); });
  return done;
}

int RunComplete(std::span<const std::string> words, Output& out) {
  const Completions done = Complete(words);
  for (const std::string& word : done.words) out << word << '\n';
  switch (done.also) {
    case Also::Files:
      out << ":files" << (done.extension.empty() ? "" : " ") << done.extension << '\n';
      break;
    case Also::Folders:
      out << ":folders\n";
      break;
    case Also::Nothing:
      out << (done.noSpace ? ":nospace\n" : ":words\n");
  }
  return kExitSuccess;
}

}  // namespace talven::cli
