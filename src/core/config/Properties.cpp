// SPDX-License-Identifier: MIT
#include "core/config/Properties.h"

#include <array>

#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"

namespace talven {
namespace {

using R = ConfigRecord;

constexpr std::array kFolders{
    FolderPair{&R::scriptFolder, &R::scriptFolderDisplay},
    FolderPair{&R::inputFolder, &R::inputFolderDisplay},
    FolderPair{&R::r12OutputFolder, &R::r12OutputFolderDisplay},
    FolderPair{&R::r13OutputFolder, &R::r13OutputFolderDisplay},
    FolderPair{&R::r14OutputFolder, &R::r14OutputFolderDisplay},
    FolderPair{&R::outputFolder, &R::outputFolderDisplay},
    FolderPair{&R::dxfOutputFolder, &R::dxfOutputFolderDisplay},
    FolderPair{&R::a2kOutputFolder, &R::a2kOutputFolderDisplay},
    FolderPair{&R::newReleaseOutputFolder, &R::newReleaseOutputFolderDisplay},
};
constexpr std::array kNumbers{
    &R::drawingSelection, &R::longFilenames, &R::includeSubfolders, &R::copyPasteOutputType,
    &R::purgeMode,        &R::purgeType,     &R::includeEntityName, &R::foldersDiffer,
    &R::purgeRepeat,      &R::zoomMode,      &R::outputRelease,     &R::newReleaseFormat};
constexpr std::array kTexts{&R::scriptName, &R::entityName, &R::twoLineCommands};

}  // namespace

std::span<const FolderPair> PropertiesFolders() { return kFolders; }

int StoreProperties(const Session& session, const ConfigRecord& opened,
                    const ConfigRecord& members) {
  const CConfigLock lock(session);
  if (lock.GaveUp()) return 0;
  CSave14 holder(session);
  if (!holder.ReadFile()) return 0;
  const ConfigRecord before = holder;
  for (const FolderPair& folder : kFolders) {
    if (members.*folder.path == opened.*folder.path) continue;
    holder.*folder.path = members.*folder.path;
    if (members.*folder.display != opened.*folder.display)
      holder.*folder.display = members.*folder.display;
  }
  for (const NumberField number : kNumbers) holder.*number = members.*number;
  for (const TextField text : kTexts) holder.*text = members.*text;
  FollowFolderDisplays(holder, before);
  holder.scriptPath = BuildScriptPath(holder.scriptFolder, holder.scriptName);
  return holder.WriteFile();
}

}  // namespace talven
