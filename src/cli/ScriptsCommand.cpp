// SPDX-License-Identifier: MIT
// talven-cli scripts: the scripts of the script folder, as the viewer lists them.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

// Prints the names that ListScripts finds in the script folder, one a line. Run works from the
// record in context.settings, which kScriptsCommand asks for with SettingsUse::Read. A missing
// folder and an unreadable one each end in a message on context.err and a failure.
std::string Describe() {
  return R"(Lists the scripts of the script folder as the viewer lists them: the ordinary files
named *.SCR (any letter case) that you may write and that are not hidden, sorted.
)";
}

int Run(Context& context, const Arguments&) {
  const ConfigRecord& record = *context.settings;
  if (platform::Status(record.scriptFolder) != platform::PathKind::Folder) {
    context.err << Failure() << "The script folder " << Shown(record.scriptFolder)
                << " does not exist.\n";
    return kExitFailure;
  }
  const auto names = ListScripts(record.scriptFolder);
  // No value is a failed listing; an empty list passes this test and is dealt with after the loop.
  if (!names) {
    context.err << Failure() << UnreadableFolderText("script folder", record.scriptFolder) << '\n';
    return kExitFailure;
  }
  for (const std::string& name : *names) context.out << Shown(name) << '\n';
  // A folder without scripts still counts as success: nothing goes to context.out, and the
  // prompter tells the user.
  if (names->empty()) context.session.prompter.ShowMessage(NoScriptsMessage(record.scriptFolder));
  return kExitSuccess;
}

}  // namespace

const Command kScriptsCommand{.name = "scripts",
                              .summary = "list the scripts of the script folder",
                              .settings = SettingsUse::Read,
                              .describe = Describe,
                              .run = Run};

}  // namespace talven::cli
