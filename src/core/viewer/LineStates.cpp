// SPDX-License-Identifier: MIT
#include "core/viewer/LineStates.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/scripts/DrawingRelease.h"
#include "core/scripts/Names.h"
#include "core/viewer/ScriptWords.h"
#include "platform/Platform.h"

namespace talven {
namespace {

// The first bytes of a file, enough for a drawing's code and a DXF's first line.
constexpr std::size_t kHeadBytes = 32;

// Whether a file's first bytes are those of a DXF: the binary form's sentinel, or a first
// group code alone on its line ("  0", then SECTION or a 999 comment).
bool IsDxfHead(std::string_view head) {
  if (head.starts_with("AutoCAD Binary DXF")) return true;
  std::size_t at = head.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  const std::size_t digits = at;
  while (at < head.size() && head[at] >= '0' && head[at] <= '9') ++at;
  if (at == digits) return false;
  while (at < head.size() && head[at] == ' ') ++at;
  return head.substr(at).starts_with("\r\n") || head.substr(at).starts_with('\n');
}

bool IsOfFormat(std::string_view head, const SavedFile& saved) {
  if (saved.as == SavedFile::As::Dxf) return IsDxfHead(head);
  const ReleaseOfFile release = ReleaseOfHead(head);
  if (release.kind != ReleaseOfFile::Kind::Drawing) return false;
  return saved.as == SavedFile::As::Drawing || release.release->rank == saved.rank;
}

// Files looked at in the folder of the one before, held open: the drawings of a script,
// and its outputs, mostly share one folder each.
class FolderLooks {
 public:
  platform::FileLook Look(std::string_view path) {
    if (!Enter(path)) return platform::LookAt(std::string(path));
    return m_handle.Look(m_name);
  }
  // The look and the first bytes (into `head`) from one open.
  platform::FileLook Read(std::string_view path, std::string& head) {
    platform::FileLook look;
    head.resize(kHeadBytes);
    long got = -1;
    if (Enter(path)) {
      got = m_handle.ReadHead(m_name, head.data(), head.size(), look);
    } else {
      const std::string whole(path);
      look = platform::LookAt(whole);
      if (look.kind == platform::PathKind::File) {
        const auto read = platform::ReadFilePrefix(whole, kHeadBytes);
        if (read) head = *read;
        got = read ? static_cast<long>(head.size()) : -1;
      }
    }
    head.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    // A regular file that cannot be read is no file done.
    if (got < 0 && look.kind == platform::PathKind::File) look.kind = platform::PathKind::Other;
    return look;
  }

 private:
  // Whether the path's folder is held open, its name then in m_name.
  bool Enter(std::string_view path) {
    std::size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
    if (cut == 0) return false;
    const std::string_view folder = path.substr(0, cut);
    if (folder != m_folder) {
      m_folder.assign(folder);
      m_handle = platform::FolderHandle(m_folder);
    }
    if (!m_handle.IsOpen()) return false;
    m_name.assign(path.substr(cut));
    return true;
  }

  std::string m_folder, m_name;
  platform::FolderHandle m_handle;
};

}  // namespace

struct LineStateReader::State {
  State(std::int64_t written, Sink told) : scriptWritten(written), sink(std::move(told)) {}

  void Line(std::string_view line) {
    const std::size_t number = ++lines;
    std::size_t count = 0;
    const bool split = SplitWords(line, texts, room, count) == LineWords::Split;
    const std::span<const Word> words(room.data(), split ? count : 0);
    if (pending) {
      // The line after one that opened a drawing without saving it: its save, or not.
      pending = false;
      if (words.size() >= 2 && Is(words[0], "_SAVE")) {
        const SavedFile saved{1, SavedFile::As::Drawing};
        outputs.assign(1, {std::string(words[1].text), saved});
        Tell(pendingNumber, 2, StateOf(pendingDrawing), pendingDrawing);
        return;
      }
      Tell(pendingNumber, 1, LineState::None, pendingDrawing);
    }
    if (words.size() < 2 || !Is(words[0], "_OPEN")) return;
    // A name with a blank outside quotes names no drawing the line opens.
    if (!words[1].quoted && words.size() >= 3 && LooksLikeRestOfPath(words[2])) {
      drawing.assign(words[1].text);
      Tell(number, 1, LineState::None, drawing);
      return;
    }
    outputs.clear();
    for (auto saved = NextSave(words, 2); saved; saved = NextSave(words, saved->word + 1))
      outputs.push_back({std::string(words[saved->word].text), *saved});
    if (outputs.empty()) {
      pending = true;
      pendingNumber = number;
      pendingDrawing.assign(words[1].text);
      return;
    }
    drawing.assign(words[1].text);
    Tell(number, 1, StateOf(drawing), drawing);
  }

  void Finish() {
    if (std::exchange(pending, false))
      Tell(pendingNumber, 1, LineState::None, pendingDrawing);
  }

  void Tell(std::size_t number, std::size_t count, LineState state, const std::string& opened) {
    sink(DrawingLine{number, count, state, opened});
  }

