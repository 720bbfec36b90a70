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

// The folders of the files a batch looks at, held open while it is answered: the
// drawings of a script, and its outputs, mostly share one folder each.
class FolderHandles {
 public:
  // A question about the file at `path`: by its name in its folder held open, else by
  // its path.
  void Ask(std::string_view path, std::size_t wanted, platform::FileQuestion& question) {
    std::size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
    question.wanted = wanted;
    const platform::FolderHandle* folder = cut == 0 ? nullptr : Of(path.substr(0, cut));
    question.folder = folder && folder->IsOpen() ? folder : nullptr;
    question.name.assign(question.folder ? path.substr(cut) : path);
  }
  // After a batch: the folders of many subfolders are not all kept.
  void Answered() {
    if (m_open.size() > kKept) m_open.erase(m_open.begin(), m_open.end() - 2);
  }

 private:
  static constexpr std::size_t kKept = 64;

  const platform::FolderHandle* Of(std::string_view folder) {
    for (auto at = m_open.rbegin(); at != m_open.rend(); ++at)
      if (at->first == folder) return at->second.get();
    m_open.emplace_back(std::string(folder),
                        std::make_unique<platform::FolderHandle>(std::string(folder)));
    return m_open.back().second.get();
  }

  std::vector<std::pair<std::string, std::unique_ptr<platform::FolderHandle>>> m_open;
};

}  // namespace

struct LineStateReader::State {
  // How many drawings' files are asked about at once.
  static constexpr std::size_t kBatch = 128;

  State(std::int64_t written, Sink told) : scriptWritten(written), sink(std::move(told)) {}

  // A drawing's lines, their state to be read from the answers, or known without them.
  struct Job {
    std::size_t number = 0, lines = 1;
    bool asks = false;
    LineState state = LineState::None;
    std::string drawing;
    std::size_t outputs = 0;  // how many of the batch's outputs are its, in order
  };

  void Line(std::string_view line) {
    const std::size_t number = ++lines;
    std::size_t count = 0;
    const bool split = SplitWords(line, texts, room, count) == LineWords::Split;
    const std::span<const Word> words(room.data(), split ? count : 0);
    if (pending) {
      // The line after one that opened a drawing without saving it: its save, or not.
      pending = false;
      if (words.size() >= 2 && Is(words[0], "_SAVE")) {
        Output(words[1].text, SavedFile{1, SavedFile::As::Drawing});
        Job& job = jobs[held - 1];
        job.lines = 2;
        job.asks = true;
        return Full();
      }
      Full();
    }
    if (words.size() < 2 || !Is(words[0], "_OPEN")) return;
    Job& job = Add(number, words[1].text);
    // A name with a blank outside quotes names no drawing the line opens.
    if (!words[1].quoted && words.size() >= 3 && LooksLikeRestOfPath(words[2])) return Full();
    for (auto saved = NextSave(words, 2); saved; saved = NextSave(words, saved->word + 1))
      Output(words[saved->word].text, *saved);
    if (job.outputs == 0) {
      // Its save may be the next line.
      pending = true;
      return;
    }
    job.asks = true;
    Full();
  }

  Job& Add(std::size_t number, std::string_view opened) {
    if (held == jobs.size()) jobs.emplace_back();
    Job& job = jobs[held++];
    job.number = number;
    job.lines = 1;
    job.asks = false;
    job.state = LineState::None;
    job.drawing.assign(opened);
    job.outputs = 0;
    return job;
  }

  void Output(std::string_view path, const SavedFile& saved) {
    if (heldOutputs == outputs.size()) outputs.emplace_back();
    outputs[heldOutputs].first.assign(path);
    outputs[heldOutputs].second = saved;
    ++heldOutputs;
    ++jobs[held - 1].outputs;
  }

  // Answers the batch once it is full.
  void Full() {
    if (held >= kBatch) Answer();
  }

  void Finish() {
    pending = false;
    Answer();
  }

  // Asks about the files of the jobs held, all at once, and hands on their states.
  void Answer() {
    // For each job asking: its drawing (with its first bytes when a file is saved over it),
    // then each output saved elsewhere.
    std::size_t asked = 0;
    const auto next = [&]() -> platform::FileQuestion& {
      if (asked == questions.size()) questions.emplace_back();
      return questions[asked++];
    };
    for (std::size_t j = 0, output = 0; j < held; output += jobs[j].outputs, ++j) {
      const Job& job = jobs[j];
      if (!job.asks) continue;
      bool inPlace = false;
      for (std::size_t k = 0; k < job.outputs; ++k)
        inPlace = inPlace || SameLetters(outputs[output + k].first, job.drawing);
      folders.Ask(job.drawing, inPlace ? kHeadBytes : 0, next());
      for (std::size_t k = 0; k < job.outputs; ++k)
        if (!SameLetters(outputs[output + k].first, job.drawing))
          folders.Ask(outputs[output + k].first, kHeadBytes, next());
    }
    platform::AnswerAll(std::span(questions.data(), asked));
    for (std::size_t j = 0, output = 0, answer = 0; j < held; output += jobs[j].outputs, ++j) {
      Job& job = jobs[j];
      std::string_view why;
      if (job.asks) job.state = StateOf(job, output, answer, why);
      sink(DrawingLine{job.number, job.lines, job.state, job.drawing, why});
    }
    folders.Answered();
    held = heldOutputs = 0;
  }

  // The state of a job from the answers from `answer` on, which it moves past, and why.
  LineState StateOf(const Job& job, std::size_t output, std::size_t& answer,
                    std::string_view& why) {
    const platform::FileQuestion& source = questions[answer++];
    why = {};
    if (source.look.kind == platform::PathKind::Missing)
      why = kDrawingGone;
    else if (source.look.kind != platform::PathKind::File)
      why = kDrawingNoFile;
    for (std::size_t k = 0; k < job.outputs; ++k) {
      const auto& [path, saved] = outputs[output + k];
      const bool inPlace = SameLetters(path, job.drawing);
      const platform::FileQuestion& file = inPlace ? source : questions[answer++];
      if (!why.empty()) continue;
      if (inPlace) {
        // Saved over itself: done once it changed after the script was written.
        if (source.look.modified <= scriptWritten) why = kNotChangedInPlace;
      } else if (file.look.kind != platform::PathKind::File) {
        why = kOutputMissing;
      } else if (file.look.modified <= source.look.modified) {
        why = kOutputOlder;
      }
      const std::string_view head(file.head.data(),
                                  file.got < 0 ? 0 : static_cast<std::size_t>(file.got));
      if (why.empty() && (file.got < 0 || !IsOfFormat(head, saved))) why = kOutputOfAnotherFormat;
    }
    if (why.empty()) return LineState::Done;
    return why == kDrawingGone ? LineState::Gone : LineState::ToDo;
  }

  const std::int64_t scriptWritten;
  Sink sink;
  std::size_t lines = 0;
  ScriptLineSplitter splitter;
  std::string texts;
  std::vector<Word> room;
  bool pending = false;  // the last job opened a drawing without saving it
  std::vector<Job> jobs;  // the batch's, the first `held`; kept for their room
  std::size_t held = 0;
  std::vector<std::pair<std::string, SavedFile>> outputs;  // of the jobs held, in order
  std::size_t heldOutputs = 0;
  std::vector<platform::FileQuestion> questions;  // of the batch; kept for their room
  FolderHandles folders;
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
