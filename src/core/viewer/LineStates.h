// SPDX-License-Identifier: MIT
#pragma once

// What the files say of a script's drawing lines, as make tells a target up to date: a
// line is done when every file it saves is there, written after the drawing it opens last
// changed, and of the format the line saves in; to do when one is not; gone when its
// drawing is no longer there. A line that saves over the drawing it opens leaves nothing
// to compare with: it counts as done once the drawing changed after the script was last
// written, the weaker rule.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/scripts/NameList.h"
#include "core/scripts/ScriptWriter.h"
#include "core/viewer/ScriptLines.h"

namespace talven {

// None for the lines that open no drawing they save: "_RESUME", the user's own lines.
enum class LineState : unsigned char { None, Done, ToDo, Gone };

// "done", "to do" or "gone"; empty for None.
std::string_view LineStateName(LineState state);

// The time of a script that was never written: no save in place counts as done.
inline constexpr std::int64_t kNeverWritten = std::numeric_limits<std::int64_t>::max();

// When the script file was last written, as its saves in place are compared with;
// kNeverWritten when it is not there.
std::int64_t ScriptWritten(const std::string& path);

// The work of one drawing in a script: the line that opens it, and the line after it when
// that one saves it (the two-line form, whose lines go together).
struct DrawingLine {
  std::size_t number = 0;  // of the opening line, from 1
  std::size_t lines = 1;   // 1 or 2
  LineState state = LineState::None;
  std::string_view drawing;  // as the line names it; valid while the call lasts
  // Why it is to do or gone, one of the texts below; empty when done or without a state.
  std::string_view why = {};
};

inline constexpr std::string_view kOutputMissing = "a file it saves is missing";
inline constexpr std::string_view kOutputOlder = "a file it saves is older than its drawing";
inline constexpr std::string_view kOutputOfAnotherFormat = "a file it saves is of another format";
inline constexpr std::string_view kNotChangedInPlace =
    "the drawing it saves over was not changed after the script was written";
inline constexpr std::string_view kDrawingGone = "the drawing it opens is gone";
inline constexpr std::string_view kDrawingNoFile = "the drawing it opens is not a regular file";

// The states of a script's lines as they come, each drawing's handed on once its lines
// have come, in their order. Each file is looked at once for its line.
class LineStateReader {
 public:
  using Sink = std::function<void(const DrawingLine&)>;
  LineStateReader(std::int64_t scriptWritten, Sink sink);
  ~LineStateReader();
  LineStateReader(const LineStateReader&) = delete;
  LineStateReader& operator=(const LineStateReader&) = delete;

  // The next bytes of the script.
  void Feed(std::string_view piece);
  // The next whole line (not with Feed).
  void Line(std::string_view line);
  // After the last line or piece.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The states of a script file read piece by piece, handed to `sink` as LineStateReader
// hands them on, its saves in place compared with the file's own time; false when it
// cannot be read (the system's words in `reason`). The fingerprint of the bytes read goes
// to `fingerprint` when given.
bool ReadLineStates(const std::string& path, const LineStateReader::Sink& sink,
                    std::string* reason = nullptr, std::uint64_t* fingerprint = nullptr);

// Each line's state, by its place.
std::vector<LineState> ReadLineStates(const ScriptFile& script, std::int64_t scriptWritten);

struct LineStateCounts {
  std::size_t done = 0, toDo = 0, gone = 0;
  void Count(LineState state);
};

// "N done, N to do, N gone".
std::string LineStateSummary(const LineStateCounts& counts);

// Which of the selected drawings a format's script would find done, by their places, the
// script compared with written at `scriptWritten`: none when the format refuses them.
std::vector<bool> DoneDrawings(const ConfigRecord& record, const NameList& selected,
                               const ScriptFormat& format, std::int64_t scriptWritten);

}  // namespace talven
