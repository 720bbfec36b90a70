// SPDX-License-Identifier: MIT
#include "core/viewer/ScriptLines.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "core/folders/PathCompact.h"
#include "core/scripts/Names.h"
#include "core/scripts/OverWrite.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {

// Lists the scripts of a folder, stores the one chosen, reads a script as lines and saves it again
// with some lines left out. One save works from a ScriptFile held in memory, the other reads the
// file again in pieces; both hold the file's lock, put the kept lines through LineJoiner and
// replace the file in one step. Fingerprints tie a save to the bytes its line choice was made
// from: if the file differs by then, nothing is written. After an answer of ReadAgain,
// CarriedMarks moves the marks to the newly read script.
std::optional<std::vector<std::string>> ListScripts(std::string_view scriptFolder) {
  const std::string folder = FolderPrefix(scriptFolder);
  auto entries = platform::ReadFolder(folder);
  // A missing folder has no scripts; one that is there but cannot be read is unknown.
  if (!entries && platform::Status(folder) == platform::PathKind::Folder) return std::nullopt;
  // Reached without entries when the path is not a folder: the result is then an empty list, not
  // the "unknown" of nullopt.
  if (!entries) entries.emplace();
  std::vector<std::string> names;
  for (platform::DirEntry& entry : *entries) {
    // The entry's own data rules out most names before the next checks ask the file system about
    // each path.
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
  // The record gets the path without its extension, while `file` keeps the name as listed. When
  // the record is not written, `file` is left untouched.
  if (!UpdateRecord(session,
                    [&](ConfigRecord& record) { record.scriptPath = CutExtension(chosen); }))
    return 0;
  if (file) *file = chosen;
  return 1;
}

std::vector<std::string> SplitScriptLines(std::string_view text, std::vector<LineEnd>* ends) {
  std::vector<std::string> lines;
  if (ends) ends->clear();
  // The line is copied because the splitter may hand out a view of its own buffer, which it clears
  // straight after. Both vectors grow together, so index i means the same line in each.
  const auto keep = [&](std::string_view line, LineEnd end) {
    lines.emplace_back(line);
    if (ends) ends->push_back(end);
  };
  ScriptLineSplitter splitter;
  splitter.Feed(text, keep);
  // Hands on a last line that has no LF. "a\nb" gives two lines; "a\n" gives one, with no empty
  // line after it.
  splitter.Finish(keep);
  return lines;
}

namespace {

// The kept lines of a script joined again, as they come, handed on in pieces: each line's
// end is written when the next line comes, and the last line of all takes a blank
// instead, unless it ends in one.
class LineJoiner {
 public:
  explicit LineJoiner(const platform::PieceWriter& write) : m_text(write) {}

  void Take(std::string_view line, LineEnd end, bool kept) {
    // The previous line's end is held back until now because another line, kept or not, proves
    // that it was not the last. With lines A, B and C where C is marked, B still gets its own end
    // and no blank follows.
    if (m_pendingKept) m_text << (m_pendingEnd == LineEnd::CrLf ? "\r\n" : "\n");
    m_pendingKept = kept;
    if (kept) {
      m_text << line;
      m_pendingEnd = end;
      // Noted now, since the text may already have been handed on when Finish needs to know its
      // last character.
      m_endsInBlank = !line.empty() && line.back() == ' ';
    }
    m_text.HandOnWhenFull();
  }
  // False when a piece could not be written.
  bool Finish() {
    // The last line's own end is dropped here: "X\r\n" is saved as "X ". With no lines, or with
    // the last one left out, no blank is added.
    if (m_pendingKept && !m_endsInBlank) m_text << " ";
    return m_text.Finish();
  }
  bool Writing() const { return !m_text.Stopped(); }

 private:
  ScriptText m_text;
  bool m_pendingKept = false;
  // Has meaning only while m_pendingKept is true; a line left out does not update it.
  LineEnd m_pendingEnd = LineEnd::None;
  bool m_endsInBlank = false;
};

}  // namespace

std::string JoinScriptLines(std::span<const std::string> lines, const std::vector<bool>& marked,
                            std::span<const LineEnd> ends) {
  std::string text;
  const platform::PieceWriter keep = [&text](std::string_view piece) {
    text.append(piece);
    return true;
  };
  LineJoiner joiner(keep);
  // Either list may be shorter than `lines`: a line without an end given gets LF, and one without
  // a mark is kept.
  for (std::size_t i = 0; i < lines.size(); ++i)
    joiner.Take(lines[i], i < ends.size() ? ends[i] : LineEnd::Lf,
                !(i < marked.size() && marked[i]));
  joiner.Finish();
  return text;
}

// Bytes go in one at a time, so the sizes of the pieces do not matter: "ab" at once gives the same
// value as "a" and then "b" with the first result as `before`.
std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t before) {
  std::uint64_t hash = before;
  // Without the cast, a byte such as 0xE9 would be sign-extended where char is signed and change
  // the upper bits too. The product wraps at 64 bits by design.
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  return hash;
}

