#include "core/viewer/ScriptLines.h"

#include <algorithm>

#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "core/folders/PathCompact.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/OverWrite.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {

std::optional<std::vector<std::string>> ListScripts(std::string_view scriptFolder) {
  const std::string folder = FolderPrefix(scriptFolder);
  auto entries = platform::ReadFolder(folder);
  // A missing folder has no scripts; one that is there but cannot be read is unknown.
  if (!entries && platform::Status(folder) == platform::PathKind::Folder) return std::nullopt;
  if (!entries) entries.emplace();
  std::vector<std::string> names;
  for (platform::DirEntry& entry : *entries) {
    if (!entry.isFile || entry.hidden || !HasExtension(entry.longName, kScriptExtension)) continue;
    const std::string path = folder + entry.longName;
    if (platform::Status(path) != platform::PathKind::File || !platform::IsWritable(path)) continue;
    names.push_back(std::move(entry.longName));
  }
  SortNames(names);
  return names;
}

Message NoScriptsMessage(const std::string& folder) {
  return {"No Script file(s) found in " + folder, kApplicationTitle, MessageIcon::None};
}

int StoreScriptFolder(const Session& session, const std::string& folder) {
  return UpdateRecord(session, [&](ConfigRecord& record) { record.scriptFolder = folder; });
}

int StoreChosenScript(const Session& session, const std::string& folder, const std::string& name,
                      std::string* file) {
  const std::string chosen = BuildScriptPath(folder, name);
  if (!UpdateRecord(session,
                    [&](ConfigRecord& record) { record.scriptPath = CutExtension(chosen); }))
    return 0;
  if (file) *file = chosen;
  return 1;
}

std::vector<std::string> SplitScriptLines(std::string_view text, std::vector<LineEnd>* ends) {
  std::vector<std::string> lines;
  if (ends) ends->clear();
  const auto keep = [&](std::string_view line, LineEnd end) {
    lines.emplace_back(line);
    if (ends) ends->push_back(end);
  };
  ScriptLineSplitter splitter;
  splitter.Feed(text, keep);
  splitter.Finish(keep);
  return lines;
}

std::string JoinScriptLines(std::span<const std::string> lines, const std::vector<bool>& marked,
                            std::span<const LineEnd> ends) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < marked.size() && marked[i]) continue;
    text += lines[i];
    if (i + 1 < lines.size())
      text += i < ends.size() && ends[i] == LineEnd::CrLf ? "\r\n" : "\n";
    else if (lines[i].empty() || lines[i].back() != ' ')
      text += ' ';
  }
  return text;
}

std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  return hash;
}

ScriptFile ParseScriptFile(std::string path, std::string_view bytes) {
  ScriptFile script{std::move(path), {}, {}, Fingerprint(bytes)};
  script.lines = SplitScriptLines(bytes, &script.ends);
  return script;
}

std::optional<ScriptFile> ReadScriptLines(const Session& session, const std::string& file) {
  std::string reason;
  const auto text = platform::ReadWholeFile(file, &reason);
  if (!text) {
    session.Warn(
        WithPathAndReason("Script file !opened. Check CSpView::OnInitDialog", file, reason));
    return std::nullopt;
  }
  ScriptFile script = ParseScriptFile(file, *text);
  if (script.lines.empty()) session.prompter.ShowMessage(NoScriptsMessage(script.path));
  return script;
}

std::optional<ScriptFile> ReadScriptLines(const Session& session) {
  CSave14 record(session);
  if (!record.ReadFile()) return std::nullopt;
  return ReadScriptLines(session, ScriptFileOf(record.scriptPath));
}

namespace {

// What a save of a script tells when it fails: the file is as it was (or may be torn).
void WarnNotSaved(const Session& session, const std::string& path,
                  const platform::ReplaceResult& result) {
  if (result.outcome == platform::ReplaceResult::Outcome::NotOpened) {
    session.Warn(result.reason == platform::kNotRegularFile ? path + ": " + result.reason : path,
                 "Cannot Open SCR file");
    return;
  }
  session.Warn(
      "The script file " + path + " could not be written (" + result.reason +
          (result.previousKept ? "). The previous file is kept." : "), and may be incomplete."),
      "Cannot Open SCR file");
}

}  // namespace

int SaveScriptWithoutLines(const Session& session, const std::string& path,
                           std::vector<std::size_t> numbers, std::size_t* lineCount) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  const platform::FileLock lock = platform::LockWhileSaving(path);
  std::size_t lines = 0;
  bool readFailed = false;
  std::string reason;
  const auto produce = [&](const platform::PieceWriter& write) {
    // Each line's end is written when the next line comes: the last line of all takes a
    // blank instead, unless it ends in one.
    std::string out;
    out.reserve((std::size_t{1} << 20) + 4096);
    bool writing = true;
    auto next = numbers.begin();
    bool pendingKept = false;
    LineEnd pendingEnd = LineEnd::None;
    char pendingLast = '\0';
    const auto take = [&](std::string_view line, LineEnd end) {
      ++lines;
      if (pendingKept) out += pendingEnd == LineEnd::CrLf ? "\r\n" : "\n";
      pendingKept = next == numbers.end() || *next != lines;
      if (!pendingKept) ++next;
      if (pendingKept) {
        out += line;
        pendingEnd = end;
        pendingLast = line.empty() ? '\0' : line.back();
      }
      if (out.size() >= (std::size_t{1} << 20)) {
        writing = writing && write(out);
        out.clear();
      }
    };
    ScriptLineSplitter splitter;
    readFailed = !platform::ReadFileInPieces(
        path,
        [&](std::string_view piece) {
          splitter.Feed(piece, take);
          return writing;
        },
        &reason);
    if (readFailed || !writing) return false;
    splitter.Finish(take);
    if (pendingKept && pendingLast != ' ') out += ' ';
    // A number beyond the lines writes nothing.
    return next == numbers.end() && write(out);
  };
  const auto result = platform::ReplaceFile(path, produce);
  if (readFailed) {
    session.Warn(
        WithPathAndReason("Script file !opened. Check CSpView::OnInitDialog", path, reason));
    return 0;
  }
  if (lineCount) *lineCount = lines;
  if (!result && !numbers.empty() && numbers.back() > lines) return -1;
  if (!result) {
    WarnNotSaved(session, path, result);
    return 0;
  }
  ShowCreatedMessage(session, path);
  return 1;
}

int SaveScriptWithoutMarked(const Session& session, const ScriptFile& script,
                            const std::vector<bool>& marked) {
  const std::string& path = script.path;
  // Lines saved over a script that another run has written since would lose it. The lock
  // holds off a writer between this look and the save.
  const platform::FileLock lock = platform::LockWhileSaving(path);
  if (const auto now = platform::ReadWholeFile(path);
      now && Fingerprint(*now) != script.fingerprint) {
    session.Warn("The script file " + path +
                     " was changed by another run after it was read, and is kept as it is now. "
                     "Open it again to remove lines.",
                 "Cannot Open SCR file");
    return 0;
  }
  const auto result =
      platform::ReplaceFile(path, JoinScriptLines(script.lines, marked, script.ends));
  if (!result) {
    WarnNotSaved(session, path, result);
    return 0;
  }
  ShowCreatedMessage(session, path);
  return 1;
}

}  // namespace talven
