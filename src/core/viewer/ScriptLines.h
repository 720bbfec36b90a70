// SPDX-License-Identifier: MIT
#pragma once

// The script viewer's core: the scripts of a folder, the lines of one script, and the
// script saved again without the lines the user marked.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/scripts/ScriptPath.h"
#include "core/session/Session.h"

namespace talven {

// The scripts of a folder: ordinary files named *.SCR in any letter case that the user
// may write and that are not hidden, sorted as the lists show them. Nothing when the
// folder is there but cannot be read.
std::optional<std::vector<std::string>> ListScripts(std::string_view scriptFolder);

// What the script list says when the folder has none, naming it as stored.
Message NoScriptsMessage(const std::string& folder);

// Stores the folder the viewer lists (scriptFolder only). 1 when written.
int StoreScriptFolder(const Session& session, const std::string& folder);

// Stores a script of a folder, by its file name, as the one to view: the folder and the
// name, cut at the name's last full stop, as scriptPath. The file chosen, exactly as
// listed, goes to `file`. 1 when written.
int StoreChosenScript(const Session& session, const std::string& folder, const std::string& name,
                      std::string* file = nullptr);

// How a line of a script ended: each kept line is saved with its own line end.
enum class LineEnd : unsigned char { None, Lf, CrLf };

// The lines of a text split piece by piece, as SplitScriptLines splits it whole: each
// line goes to the sink with its end as soon as the end has come.
class ScriptLineSplitter {
 public:
  template <typename Sink>
  void Feed(std::string_view piece, Sink&& sink) {
    for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos;) {
      std::string_view line = piece.substr(0, end);
      if (!m_pending.empty()) {
        m_pending.append(line);
        line = m_pending;
      }
      // A CR that stands just before the LF, in the line, ends it with the LF.
      const bool crlf = !line.empty() && line.back() == '\r';
      sink(crlf ? line.substr(0, line.size() - 1) : line, crlf ? LineEnd::CrLf : LineEnd::Lf);
      m_pending.clear();
      piece.remove_prefix(end + 1);
    }
    m_pending.append(piece);
  }
  // Whether the start of a line is held from the pieces before: the next piece's first
  // line is then made of both, and held here only while it is handed on.
  bool Holding() const { return !m_pending.empty(); }
  // The last line, when it has no end.
  template <typename Sink>
  void Finish(Sink&& sink) {
    if (!m_pending.empty()) sink(std::string_view(m_pending), LineEnd::None);
    m_pending.clear();
  }

 private:
  std::string m_pending;  // the start of a line whose end has not come yet
};

// The lines of a text: a CR LF pair or a lone LF ends a line, and only the line end
// is removed (a CR before a CR LF stays in the line); the last line keeps every
// character when it has none. Each line's end goes to `ends` when given.
std::vector<std::string> SplitScriptLines(std::string_view text,
                                          std::vector<LineEnd>* ends = nullptr);
// The text the lines are saved as without the marked ones: each kept line followed by
// its own line end (LF where none is given), but the last line of all, when kept, by a
// blank unless it ends in one, so that a script still ends with "_RESUME " and no
// character of a kept line is lost.
std::string JoinScriptLines(std::span<const std::string> lines, const std::vector<bool>& marked,
                            std::span<const LineEnd> ends = {});

// A fingerprint of a file's bytes (their FNV-1a hash); of bytes that follow others, from
// the fingerprint of those.
inline constexpr std::uint64_t kNoBytesFingerprint = 0xcbf29ce484222325u;
std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t before = kNoBytesFingerprint);

// A script as read: its bytes in one block and where each line starts, so that a script
// of a million lines costs its size and an index, not a string a line. Its lines are
// those SplitScriptLines gives.
class ScriptFile {
 public:
  ScriptFile() = default;
  ScriptFile(std::string path, std::string bytes);

  const std::string& Path() const { return m_path; }
  // Of the bytes read, so that a save can tell that another run has changed the file since.
  std::uint64_t FingerprintOfBytes() const { return m_fingerprint; }
  std::size_t LineCount() const { return m_starts.size() - 1; }
  bool Empty() const { return LineCount() == 0; }
  // A line without its end, and how it ended.
  std::string_view Line(std::size_t line) const;
  LineEnd End(std::size_t line) const;

 private:
  std::string m_path;  // with its extension
  std::string m_bytes;
  std::vector<std::size_t> m_starts{0};  // of each line, then the end of the bytes
  std::uint64_t m_fingerprint = kNoBytesFingerprint;
};

// The script a file of these bytes holds.
inline ScriptFile ParseScriptFile(std::string path, std::string_view bytes) {
  return ScriptFile(std::move(path), std::string(bytes));
}

// A script file read for the line editor; nothing after its message when it cannot be
// read. An empty script is told too.
std::optional<ScriptFile> ReadScriptLines(const Session& session, const std::string& file);
// The script that scriptPath names, read for the line editor; nothing after its message
// when the record or the file cannot be read.
std::optional<ScriptFile> ReadScriptLines(const Session& session);

// What a save of the line editor did.
enum class ScriptSave {
  NotSaved,  // after the reason was shown; the file as it was
  Saved,     // and reported
  ReadAgain  // another run changed the file since it was read, and the user asked to read it
             // again; nothing was written
};

// Saves the script read, to the very file it was read from, with the lines not marked,
// replacing it whole, and reports it. A file another run has changed since is not written
// over; one deleted since is made again only when the user says so.
ScriptSave SaveScriptWithoutMarked(const Session& session, const ScriptFile& script,
                                   const std::vector<bool>& marked);

// The marks of a script read again: each line marked in `before` marks the line of `after`
// with the same bytes that comes as often before it, so that lines another run added,
// removed or changed move the marks of the others with them, and lose their own.
std::vector<bool> CarriedMarks(const ScriptFile& before, const std::vector<bool>& marked,
                               const ScriptFile& after);

// Saves a script file again without the lines numbered (from 1, in any order), reading
// and writing it piece by piece, so that a script of any size needs no more memory than
// a piece: the bytes JoinScriptLines gives of its lines, replacing it whole. It is read
// and written under the lock of the line editor's save. 1 when written and reported;
// 0 after the reason was shown, the file as it was; -1 when a number is beyond the
// script's lines, with nothing written or shown. The script's number of lines goes to
// `lineCount` when it was read. With `find`, more lines to remove are found under the same
// lock before the script is read for the save (the numbers added to those given), from
// bytes of the fingerprint it gives back; a script that reads otherwise then is kept as it
// is. Nothing when they cannot be found, with the system's words in `reason`.
using FindLines =
    std::function<std::optional<std::uint64_t>(std::vector<std::size_t>& numbers,
                                               std::string& reason)>;
int SaveScriptWithoutLines(const Session& session, const std::string& path,
                           std::vector<std::size_t> numbers, std::size_t* lineCount = nullptr,
                           const FindLines& find = {});

}  // namespace talven