  LineState StateOf(const std::string& opened) {
    const platform::FileLook source = drawings.Look(opened);
    if (source.kind == platform::PathKind::Missing) return LineState::Gone;
    if (source.kind != platform::PathKind::File) return LineState::ToDo;
    for (const auto& [path, saved] : outputs) {
      platform::FileLook look;
      if (SameLetters(path, opened)) {
        // Saved over itself: done once it changed after the script was written.
        if (source.modified <= scriptWritten) return LineState::ToDo;
        look = drawings.Read(opened, head);
      } else {
        look = saves.Read(path, head);
        if (look.kind == platform::PathKind::File && look.modified <= source.modified)
          return LineState::ToDo;
      }
      if (look.kind != platform::PathKind::File || !IsOfFormat(head, saved))
        return LineState::ToDo;
    }
    return LineState::Done;
  }

  const std::int64_t scriptWritten;
  Sink sink;
  std::size_t lines = 0;
  ScriptLineSplitter splitter;
  std::string texts, head, drawing;
  std::vector<Word> room;
  std::vector<std::pair<std::string, SavedFile>> outputs;  // of the line being read
  bool pending = false;  // a drawing opened by the line before, not saved by it
  std::size_t pendingNumber = 0;
  std::string pendingDrawing;
  FolderLooks drawings, saves;
};

LineStateReader::LineStateReader(std::int64_t scriptWritten, Sink sink)
    : m_state(std::make_unique<State>(scriptWritten, std::move(sink))) {}
LineStateReader::~LineStateReader() = default;

void LineStateReader::Feed(std::string_view piece) {
  m_state->splitter.Feed(piece, [this](std::string_view line, LineEnd) { m_state->Line(line); });
}

void LineStateReader::Line(std::string_view line) { m_state->Line(line); }

void LineStateReader::Finish() {
  m_state->splitter.Finish([this](std::string_view line, LineEnd) { m_state->Line(line); });
  m_state->Finish();
}

std::string_view LineStateName(LineState state) {
  switch (state) {
    case LineState::Done:
      return "done";
    case LineState::ToDo:
      return "to do";
    case LineState::Gone:
      return "gone";
    case LineState::None:
      break;
  }
  return {};
}

std::int64_t ScriptWritten(const std::string& path) {
  const platform::FileLook look = platform::LookAt(path);
  return look.kind == platform::PathKind::File ? look.modified : kNeverWritten;
}

bool ReadLineStates(const std::string& path, const LineStateReader::Sink& sink,
                    std::string* reason, std::uint64_t* fingerprint) {
  LineStateReader reader(ScriptWritten(path), sink);
  if (fingerprint) *fingerprint = kNoBytesFingerprint;
  const bool read = platform::ReadFileInPieces(
      path,
      [&](std::string_view piece) {
        if (fingerprint) *fingerprint = Fingerprint(piece, *fingerprint);
        reader.Feed(piece);
        return true;
      },
      reason);
  if (read) reader.Finish();
  return read;
}

std::vector<LineState> ReadLineStates(const ScriptFile& script, std::int64_t scriptWritten) {
  std::vector<LineState> states(script.LineCount(), LineState::None);
  LineStateReader reader(scriptWritten, [&](const DrawingLine& line) {
    for (std::size_t i = 0; i < line.lines; ++i) states[line.number - 1 + i] = line.state;
  });
  for (std::size_t i = 0; i < script.LineCount(); ++i) reader.Line(script.Line(i));
  reader.Finish();
  return states;
}

void LineStateCounts::Count(LineState state) {
  if (state == LineState::Done) ++done;
  if (state == LineState::ToDo) ++toDo;
  if (state == LineState::Gone) ++gone;
}

std::string LineStateSummary(const LineStateCounts& counts) {
  return std::to_string(counts.done) + " done, " + std::to_string(counts.toDo) + " to do, " +
         std::to_string(counts.gone) + " gone";
}

std::vector<bool> DoneDrawings(const ConfigRecord& record, const NameList& selected,
                               const ScriptFormat& format, std::int64_t scriptWritten) {
  std::vector<bool> done(selected.size(), false);
  if (selected.IsEmpty() || ScriptRefusal(record, selected, format)) return done;
  done.assign(selected.size(), true);
  // Each pass of the script has one opening line a drawing, in the order of the names.
  std::size_t next = 0;
  LineStateReader reader(scriptWritten, [&](const DrawingLine& line) {
    const std::size_t place = next++ % selected.size();
    if (line.state != LineState::Done || !line.drawing.ends_with(selected[place]))
      done[place] = false;
  });
  ComposeScript(record, selected, format, [&reader](std::string_view piece) {
    reader.Feed(piece);
    return true;
  });
  reader.Finish();
  // A script of other lines than one a drawing a pass leaves nothing known done.
  if (next == 0 || next % selected.size() != 0) done.assign(done.size(), false);
  return done;
}

}  // namespace talven
