// SPDX-License-Identifier: MIT
#include "core/config/Save14.h"

#include "core/folders/FolderPath.h"
#include "platform/Platform.h"

namespace talven {

CSave14::CSave14(const Session& session, RecordTexts texts)
    : m_session(session), m_texts(texts), m_image(kRecordSize, '\0') {}

int CSave14::ReadFile() {
  std::string reason;
  auto bytes = platform::ReadWholeFile(m_session.ConfigPath(), &reason);
  if (!bytes) {
    m_session.Warn(WithPathAndReason(std::string(m_texts.notRead), m_session.ConfigPath(), reason),
                   std::string(m_texts.caption));
    return 0;
  }
  // A short file reads as if its missing bytes were zeros; bytes past the record stay.
  m_image = std::move(*bytes);
  m_imageIsFile = m_image.size() >= kRecordSize;
  if (m_image.size() < kRecordSize) m_image.resize(kRecordSize, '\0');
  m_read = DecodeRecord(m_image);
  static_cast<ConfigRecord&>(*this) = *m_read;
  return 1;
}

int CSave14::WriteFile() {
  const ConfigRecord* asRead = m_read ? &*m_read : nullptr;
  if (const auto problem = CheckRecordFits(*this, asRead)) {
    m_session.Warn("The settings were not saved. " + *problem);
    return 0;
  }
  std::string image = m_image;
  EncodeRecord(*this, image, asRead);
  // What the file already holds is not written again: that would change nothing but
  // cost two syncs.
  if (m_imageIsFile && image == m_image) return 1;
  if (!WriteConfigImage(m_session, image, std::string(m_texts.notWritten),
                        std::string(m_texts.caption)))
    return 0;
  m_image = std::move(image);
  m_imageIsFile = true;
  m_read = DecodeRecord(m_image);
  return 1;
}

int WriteConfigImage(const Session& session, const std::string& image,
                     const std::string& notOpenedText, const std::string& caption, bool creating) {
  const auto result = platform::ReplaceFile(session.ConfigPath(), image);
  if (result) return 1;
  if (result.outcome == platform::ReplaceResult::Outcome::NotOpened)
    session.Warn(WithPathAndReason(notOpenedText, session.ConfigPath(), result.reason), caption);
  else if (creating)
    session.Warn("TALVEN.CFG could not be created (" + result.reason + ").", caption);
  else if (result.previousKept)
    session.Warn(
        "TALVEN.CFG could not be written (" + result.reason + "). The previous settings are kept.",
        caption);
  else
    session.Warn("TALVEN.CFG could not be written (" + result.reason +
                     "), and may be incomplete. Check the settings in Properties.",
                 caption);
  return 0;
}

ConfigRecord FirstRunRecord(const std::string& homeFolder) {
  ConfigRecord record;
  const auto folder = [&](const char* name) { return homeFolder + name; };
  record.scriptPath = folder("SCRIPTS");
  record.inputFolder = record.inputFolderDisplay = folder("REL14DWG");
  record.r14OutputFolder = record.r14OutputFolderDisplay = folder("ConvR14");
  record.r13OutputFolder = record.r13OutputFolderDisplay = folder("REL13DWG");
  record.r12OutputFolder = record.r12OutputFolderDisplay = folder("REL12DWG");
  record.scriptFolder = record.scriptFolderDisplay = folder("SCRIPTS");
  record.spareFolder = record.spareFolderDisplay = folder("Dwgfiles");
  record.outputFolder = record.outputFolderDisplay = folder("Dwgfiles");
  record.dxfOutputFolder = record.dxfOutputFolderDisplay = folder("DXFFILES");
  record.scriptName = "MYSCRIPT";
  record.a2kOutputFolder = record.a2kOutputFolderDisplay = folder("A2KFILES");
  // Its field is narrower than the others: a home too long for it leaves it to Browse.
  if (const FieldInfo* field = FindField(&ConfigRecord::newReleaseOutputFolder);
      folder("NEWREL").size() <= field->Capacity())
    record.newReleaseOutputFolder = record.newReleaseOutputFolderDisplay = folder("NEWREL");
  record.newReleaseFormat = 2018;
  record.foldersDiffer = 1;
  record.purgeRepeat = 1;
  record.twoLineCommands = " projectname project1";
  return record;
}

int UpdateRecord(const Session& session, const std::function<void(ConfigRecord&)>& change,
                 RecordTexts texts) {
  const CConfigLock lock(session);
  if (lock.GaveUp()) return 0;
  CSave14 record(session, texts);
  if (!record.ReadFile()) return 0;
  change(record);
  return record.WriteFile();
}

namespace {

// Tells the user about the saves of killed runs that this start finished, or could not.
void FinishInterruptedSaves(const Session& session) {
  for (const platform::FinishedSave& save : platform::FinishInterruptedSaves()) {
    const std::string what = save.path.empty() ? std::string("A save that was interrupted")
                                               : "A save of " + save.path + " that was interrupted";
    if (save.finished) {
      session.Warn(what + " has been finished.");
    } else if (!save.journal.empty()) {
      // Kept where it is: it may be all that is left of the new file.
      session.Warn(what + " could not be finished: " + save.reason + ". The copy is kept in " +
                   save.journal + " and will be told of at every start until it is removed" +
                   (save.path.empty() ? "; the file it was for may be incomplete."
                                      : "; " + save.path + " may be incomplete: check it."));
    } else {
      session.Warn(what + " could not be finished (" + save.reason + ").");
    }
  }
}

constexpr std::string_view kNotCreatedText = "TALVEN.CFG not opened. Check here for correct path";

// A file written before the newer-release settings existed gets their defaults, as a
// first start would have made them, and their folder; nothing else of it changes.
void AddNewerDefaults(const Session& target, const std::string& home, const ConfigRecord& read) {
  const auto unset = [](const ConfigRecord& record) {
    return record.newReleaseFormat == 0 && record.newReleaseOutputFolder.empty();
  };
  if (!unset(read)) return;
  const ConfigRecord defaults = FirstRunRecord(home);
  if (defaults.newReleaseOutputFolder.empty()) return;  // too long a home for its field
  if (platform::Status(defaults.newReleaseOutputFolder) == platform::PathKind::Missing)
    platform::CreateFolder(defaults.newReleaseOutputFolder);
  // Quietly: a file that may not be written keeps working as it is.
  SilentPrompter silent;
  UpdateRecord(Session{silent, target.homeFolder}, [&](ConfigRecord& fresh) {
    if (!unset(fresh)) return;  // another run added them meanwhile
    fresh.newReleaseFormat = defaults.newReleaseFormat;
    fresh.newReleaseOutputFolder = defaults.newReleaseOutputFolder;
    fresh.newReleaseOutputFolderDisplay = defaults.newReleaseOutputFolderDisplay;
  });
}

// Writes the first-run record over a file that is there but empty, under the lock, unless
// another run filled it meanwhile.
int FillEmptyConfiguration(const Session& target, const std::string& image) {
  const CConfigLock lock(target);
  if (lock.GaveUp()) return 0;
  const auto now = platform::ReadFilePrefix(target.ConfigPath(), 1);
  if (now && !now->empty()) return 1;
  return WriteConfigImage(target, image, std::string(kNotCreatedText), {}, /*creating=*/true);
}

}  // namespace

std::string StartFolderPath(bool fromMenu) {
  const auto current = platform::CurrentFolder();
  const auto home = platform::UserHomeFolder();
  if (!home) return {};
  const bool inUserHome = current && platform::SameFolder(*current, *home);
  if (!fromMenu &&
      !(inUserHome && !platform::NameTaken(platform::JoinPath(*home, kConfigFileName))))
    return {};
  return platform::JoinPath(*home, "TALVEN");
}

std::string StartFolder(bool fromMenu) {
  const std::string folder = StartFolderPath(fromMenu);
  if (!folder.empty() && platform::Status(folder) == platform::PathKind::Missing)
    platform::CreateFolder(folder);
  return folder;
}

int EnsureConfiguration(Session& session, const std::string& startFolder) {
  FinishInterruptedSaves(session);
  std::string home = startFolder.empty() ? platform::CurrentFolder().value_or(std::string())
                                         : platform::AbsolutePath(startFolder);
  if (!home.empty()) {
    home = platform::ShortPath(home);
    if (home.back() != platform::kSeparator) home += platform::kSeparator;
  }
  const Session target{session.prompter, home};
  const std::string configPath = target.ConfigPath();
  // A home folder named that is not there yet is made, as a first start there makes its
  // folders; one that cannot be made is said at once, by its name.
  if (!startFolder.empty() && !home.empty() &&
      platform::Status(home) == platform::PathKind::Missing && !MakeFolderChain(home)) {
    // Said with the folder that is in the way: the nearest above that is there.
    std::string above = FolderOfPath(home);
    while (!above.empty() && platform::Status(above) == platform::PathKind::Missing) {
      const std::string next = FolderOfPath(above);
      if (next == above) break;
      above = next;
    }
    const bool folder = platform::Status(above) == platform::PathKind::Folder;
    session.Warn(WithPathAndReason(
        "The home folder " + home + " does not exist and cannot be made.", above,
        !folder ? std::string_view("not a folder")
                : !platform::IsWritable(above) ? std::string_view("Permission denied")
                                               : std::string_view("no folder can be made in it")));
    return 0;
  }

  // A file that is missing, or empty, is made anew; one that is there but cannot be
  // read is a read failure, and nothing is written over it.
  std::string reason;
  auto existing = platform::ReadFilePrefix(configPath, kRecordSize, &reason);
  if (!existing && platform::NameTaken(configPath)) {
    // Another run may have made the file just after this one found none: only a file
    // that is there and still cannot be read is one. (A file another run makes after
    // this look is found when this run goes to make its own.)
    existing = platform::ReadFilePrefix(configPath, kRecordSize, &reason);
    if (!existing && platform::NameTaken(configPath)) {
      session.homeFolder = home;
      session.Warn(WithPathAndReason(std::string(RecordTexts{}.notRead), configPath, reason));
      return 0;
    }
  }
  if (!existing || existing->empty()) {
    const ConfigRecord defaults = FirstRunRecord(home);
    if (const auto problem = CheckRecordFits(defaults)) {
      session.Warn("TALVEN.CFG not created: the folder " + home +
                   " is too long to be stored in it. " + *problem);
      return 0;
    }
    for (const char* name : kDefaultFolders) {
      const std::string folder = home + name;
      if (platform::Status(folder) == platform::PathKind::Missing) platform::CreateFolder(folder);
    }
    std::string image(kRecordSize, '\0');
    EncodeRecord(defaults, image);
    if (existing) {
      if (!FillEmptyConfiguration(target, image)) return 0;
    } else {
      // Made only where no file is: a run that made one meanwhile keeps its record.
      const auto made = platform::CreateNewFile(configPath, image);
      if (!made && made.outcome != platform::ReplaceResult::Outcome::Exists) {
        if (made.outcome == platform::ReplaceResult::Outcome::NotOpened)
          session.Warn(WithPathAndReason(std::string(kNotCreatedText), configPath, made.reason));
        else
          session.Warn("TALVEN.CFG could not be created (" + made.reason + ").");
        return 0;
      }
    }
    // The file read above opened; the one made now must open too.
    if (!platform::ReadFilePrefix(configPath, 0)) {
      session.homeFolder = home;
      session.Warn("TALVEN.CFG not opened.");
      return 0;
    }
  }

  session.homeFolder = home;
  // What killed runs left in the folders every run writes into goes at any start, not
  // only at the next save there.
  platform::RemoveDeadTemporaries(home.empty() ? std::string(".") : home);
  // Only a whole record: a short or damaged file is left as it is.
  if (existing && existing->size() >= kRecordSize) {
    const ConfigRecord read = DecodeRecord(*existing);
    if (platform::IsAbsolutePath(read.scriptFolder))
      platform::RemoveDeadTemporaries(read.scriptFolder);
    AddNewerDefaults(target, home, read);
  }
  return 1;
}

}  // namespace talven
