// SPDX-License-Identifier: MIT
// What the commands of the script viewer share: the file a SCRIPT argument names, and the
// script read as the line editor reads it.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/ScriptPath.h"
#include "platform/Platform.h"

namespace talven::cli {

// The file a SCRIPT argument names: a path as given, a bare name in the script folder,
// and a bare name without an extension the script the dialogs show by that name.
std::string ScriptArgument(const ConfigRecord& record, const std::string& script) {
  if (script.find(platform::kSeparator) != std::string::npos ||
      script.find('/') != std::string::npos)
    return platform::AbsolutePath(script);
  if (script.find('.') == std::string::npos && !script.empty())
    return BuildScriptPath(record.scriptFolder, script + std::string(kScriptExtension));
  return BuildScriptPath(record.scriptFolder, script);
}

int ScriptNotRead(Context& context, const std::string& path, const std::string& reason, bool json) {
  const std::string error = "The script file " + path + " cannot be read (" + reason + ").";
  context.err << Failure() << Shown(error) << '\n';
  if (json)
    context.out << "{\"version\": " << kJsonVersion << ", \"script\": " << JsonText(path)
                << ", \"error\": " << JsonText(error) << "}\n";
  return kExitCannotCheck;
}

// The script as the line editor reads it; nothing after the message.
std::optional<ScriptFile> ReadScript(Context& context, const std::string& path) {
  std::string reason;
  const auto text = platform::ReadWholeFile(path, &reason);
  if (!text) {
    context.err << Failure() << "The script file " << Shown(path) << " cannot be opened (" << reason
                << ").\n";
    return std::nullopt;
  }
  return ParseScriptFile(path, *text);
}

}  // namespace talven::cli
