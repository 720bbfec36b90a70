// SPDX-License-Identifier: MIT
// talven-cli list: the drawings of the input folder, as the selection dialogs list them.

#include <optional>

#include "cli/Cli.h"
#include "cli/Command.h"
#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/DrawingRelease.h"
#include "platform/Platform.h"

namespace talven::cli {
namespace {

constexpr Option kOptions[] = {
    {.name = "--no-rename"},
    {.name = "--releases"},
    {.name = "--json",
     .help = "print the drawings as one JSON object, for other programs: version, and\n"
             "drawings, an array of objects (name, and with --releases code and release)"}};

std::string Describe() {
  return R"(Lists the drawings (*.DWG) of the input folder as the selection dialogs do, one a
line, in their sorted order. When longFilenames is 1, drawings whose names hold
blanks are first renamed with underscores in their place (never over an existing
file), as the release selection dialogs do; --no-rename lists without renaming.
With includeSubfolders 1 the subfolders' drawings follow, by their paths under the
input folder. --releases puts each drawing's release before it, from the six bytes
the file starts with: CODE, a tab, the release, a tab, the name ("-" and "not a
drawing" or "cannot be read" for a file AutoCAD would stop at).
)";
}

int Run(Context& context, const Arguments& args) {
  const RenamingPass renaming =
      args.Has("--no-rename") ? RenamingPass::Never : RenamingPass::WhenLongFilenames;
  const ConfigRecord& record = *context.settings;
  // An empty folder is a folder without drawings; a missing one is a mistake. A relative
  // one is refused by the listing.
  if (platform::IsAbsolutePath(record.inputFolder) &&
      platform::Status(FolderPrefix(record.inputFolder)) != platform::PathKind::Folder) {
    context.err << Failure() << "The input folder " << Shown(record.inputFolder)
                << " does not exist.\n";
    return kExitFailure;
  }
  const DrawingList list = ListDrawings(context, record, renaming);
  if (list.unreadable) return kExitFailure;
  const std::string folder = FolderPrefix(record.inputFolder);
  // The drawings' first bytes read by their names in the folder held open.
  const platform::FolderHandle handle =
      args.Has("--releases") ? platform::FolderHandle(folder) : platform::FolderHandle();
  std::string scratch;
  const bool json = args.Has("--json"), releases = args.Has("--releases");
  if (json) context.out << "{\"version\": " << kJsonVersion << ", \"drawings\": [";
  for (std::size_t i = 0; i < list.names.size(); ++i) {
    const std::string_view name = list.names[i];
    std::optional<ReleaseOfFile> release;
    if (releases) {
      scratch.assign(name);
      release = ReadDrawingRelease(handle, folder, scratch);
    }
    const bool drawing = release && release->kind == ReleaseOfFile::Kind::Drawing;
    if (json) {
      context.out << (i ? ", " : "") << "{\"name\": " << JsonText(name);
      if (release)
        context.out << ", \"code\": "
                    << (drawing ? JsonString(release->release->code) : std::string("null"))
                    << ", \"release\": "
                    << JsonString(drawing ? std::string(release->release->name)
                                          : ReleaseText(*release));
      context.out << '}';
      continue;
    }
    if (release) {
      if (drawing)
        context.out << release->release->code << '\t' << release->release->name << '\t';
      else
        context.out << "-\t" << ReleaseText(*release) << '\t';
    }
    context.out << name << '\n';
  }
  if (json) context.out << "]}\n";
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
