// SPDX-License-Identifier: MIT
#include "ui/folders/BrowseForFolder.h"

#include "core/config/Save14.h"
#include "ui/folders/FolderBrowser.h"
#include "core/folders/PathCompact.h"
#include "platform/Platform.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

std::optional<std::string> StoredFolder(const Session& session, const FieldInfo& field,
                                        BrowseRecord record) {
  if (record == BrowseRecord::Holder) {
    CSave14 holder(session);
    if (!holder.ReadFile()) return std::nullopt;
    return holder.*field.text;
  }
  const auto image = platform::ReadFilePrefix(session.ConfigPath(), kRecordSize);
  if (!image) {
    session.Warn(WithArgs(Ui::tr("TALVEN.CFG not opened OnOne"), {}));
    return std::nullopt;
  }
  return DecodeRecord(*image).*field.text;
}

}  // namespace

int BrowseForFolder(const Session& session, QWidget* owner, const BrowseField& field,
                    BrowseRecord record) {
  const FieldInfo* info = FindField(field.stored);
  const auto initial = StoredFolder(session, *info, record);
  if (!initial) return 0;

  CFolderBrowser browser(session, owner, Ui::tr("Please specify a folder"), *initial, {});
  if (!browser.Run()) return 0;
  const std::string longPath = browser.Result();
  // The folder may have gone since it was picked.
  if (longPath.empty() || platform::Status(longPath) != platform::PathKind::Folder) {
    if (!field.missingMessage.empty())
      session.prompter.ShowMessage({std::string(field.missingMessage), {}, MessageIcon::None});
    return 0;
  }
  const std::string shortPath = platform::ShortPath(longPath);
  if (shortPath.size() > info->Capacity()) {
    session.Warn(WithArgs(Ui::tr("The folder %1 cannot be kept in TALVEN.CFG: its path is %2 "
                                 "characters long, and no more than %3 fit. Choose a folder "
                                 "with a shorter path."),
                          {shortPath, std::to_string(shortPath.size()),
                           std::to_string(info->Capacity())}));
    return 0;
  }
  *field.shortPath = shortPath;
  if (field.display)
    *field.display = CPathCompact::Compacted(field.displayFromShortPath ? shortPath : longPath,
                                             field.displayWidth);
  return 1;
}

}  // namespace talven
