#include "core/config/Save14.h"

#include "platform/Platform.h"

namespace talven {

CSave14::CSave14(const Session& session) : m_session(session), m_image(kRecordSize, '\0') {}

int CSave14::ReadFile() {
  const auto bytes = platform::ReadFilePrefix(m_session.ConfigPath(), kRecordSize);
  if (!bytes) {
    m_session.Warn("TALVEN.CFG !opened. Check CSave14::ReadFile");
    return 0;
  }
  // A short file reads as if its missing bytes were zeros.
  m_image = *bytes;
  m_image.resize(kRecordSize, '\0');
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
  if (!WriteConfigImage(m_session, image, "TALVEN.CFG !opened. Check CSave14::WriteFile"))
    return 0;
  m_image = std::move(image);
  m_read = DecodeRecord(m_image);
  return 1;
}

int WriteConfigImage(const Session& session, const std::string& image,
                     const std::string& notOpenedText, const std::string& caption, bool creating) {
  const auto result = platform::ReplaceFile(session.ConfigPath(), image);
  if (result) return 1;
  if (result.outcome == platform::ReplaceResult::Outcome::NotOpened)
    session.Warn(notOpenedText, caption);
  else if (creating)
    session.Warn("TALVEN.CFG could not be created (" + result.reason + ").", caption);
  else if (result.previousKept)
    session.Warn("TALVEN.CFG could not be written (" + result.reason +
                     "). The previous settings are kept.",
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
  record.foldersDiffer = 1;
  record.purgeRepeat = 1;
  record.twoLineCommands = " projectname project1";
  return record;
}

int UpdateRecord(const Session& session, const std::function<void(ConfigRecord&)>& change) {
  const CConfigLock lock(session);
  CSave14 record(session);
  if (!record.ReadFile()) return 0;
  change(record);
  return record.WriteFile();
}

int EnsureConfiguration(Session& session, const std::string& startFolder) {
  std::string home = startFolder.empty() ? platform::CurrentFolder().value_or(std::string())
                                         : platform::AbsolutePath(startFolder);
  if (!home.empty()) {
    home = platform::ShortPath(home);
    if (home.back() != platform::kSeparator) home += platform::kSeparator;
  }
  const Session target{session.prompter, home};
  const std::string configPath = target.ConfigPath();

  // A file that is missing, or empty, is made anew; one that is there but cannot be
  // read is a read failure, and nothing is written over it.
  const auto existing = platform::ReadFilePrefix(configPath, 1);
  if (!existing && platform::Status(configPath) != platform::PathKind::Missing) {
    session.homeFolder = home;
    session.Warn("TALVEN.CFG !opened. Check CSave14::ReadFile");
    return 0;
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
    if (!WriteConfigImage(target, image, "TALVEN.CFG not opened. Check here for correct path", {},
                          /*creating=*/true))
      return 0;
  }

  session.homeFolder = home;
  if (!platform::ReadFilePrefix(configPath, 0)) {
    session.Warn("TALVEN.CFG not opened.");
    return 0;
  }
  return 1;
}

}  // namespace talven
