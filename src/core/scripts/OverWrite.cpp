#include "core/scripts/OverWrite.h"

#include "core/config/ConfigRecord.h"
#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "platform/Platform.h"
#include "core/scripts/ScriptWriter.h"

namespace talven {
namespace {
constexpr const char* kErrorCaption = "TALVEN Error";
}

std::string CutExtension(std::string_view path) {
  const std::size_t nameStart = path.size() - CPathCompact::FileNamePart(path).size();
  const std::size_t stop = path.rfind('.');
  if (stop == std::string_view::npos || stop < nameStart) return std::string(path);
  return std::string(path.substr(0, stop));
}

std::string ScriptFileFor(std::string_view chosen) {
  return CutExtension(chosen) + std::string(kScriptExtension);
}

int COverWrite::GetFileName() {
  const auto bytes = platform::ReadFilePrefix(m_session.ConfigPath(), kRecordSize);
  if (!bytes) {
    m_session.Warn("TALVEN.CFG !opened.  Check COverWrite:: GetFileName", kErrorCaption);
    return 0;
  }
  // A short file is written back with its missing bytes as zeros.
  std::string image = *bytes;
  image.resize(kRecordSize, '\0');

  std::string scriptPath = ReadText(image, kScriptPathOffset, kScriptPathWidth);
  if (platform::Status(scriptPath + std::string(kScriptExtension)) == platform::PathKind::Missing)
    return 1;

  // The replace question is about the file that will be written: the name chosen,
  // without its extension, with ".SCR".
  const SaveFileAnswer answer = m_session.prompter.AskSaveFile(
      {scriptPath, kScriptDefaultExtension, kScriptFileFilter, /*overwritePrompt=*/true,
       [](const std::string& chosen) { return ScriptFileFor(chosen); }});
  if (answer.result == SaveFileAnswer::Result::Cancel) return 0;
  if (answer.result == SaveFileAnswer::Result::Ok) scriptPath = CutExtension(answer.path);

  if (const auto problem = CheckScriptPath(scriptPath)) {
    m_session.Warn(*problem, kErrorCaption);
    return 0;
  }
  if (scriptPath.size() >= kScriptPathWidth) {
    m_session.Warn("The script path " + scriptPath + " is too long: no more than " +
                       std::to_string(kScriptPathWidth - 1) + " characters fit.",
                   kErrorCaption);
    return 0;
  }
  // Written into a fresh read, so that what changed meanwhile elsewhere stays.
  const CConfigLock lock(m_session);
  const auto fresh = platform::ReadFilePrefix(m_session.ConfigPath(), kRecordSize);
  if (!fresh) {
    m_session.Warn("TALVEN.CFG !opened.  Check COverWrite:: GetFileName", kErrorCaption);
    return 0;
  }
  image = *fresh;
  image.resize(kRecordSize, '\0');
  WriteText(image, kScriptPathOffset, kScriptPathWidth, scriptPath);
  return WriteConfigImage(m_session, image, "TALVEN.CFG !opened.  Check COverWrite::GetFileName",
                          kErrorCaption);
}

}  // namespace talven
