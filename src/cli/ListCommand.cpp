// talven-cli list: the drawings of the input folder, as the selection dialogs list them.

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

std::string Help() {
  return R"(Usage: talven-cli list [--no-rename]

Lists the drawings (*.DWG) of the input folder as the selection dialogs do, one a
line, in their sorted order. When longFilenames is 1, drawings whose names hold
blanks are first renamed with underscores in their place (never over an existing
file), as the release selection dialogs do; --no-rename lists without renaming.
)";
}

int Run(Context& context, Args args) {
  RenamingPass renaming = RenamingPass::WhenLongFilenames;
  for (const std::string& arg : args) {
    if (arg != "--no-rename")
      return UsageError(context.err, "unknown argument '" + arg + "'", "list");
    renaming = RenamingPass::Never;
  }
  if (!OpenSettings(context)) return kExitFailure;
  CSave14 record(context.session);
  if (!record.ReadFile()) return kExitFailure;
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

const Command kListCommand{"list", "list the drawings of the input folder", Help, Run};

}  // namespace talven::cli
