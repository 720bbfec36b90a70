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

  const SaveFileAnswer answer = m_session.prompter.AskSaveFile(
      {scriptPath, kScriptDefaultExtension, kScriptFileFilter, /*overwritePrompt=*/true});
  if (answer.result == SaveFileAnswer::Result::Cancel) return 0;
  if (answer.result == SaveFileAnswer::Result::Ok) scriptPath = CutExtension(answer.path);

  if (scriptPath.size() >= kScriptPathWidth) {
    m_session.Warn("The script path " + scriptPath + " is too long: no more than " +
                       std::to_string(kScriptPathWidth - 1) + " characters fit.",
                   kErrorCaption);
    return 0;
  }
  WriteText(image, kScriptPathOffset, kScriptPathWidth, scriptPath);
  return WriteConfigImage(m_session, image, "TALVEN.CFG !opened.  Check COverWrite::GetFileName",
                          kErrorCaption);
}

}  // namespace talven