ScriptFile::ScriptFile(std::string path, std::string bytes)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_fingerprint(Fingerprint(m_bytes)) {
  // m_starts already holds 0 for the first line. For "a\nb\n" the first LF adds 2; the second
  // leads to 4, the size, which is no line start and is skipped. The closing entry then makes {0,
  // 2, 4}: two lines. Adding 4 twice would make an empty third line.
  for (std::size_t at = 0; (at = m_bytes.find('\n', at)) != std::string::npos;) {
    if (++at < m_bytes.size()) m_starts.push_back(at);
  }
  if (!m_bytes.empty()) m_starts.push_back(m_bytes.size());
}

// The view points into m_bytes, so it must not outlive this object. `line` must be below
// LineCount(), as the next entry of m_starts is read too.
std::string_view ScriptFile::Line(std::size_t line) const {
  std::string_view text(m_bytes.data() + m_starts[line], m_starts[line + 1] - m_starts[line]);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // A CR that stands just before the LF, in the line, ends it with the LF.
  if (End(line) == LineEnd::CrLf) text.remove_suffix(1);
  return text;
}

LineEnd ScriptFile::End(std::size_t line) const {
  const std::size_t end = m_starts[line + 1];
  if (m_bytes[end - 1] != '\n') return LineEnd::None;
  // The length test keeps the look at the CR inside this line; for a script that begins with a
  // lone LF, end - 2 would wrap below zero. "\r\n" is an empty line with a CrLf end, and "a\r\r\n"
  // keeps its first CR.
  return end - m_starts[line] >= 2 && m_bytes[end - 2] == '\r' ? LineEnd::CrLf : LineEnd::Lf;
}

std::optional<ScriptFile> ReadScriptLines(const Session& session, const std::string& file) {
  std::string reason;
  auto text = platform::ReadWholeFile(file, &reason);
  if (!text) {
    session.Warn(
        WithPathAndReason("Script file !opened. Check CSpView::OnInitDialog", file, reason));
    return std::nullopt;
  }
  ScriptFile script(file, std::move(*text));
  if (script.Empty()) session.prompter.ShowMessage(NoScriptsMessage(script.Path()));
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
    // For a path that is no regular file the reason joins the message itself, and is then left out
    // of the last argument so that it is not shown twice.
    const bool special = result.reason == platform::kNotRegularFile;
    session.Warn(special ? path + ": " + result.reason : path, "Cannot Open SCR file",
                 special ? std::string() : result.reason);
    return;
  }
  session.Warn(
      "The script file " + path + " could not be written (" + result.reason +
          (result.previousKept ? "). The previous file is kept." : "), and may be incomplete."),
      "Cannot Open SCR file");
}

}  // namespace

int SaveScriptWithoutLines(const Session& session, const std::string& path,
                           std::vector<std::size_t> numbers, std::size_t* lineCount,
                           const FindLines& find) {
  const platform::FileLock lock = LockAsTold(session.prompter, path, platform::LockWhileSaving);
  if (lock.GaveUp()) return 0;
  std::string reason;
  // `reason` is captured by reference: both `find` and the reading below fill it, so the message
  // carries the words of whichever failed.
  const auto notRead = [&] {
    session.Warn(
        WithPathAndReason("Script file !opened. Check CSpView::OnInitDialog", path, reason));
    return 0;
  };
  std::optional<std::uint64_t> found;
  if (find) {
    found = find(numbers, reason);
    if (!found) return notRead();
  }
  // Sorting comes after `find`, which may add numbers. The single forward cursor in `take` needs
  // them ascending and distinct: with {1, 3, 3} it would stay on the second 3, match nothing more
  // and make the save fail.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::size_t lines = 0;
  // ReplaceFile reports just that `produce` gave up; these flags tell the code after it why.
  bool readFailed = false, readWhole = false, changed = false;
  const auto produce = [&](const platform::PieceWriter& write) {
    LineJoiner joiner(write);
    auto next = numbers.begin();
    const auto take = [&](std::string_view line, LineEnd end) {
      ++lines;
      const bool kept = next == numbers.end() || *next != lines;
      if (!kept) ++next;
      joiner.Take(line, end, kept);
    };
    ScriptLineSplitter splitter;
    std::uint64_t fingerprint = kNoBytesFingerprint;
    readFailed = !platform::ReadFileInPieces(
        path,
        [&](std::string_view piece) {
          if (found) fingerprint = Fingerprint(piece, fingerprint);
          splitter.Feed(piece, take);
          return joiner.Writing();
        },
        &reason);
    if (readFailed || !joiner.Writing()) return false;
    splitter.Finish(take);
    // Set after the splitter's Finish, which may still hand on a last line, so that `lines` is the
    // full count wherever this is true.
    readWhole = true;
    // Lines found in other bytes than these would be other lines.
    changed = found && fingerprint != *found;
    // A number beyond the lines writes nothing.
    return !changed && next == numbers.end() && joiner.Finish();
  };
  const auto result = platform::ReplaceFile(path, produce);
  // The causes known from the flags come first, since each also makes `result` false and would
  // otherwise be told as a failed write.
  if (readFailed) return notRead();
  if (changed) {
    session.Warn("The script file " + path +
                     " was changed by another program while it was read, and is kept as it is "
                     "now. Nothing was removed.",
                 "Cannot Open SCR file");
    return 0;
  }
  if (lineCount && readWhole) *lineCount = lines;
  // The numbers are sorted, so the last is the largest. With {2, 9} and a script of five lines,
  // the cursor stays on 9, `produce` returns false, and 9 > 5 gives -1; `lineCount` has been set
  // to 5 by then.
  if (!result && readWhole && !numbers.empty() && numbers.back() > lines) return -1;
  if (!result) {
    WarnNotSaved(session, path, result);
    return 0;
  }
  ShowCreatedMessage(session, path);
  return 1;
}

