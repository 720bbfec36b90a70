// SPDX-License-Identifier: MIT
#include "core/scripts/OverWrite.h"

#include "core/config/Save14.h"
#include "platform/Platform.h"

namespace talven {
namespace {
constexpr const char* kErrorCaption = "TALVEN Error";
constexpr RecordTexts kTexts{"TALVEN.CFG !opened.  Check COverWrite:: GetFileName",
                             "TALVEN.CFG !opened.  Check COverWrite::GetFileName", kErrorCaption};
}  // namespace

int COverWrite::GetFileName(ConfigRecord* decided) {
  CSave14 holder(m_session, kTexts);
  if (!holder.ReadFile()) return 0;
  ConfigRecord record = holder;
  if (!GetFileNameFor(record)) return 0;
  if (decided) *decided = std::move(record);
  return 1;
}

int COverWrite::GetFileNameFor(ConfigRecord& record) {
  m_mayReplace = false;
  std::string scriptPath = record.scriptPath;
  if (!platform::NameTaken(scriptPath + std::string(kScriptExtension))) return 1;

  // The replace question is about the file that will be written: the name chosen,
  // without its extension, with ".SCR".
  const SaveFileAnswer answer = m_session.prompter.AskSaveFile(
      {scriptPath, kScriptDefaultExtension, kScriptFileFilter, /*overwritePrompt=*/true,
       [](const std::string& chosen) { return ScriptFileFor(chosen); }});
  if (answer.result == SaveFileAnswer::Result::Cancel) return 0;
  if (answer.result == SaveFileAnswer::Result::Ok) scriptPath = CutExtension(answer.path);
  // The answer agreed to replace the file it names when it was there; a name picked
  // instead that was free is a new file.
  const bool mayReplace = platform::NameTaken(scriptPath + std::string(kScriptExtension));

  if (const auto problem = CheckScriptPath(scriptPath)) {
    m_session.Warn(*problem, kErrorCaption);
    return 0;
  }
  if (const auto problem = CheckScriptPathFits(scriptPath)) {
    m_session.Warn(*problem, kErrorCaption);
    return 0;
  }
  // Stored into a fresh read, so that what changed meanwhile elsewhere stays.
  if (!UpdateRecord(
          m_session, [&](ConfigRecord& fresh) { fresh.scriptPath = scriptPath; }, kTexts))
    return 0;
  record.scriptPath = std::move(scriptPath);
  m_mayReplace = mayReplace;
  return 1;
}

}  // namespace talven
