#pragma once

// What the commands of talven-cli share: the streams, the prompter and the session
// they run over, and the helpers for their output.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/CliPrompter.h"
#include "core/config/ConfigRecord.h"
#include "core/scripts/FillDrawingList.h"
#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"

namespace talven::cli {

using Args = std::span<const std::string>;

struct Context {
  std::ostream& out;
  std::ostream& err;
  CliPrompter& prompter;
  Session& session;
  std::string home;  // as --home gave it; empty for the current folder
};

struct Command {
  std::string_view name;
  std::string_view summary;
  std::string (*help)();
  int (*run)(Context&, Args);
};

// The commands, each in a file of its own.
extern const Command kSettingsCommand;
extern const Command kSetCommand;
extern const Command kListCommand;
extern const Command kWriteCommand;
extern const Command kScriptsCommand;
extern const Command kShowCommand;
extern const Command kRemoveCommand;

// Opens TALVEN.CFG in the home folder, creating it and the default folders on the first
// start there. A command calls it once its arguments are known to be right, so that a
// usage error leaves every folder as it was.
bool OpenSettings(Context& context);

// Reports a usage error and returns its exit status.
int UsageError(std::ostream& err, std::string_view problem, std::string_view command = {});

// Whether a text's own backslashes are doubled, so that \xHH cannot be taken for one.
enum class Backslashes { AsTheyAre, Escaped };
// A text as one line of output: control characters as \xHH.
std::string Shown(std::string_view text, Backslashes backslashes = Backslashes::AsTheyAre);

// The file a SCRIPT argument names: a path as given, a bare name in the script folder.
std::string ScriptArgument(const ConfigRecord& record, const std::string& script);
// The script as the line editor reads it; nothing after the message.
std::optional<ScriptFile> ReadScript(Context& context, const std::string& path);

// Lists the input folder as a selection dialog does, with its messages.
DrawingList ListDrawings(Context& context, const ConfigRecord& record, RenamingPass renaming);

}  // namespace talven::cli