ScriptSave SaveScriptWithoutMarked(const Session& session, const ScriptFile& script,
                                   const std::vector<bool>& marked) {
  const std::string& path = script.Path();
  // Lines saved over a script that another run has written since would lose it. The lock
  // holds off a writer between this look and the save.
  const platform::FileLock lock = LockAsTold(session.prompter, path, platform::LockWhileSaving);
  if (lock.GaveUp()) return ScriptSave::NotSaved;
  if (!platform::NameTaken(path)) {
    if (!session.prompter.AskYesNo({"The script file " + path +
                                        " was deleted after it was read. Save it again without "
                                        "the lines marked?",
                                    kApplicationTitle, MessageIcon::Question, {},
                                    /*defaultNo=*/true}))
      return ScriptSave::NotSaved;
  } else {
    // The file is hashed in pieces from the same starting value as the script's own fingerprint,
    // so the two can be compared without holding a second copy of the file.
    std::uint64_t now = kNoBytesFingerprint;
    const bool nowRead = platform::ReadFileInPieces(path, [&now](std::string_view piece) {
      now = Fingerprint(piece, now);
      return true;
    });
    if (nowRead && now != script.FingerprintOfBytes()) {
      const bool again = session.prompter.AskYesNo(
          {"The script file " + path +
               " was changed by another run after it was read, and is kept as it is now. Read "
               "it again, keeping the marks of the lines that are unchanged?",
           "Cannot Open SCR file", MessageIcon::Question});
      return again ? ScriptSave::ReadAgain : ScriptSave::NotSaved;
    }
  }
  const auto join = [&](const platform::PieceWriter& write) {
    LineJoiner joiner(write);
    // Marks may be fewer than the lines; lines beyond them are kept. The loop ends early once the
    // writing has stopped.
    for (std::size_t i = 0; i < script.LineCount() && joiner.Writing(); ++i)
      joiner.Take(script.Line(i), script.End(i), !(i < marked.size() && marked[i]));
    return joiner.Finish();
  };
  const auto result = platform::ReplaceFile(path, join);
  if (!result) {
    WarnNotSaved(session, path, result);
    return ScriptSave::NotSaved;
  }
  ShowCreatedMessage(session, path);
  return ScriptSave::Saved;
}

// Matches lines by text and by count among equal lines. With A B A A before and the second A
// marked, markedAt for A is {1}; in X A A B the second A, at index 2, gets the mark. Line ends are
// not compared, so a change from LF to CR LF keeps a mark.
std::vector<bool> CarriedMarks(const ScriptFile& before, const std::vector<bool>& marked,
                               const ScriptFile& after) {
  // For the bytes of each line marked: how often they came before, and at which of those
  // times the line was marked.
  struct Seen {
    std::size_t times = 0;
    std::vector<std::size_t> markedAt;
  };
  // The keys are views into `before`, not copies. Only texts marked at least once get an entry, so
  // the other lines cost a lookup and no memory.
  std::unordered_map<std::string_view, Seen> seen;
  for (std::size_t i = 0; i < before.LineCount() && i < marked.size(); ++i)
    if (marked[i]) seen.try_emplace(before.Line(i));
  // Unmarked lines with a marked text are counted too, as they shift the position of the marked
  // ones. `times` only rises here, which leaves markedAt sorted for the binary search below.
  for (std::size_t i = 0; i < before.LineCount(); ++i) {
    const auto line = seen.find(before.Line(i));
    if (line == seen.end()) continue;
    if (i < marked.size() && marked[i]) line->second.markedAt.push_back(line->second.times);
    ++line->second.times;
  }
  // The counters start again from zero to count the same texts in `after`.
  for (auto& [bytes, line] : seen) line.times = 0;
  std::vector<bool> carried(after.LineCount(), false);
  for (std::size_t i = 0; i < after.LineCount(); ++i) {
    const auto line = seen.find(after.Line(i));
    if (line == seen.end()) continue;
    const std::vector<std::size_t>& at = line->second.markedAt;
    // The count goes up whether or not the search succeeds, so that the next equal line is looked
    // up under its own position.
    carried[i] = std::binary_search(at.begin(), at.end(), line->second.times++);
  }
  return carried;
}

}  // namespace talven
