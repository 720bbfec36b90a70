#include "core/scripts/ScriptWriter.h"

#include <algorithm>
#include <unordered_map>

#include "core/config/Values.h"
#include "core/folders/PathCompact.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/OverWrite.h"
#include "platform/Platform.h"

namespace talven {
std::string Printable(std::string_view text) {
  std::string shown(text);
  std::replace_if(shown.begin(), shown.end(), IsControlByte, '?');
  return shown;
}

bool IsScriptSafe(std::string_view text) {
  // One pass: every drawing of a large folder is checked.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return IsControlByte(c) || c == '"'; });
}

void ScriptText::Line(std::string_view line) {
  m_text += line;
  m_text += kScriptLineEnd;
}

void ScriptText::AppendFileWord(std::string& line, std::string_view folderPrefix,
                                std::string_view name) {
  const bool quoted =
      folderPrefix.find(' ') != std::string_view::npos || name.find(' ') != std::string_view::npos;
  if (quoted) line += '"';
  line += folderPrefix;
  line += name;
  if (quoted) line += '"';
}

std::optional<std::string> CheckOutputsDiffer(const ConfigRecord& record,
                                              std::span<const std::string> selected,
                                              const ScriptFormat& format) {
  if (!format.output) return std::nullopt;
  std::unordered_map<std::string, std::size_t> seen;
  seen.reserve(selected.size());
  for (std::size_t i = 0; i < selected.size(); ++i) {
    std::string key = format.output(record, selected[i]);
    std::transform(key.begin(), key.end(), key.begin(), FoldCase);
    const auto [found, added] = seen.emplace(std::move(key), i);
    if (added) continue;
    return "The drawings " + Printable(selected[found->second]) + " and " + Printable(selected[i]) +
           " would both be saved as " + Printable(format.output(record, selected[i])) +
           ", since AutoCAD on Windows does not tell letter case apart in file names. Rename "
           "one of them or leave it out. No script was written.";
  }
  return std::nullopt;
}

ComposedScript ComposeScript(const ConfigRecord& record, std::span<const std::string> selected,
                             const ScriptFormat& format) {
  for (const TextField folder : format.folders(record)) {
    if (!IsScriptSafe(record.*folder))
      return {{},
              "The folder " + Printable(record.*folder) +
                  " cannot be named in a script: it holds a line break, another control "
                  "character or a double quote. Choose another folder."};
  }
  if (format.refusal) {
    if (auto refusal = format.refusal(record)) return {{}, std::move(*refusal)};
  }
  if (selected.empty()) return {{}, "No Files Selected!"};
  const auto unsafe = std::find_if_not(selected.begin(), selected.end(),
                                       [](const std::string& name) { return IsScriptSafe(name); });
  if (unsafe != selected.end())
    return {{},
            "The drawing " + Printable(*unsafe) +
                " cannot be named in a script: its name holds a line break, another control "
                "character or a double quote."};

  if (auto collision = CheckOutputsDiffer(record, selected, format))
    return {{}, std::move(*collision)};

  ScriptText script;
  script.Reserve(selected.size() * 96);
  format.lines(record, selected, script);
  script.Text() += kScriptEnd;
  return {std::move(script.Text()), {}};
}

std::optional<std::string> MakeOutputFolders(const ConfigRecord& record,
                                             std::span<const std::string> selected,
                                             const ScriptFormat& format, std::size_t& made) {
  made = 0;
  if (!format.output) return std::nullopt;
  std::string last;
  for (const std::string& drawing : selected) {
    if (std::none_of(drawing.begin(), drawing.end(), platform::IsSeparator)) continue;
    std::string folder = FolderOfPath(format.output(record, drawing));
    if (folder.empty() || folder == last) continue;
    const auto chain = MakeFolderChain(folder);
    if (!chain)
      return "The output folder " + Printable(folder) +
             " could not be made, and AutoCAD would stop at its first drawing. No script was "
             "created.";
    made += *chain;
    last = std::move(folder);
  }
  return std::nullopt;
}

int WriteScript(const Session& session, std::span<const std::string> selected,
                const ScriptFormat& format, const ConfigRecord* stored, ComposedScript* composed) {
  // One record for the whole step: the script is written to the file decided on, with
  // the settings read with it, whatever another run stores meanwhile.
  ConfigRecord record;
  if (stored) {
    record = *stored;
    if (!COverWrite(session).GetFileNameFor(record)) return 0;
  } else if (!COverWrite(session).GetFileName(&record)) {
    return 0;
  }
  if (const auto problem = CheckScriptPath(record.scriptPath)) {
    session.Warn(*problem, kApplicationTitle);
    return 0;
  }
  const std::string scriptFile = record.scriptPath + std::string(kScriptExtension);
  // A file that was not there when the name was decided is never replaced: another run
  // that made it meanwhile keeps its script.
  const bool replacing = platform::NameTaken(scriptFile);
  // The lines do not depend on the script's own path, which the name step may change.
  ComposedScript script =
      stored && composed ? std::move(*composed) : ComposeScript(record, selected, format);
  if (!script.refusal.empty()) {
    session.Warn(script.refusal, kApplicationTitle);
    return 0;
  }

  // AutoCAD's SAVEAS makes no folder: the output folders of drawings from subfolders are
  // made now, before the script that needs them is there.
  std::size_t madeFolders = 0;
  if (const auto problem = MakeOutputFolders(record, selected, format, madeFolders)) {
    session.Warn(*problem, kApplicationTitle);
    return 0;
  }

  // A replaced script is held while it is saved, as the line editor holds it.
  const platform::FileLock lock =
      replacing ? platform::LockWhileSaving(scriptFile) : platform::FileLock();
  const auto result = replacing ? platform::ReplaceFile(scriptFile, script.text)
                                : platform::CreateNewFile(scriptFile, script.text);
  if (result.outcome == platform::ReplaceResult::Outcome::Exists) {
    session.Warn("The script file " + Printable(scriptFile) +
                     " was made by another run while this one wrote it, and is kept. No script was "
                     "created.",
                 kApplicationTitle);
    return 0;
  }
  if (result.outcome == platform::ReplaceResult::Outcome::NotOpened) {
    session.Warn("Cannot create script file. Please correct error in path and or filename (" +
                 Printable(scriptFile) + ": " + result.reason + ")");
    return 0;
  }
  if (!result) {
    session.Warn("The script file " + scriptFile + " could not be written (" + result.reason +
                 (result.previousKept
                      ? "). No script was created; an earlier file of that name is kept."
                      : "). No script was created; an earlier file of that name may be "
                        "incomplete."));
    return 0;
  }
  ShowCreatedMessage(session, scriptFile, madeFolders);
  return 1;
}

void ShowCreatedMessage(const Session& session, const std::string& scriptFile,
                        std::size_t madeFolders) {
  std::string text = "Created [ " + scriptFile + " ] file";
  if (madeFolders > 0)
    text += "\n" + std::to_string(madeFolders) +
            " output folder(s) made for the drawings of subfolders.";
  session.prompter.ShowMessage(
      {text, "Verification Information Message", MessageIcon::Information});
}

}  // namespace talven
