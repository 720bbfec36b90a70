// talven-cli list: the drawings of the input folder, as the selection dialogs list them.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Option kOptions[] = {{.name = "--no-rename"}};

std::string Describe() {
  return R"(Lists the drawings (*.DWG) of the input folder as the selection dialogs do, one a
line, in their sorted order. When longFilenames is 1, drawings whose names hold
blanks are first renamed with underscores in their place (never over an existing
file), as the release selection dialogs do; --no-rename lists without renaming.
)";
}

int Run(Context& context, const Arguments& args) {
  const RenamingPass renaming =
      args.Has("--no-rename") ? RenamingPass::Never : RenamingPass::WhenLongFilenames;
  const ConfigRecord& record = *context.settings;
  // An empty folder is a folder without drawings; a missing one is a mistake.
  if (platform::Status(FolderPrefix(record.inputFolder)) != platform::PathKind::Folder) {
    context.err << "The input folder " << Shown(record.inputFolder) << " does not exist.\n";
    return kExitFailure;
  }
  const DrawingList list = ListDrawings(context, record, renaming);
  if (list.unreadable) return kExitFailure;
  for (const std::string& name : list.names) context.out << name << '\n';
  return kExitSuccess;
}

}  // namespace

const Command kListCommand{.name = "list",
                           .summary = "list the drawings of the input folder",
                           .options = kOptions,
                           .settings = SettingsUse::Read,
                           .describe = Describe,
                           .run = Run};

}  // namespace talven::cli
