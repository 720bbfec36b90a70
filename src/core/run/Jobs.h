// SPDX-License-Identifier: MIT
#pragma once

// The jobs of a script run drawing by drawing: each line that opens a drawing, with the
// line after it when that one saves it, becomes a script of its own for a console host.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/viewer/ScriptLines.h"
#include "core/viewer/ScriptWords.h"

namespace talven {

struct RunJob {
  std::size_t number = 0;  // from 1, in the script's order
  std::size_t line = 0;    // of the script, from 1
  std::size_t lines = 1;   // 1, or 2 for the two-line form
  std::string drawing;     // as the line names it
  std::string text;        // the line, or both, each with CR LF: what its state is read from
  std::string script;      // the host's: the words after _OPEN and the drawing, with CR LF
  // The files it opens or saves, by their fingerprints, letter case aside: jobs that share
  // one run one after another, in the script's order.
  std::vector<std::uint64_t> files;
  // What a share of the jobs is chosen by: the first file it saves (the drawing when it
  // saves none), so that the jobs on one output fall to one share.
  std::uint64_t shareKey = 0;
};

// Makes the jobs of a script's lines as they come.
class JobMaker {
 public:
  using Sink = std::function<void(RunJob&&)>;
  explicit JobMaker(Sink sink) : m_sink(std::move(sink)) {}

  void Line(std::string_view line);
  void Finish();

 private:
  void Hand(RunJob&& job);

  Sink m_sink;
  std::size_t m_lines = 0, m_jobs = 0;
  bool m_pending = false;  // a drawing opened by the last line, not saved by it
  RunJob m_held;
  std::string m_texts;
  std::vector<Word> m_room;
};

// Whether a job is in share `share` of `shares` (from 1): every job is in exactly one.
inline bool InShare(const RunJob& job, unsigned share, unsigned shares) {
  return shares <= 1 || job.shareKey % shares == share - 1;
}

}  // namespace talven
