// SPDX-License-Identifier: MIT
#include "core/scripts/ScriptWriter.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/config/Values.h"
#include "core/folders/PathCompact.h"
#include "core/scripts/FingerprintMap.h"
#include "core/scripts/Names.h"
#include "core/scripts/OverWrite.h"
#include "platform/Platform.h"

namespace talven {

std::optional<std::string> FolderWordProblem(std::string_view setting, std::string_view folder) {
  if (folder.empty())
    return "No folder is kept in " + std::string(setting) +
           ": choose one in the function's dialog.";
  if (!IsScriptSafe(folder))
    return "The folder " + Printable(folder) +
           " cannot be named in a script: it holds a line break, another control character or "
           "a double quote. Choose another folder.";
  // AutoCAD would take it from a folder of its own, and the listing from the one it was
  // started in; a word that starts with a parenthesis would even be AutoLISP.
  if (!platform::IsAbsolutePath(folder))
    return "The folder kept in " + std::string(setting) + ", " + Printable(folder) +
           ", is no full path, so AutoCAD would not find it where TALVEN lists it. Choose the "
           "folder again, or set it to a full path.";
  return std::nullopt;
}

ScriptText::ScriptText(Sink sink) : m_sink(std::move(sink)) {
  // A line longer than what is left of a piece goes in whole before the piece is handed on.
  m_text.reserve(kPiece + 4096);
}

ScriptText::Folder::Folder(std::string_view folder)
    : prefix(FolderPrefix(folder)), hasBlank(prefix.find(' ') != std::string::npos) {}

void ScriptText::FileWord(const Folder& folder, std::string_view name) {
  const bool quoted = folder.hasBlank || name.find(' ') != std::string_view::npos;
  if (quoted) m_text += '"';
  m_text += folder.prefix;
  m_text += name;
  if (quoted) m_text += '"';
}

void ScriptText::HandOn() {
  // Once a piece is refused the rest is not handed on: the lines stop there.
  if (!m_stopped && !m_sink(m_text)) m_stopped = true;
  m_text.clear();
}

bool ScriptText::Finish() {
  if (!m_text.empty()) HandOn();
  return !m_stopped;
}

std::string OutputOf(const ConfigRecord& record, const OutputPlace& place,
                     std::string_view drawing) {
  return place.rename ? PathIn(record.*place.folder, place.rename(drawing))
                      : PathIn(record.*place.folder, drawing);
}

namespace {

std::string SameOutputText(const ConfigRecord& record, std::string_view first,
                           std::string_view second, const OutputPlace& place) {
  return "The drawings " + Printable(first) + " and " + Printable(second) +
         " would both be saved as " + Printable(OutputOf(record, place, second)) +
         ", since AutoCAD on Windows does not tell letter case apart in file names. Rename one "
         "of them or leave it out. No script was written.";
}

// Of drawings saved under their own names, in the list's order: names alike but for
// letter case stand together there, so each is compared with the one before it. The
// first pair alike, in that order; none either when no two are alike or when the
// drawings are not in that order.
std::optional<std::pair<std::size_t, std::size_t>> AlikeInListOrder(const NameList& selected,
                                                                    bool& inOrder) {
  inOrder = true;
  for (std::size_t i = 1; i < selected.size(); ++i) {
    const int order = CompareCaseAside(selected[i - 1], selected[i]);
    if (order == 0) return std::pair(i - 1, i);
    if (order > 0) {
      inOrder = false;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckOutputsDiffer(const ConfigRecord& record, const NameList& selected,
                                              const ScriptFormat& format) {
  if (!format.outputs) return std::nullopt;
  const OutputPlace place = format.outputs(record);
  if (!place.folder) return std::nullopt;
  // The outputs share the folder: two are one file exactly when their names fold alike.
  if (!place.rename) {
    bool inOrder = false;
    if (const auto pair = AlikeInListOrder(selected, inOrder))
      return SameOutputText(record, selected[pair->first], selected[pair->second], place);
    if (inOrder) return std::nullopt;
  }
  std::string scratch;
  const auto folded = [&](std::string_view drawing) -> const std::string& {
    if (place.rename)
      scratch = place.rename(drawing);
    else
      scratch.assign(drawing);
    FoldLetters(scratch);
    return scratch;
  };
  // Fingerprints of the folded names, put in order: when no two are alike, no two outputs
  // are. Sorted rather than looked up in a table, whose million slots would each be a
  // wait for memory.
  std::vector<std::uint64_t> fingerprints;
  fingerprints.reserve(selected.size());
  for (const std::string_view drawing : selected) fingerprints.push_back(TextHash(folded(drawing)));
  SortFingerprints(fingerprints);
  std::vector<std::uint64_t> alike;  // the fingerprints that come more than once
  for (std::size_t i = 1; i < fingerprints.size(); ++i) {
    if (fingerprints[i] == fingerprints[i - 1] &&
        (alike.empty() || alike.back() != fingerprints[i]))
      alike.push_back(fingerprints[i]);
  }
  if (alike.empty()) return std::nullopt;
  std::vector<std::uint64_t>().swap(fingerprints);
  // Two outputs are alike, or two fingerprints only: the first pair in list order is
  // found by the texts of the names with those fingerprints.
  std::unordered_map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const std::string& name = folded(selected[i]);
    if (!std::binary_search(alike.begin(), alike.end(), TextHash(name))) continue;
    const auto [found, added] = names.emplace(name, i);
    if (!added) return SameOutputText(record, selected[found->second], selected[i], place);
  }
  return std::nullopt;
}

std::optional<std::string> CheckOutputsOverDrawings(const ConfigRecord& record,
                                                    const NameList& selected,
                                                    const ScriptFormat& format) {
  if (!format.outputs) return std::nullopt;
  const OutputPlace place = format.outputs(record);
  if (!place.folder) return std::nullopt;
  std::string in = FolderPrefix(record.inputFolder), out = FolderPrefix(record.*place.folder);
  FoldLetters(in);
  FoldLetters(out);
  // In one folder each drawing is saved over itself, as the replace answer says.
  if (in == out) return std::nullopt;
  const bool outputInside = out.starts_with(in), inputInside = in.starts_with(out);
  if (!outputInside && !inputInside) return std::nullopt;
  // What stands between the two folders: the output of a drawing is in the input tree as
  // `between` and its name, or an input is in the output folder as `between` and its name.
  const std::string between = outputInside ? out.substr(in.size()) : in.substr(out.size());
  const auto folded = [](std::string_view text) {
    std::string key(text);
    FoldLetters(key);
    return key;
  };
  const auto renamed = [&](std::string_view drawing) {
    return place.rename ? place.rename(drawing) : std::string(drawing);
  };
  // The drawings by their folded names under the input folder, of those the outputs may meet.
  std::unordered_map<std::string, std::size_t> drawings;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    std::string key = folded(selected[i]);
    if (!outputInside || key.starts_with(between)) drawings.emplace(std::move(key), i);
  }
  for (std::size_t i = 0; i < selected.size() && !drawings.empty(); ++i) {
    std::string key = folded(renamed(selected[i]));
    if (outputInside) {
      key.insert(0, between);
    } else {
      if (!key.starts_with(between)) continue;
      key.erase(0, between.size());
    }
    const auto found = drawings.find(key);
    if (found == drawings.end() || found->second == i) continue;
    return "The drawing " + Printable(selected[i]) + " would be saved as " +
           Printable(OutputOf(record, place, selected[i])) + ", which is the drawing " +
           Printable(selected[found->second]) +
           " of the list: the script would replace it before it converts it. Choose an output "
           "folder outside the input folder's tree. No script was written.";
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRefusal(const ConfigRecord& record, const NameList& selected,
                                         const ScriptFormat& format) {
  for (const TextField folder : format.folders(record)) {
    const FieldInfo* field = FindField(folder);
    if (auto problem = FolderWordProblem(field->name, record.*folder)) return problem;
  }
  if (format.refusal) {
    if (auto refusal = format.refusal(record)) return refusal;
  }
  if (selected.IsEmpty()) return "No Files Selected!";
  const auto unsafe = std::find_if_not(selected.begin(), selected.end(),
                                       [](std::string_view name) { return IsScriptSafe(name); });
  if (unsafe != selected.end())
    return "The drawing " + Printable(*unsafe) +
           " cannot be named in a script: its name holds a line break, another control "
           "character or a double quote.";
  if (auto problem = CheckOutputsDiffer(record, selected, format)) return problem;
  return CheckOutputsOverDrawings(record, selected, format);
}

bool ComposeScript(const ConfigRecord& record, const NameList& selected, const ScriptFormat& format,
                   const ScriptText::Sink& sink) {
  ScriptText script(sink);
  format.lines(record, selected, script);
  script << kScriptEnd;
  return script.Finish();
}

std::vector<std::string> OutputSubfolders(const ConfigRecord& record, const NameList& selected,
                                          const ScriptFormat& format) {
  std::vector<std::string> folders;
  if (!format.outputs) return folders;
  const OutputPlace place = format.outputs(record);
  if (!place.folder) return folders;
  for (const std::string_view drawing : selected) {
    if (std::none_of(drawing.begin(), drawing.end(), platform::IsSeparator)) continue;
    std::string folder = FolderOfPath(OutputOf(record, place, drawing));
    // The drawings of one subfolder stand together in the list.
    if (!folder.empty() && (folders.empty() || folders.back() != folder))
      folders.push_back(std::move(folder));
  }
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

std::optional<std::string> MakeOutputFolders(const ConfigRecord& record, const NameList& selected,
                                             const ScriptFormat& format, std::size_t& made) {
  made = 0;
  for (const std::string& folder : OutputSubfolders(record, selected, format)) {
    const auto chain = MakeFolderChain(folder);
    if (!chain)
      return "The output folder " + Printable(folder) +
             " could not be made, and AutoCAD would stop at its first drawing. No script was "
             "created.";
    made += *chain;
  }
  return std::nullopt;
}

int WriteScript(const Session& session, const NameList& selected, const ScriptFormat& format,
                const ConfigRecord* stored, bool refusalChecked, const ScriptWatch* watch) {
  // One record for the whole step: the script is written to the file decided on, with
  // the settings read with it, whatever another run stores meanwhile.
  ConfigRecord record;
  COverWrite nameStep(session);
  if (stored) {
    record = *stored;
    if (!nameStep.GetFileNameFor(record)) return 0;
  } else if (!nameStep.GetFileName(&record)) {
    return 0;
  }
  if (const auto problem = CheckScriptPath(record.scriptPath)) {
    session.Warn(*problem, kApplicationTitle);
    return 0;
  }
  const std::string scriptFile = record.scriptPath + std::string(kScriptExtension);
  // Looked at again here, a script another run made since the name was decided would be
  // taken for one the user agreed to replace.
  const bool replacing = nameStep.MayReplace();
  // The lines do not depend on the script's own path, which the name step may change.
  if (!(stored && refusalChecked)) {
    if (const auto refusal = ScriptRefusal(record, selected, format)) {
      session.Warn(*refusal, kApplicationTitle);
      return 0;
    }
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
      replacing ? LockAsTold(session.prompter, scriptFile, platform::LockWhileSaving)
                : platform::FileLock();
  if (lock.GaveUp()) return 0;
  // Composed straight into the new file: the script is never whole in memory.
  const auto compose = [&](const platform::PieceWriter& write) {
    if (!watch) return ComposeScript(record, selected, format, write);
    const bool whole = ComposeScript(record, selected, format, [&](std::string_view piece) {
      watch->piece(piece);
      return write(piece);
    });
    if (whole) watch->end();
    return whole;
  };
  const auto result = replacing ? platform::ReplaceFile(scriptFile, compose)
                                : platform::CreateNewFile(scriptFile, compose);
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
