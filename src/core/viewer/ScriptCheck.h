// SPDX-License-Identifier: MIT
#pragma once

// What would stop AutoCAD in a script, found before it runs: drawings that are missing or
// no drawings, outputs that meet a replace question the line does not answer (or an
// answer to a question that will not come), two lines saving to one file, output folders
// that are not there, paths too long for Windows, words that break, and a script that
// does not end as AutoCAD needs. Lines of other commands are reported as not checked.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/scripts/ScriptWriter.h"
#include "core/session/Prompter.h"
#include "core/viewer/ScriptLines.h"

namespace talven {

// The longest path AutoCAD on Windows opens or saves.
inline constexpr std::size_t kLongestWindowsPath = 259;

struct ScriptProblem {
  std::size_t line;  // from 1
  std::string what;
  std::string path;  // the file concerned; empty for a problem of the line itself
  // What it concerns: the drawing a line opens, the file it saves, or the line itself.
  enum class Of { Drawing, Output, Line } of = Of::Line;
};

struct ScriptCheck {
  std::vector<ScriptProblem> problems;
  std::vector<std::size_t> notChecked;  // lines of commands the check does not read
  std::size_t drawings = 0;             // lines that open a drawing
  std::size_t lines = 0;                // every line of the script
};

// What a check looks at: everything, or the outputs only (what a writer asks about
// before it writes: no drawing is read, which keeps a large write from reading them all).
enum class CheckScope { Everything, Outputs };

// Checks a script as AutoCAD would meet it, against the files as they are now and the
// outputs its earlier lines save; with `tell`, its problems go there as they are found
// and are not kept.
ScriptCheck CheckScript(const ScriptFile& script, CheckScope scope = CheckScope::Everything,
                        std::function<void(ScriptProblem&&)> tell = {});

// What a caller knows of a script, which spares the check work and memory.
struct ScriptFacts {
  bool outputsDistinct = false;  // no two lines save one file: outputs are not compared
  bool linesDistinct = false;    // no line comes twice: lines are not told apart from others
};

// What is known of the script a writer composes in a format, for drawings ScriptRefusal
// took.
ScriptFacts WriterFacts(const ConfigRecord& record, const ScriptFormat& format);

// The same check of a script that comes in pieces or lines, keeping fingerprints of its
// lines and outputs rather than their text.
class ScriptChecker {
 public:
  // `lineCount`: about how many lines will come, to make room for at once and to read a
  // folder of many outputs at once.
  explicit ScriptChecker(CheckScope scope = CheckScope::Everything, std::size_t lineCount = 0,
                         ScriptFacts known = {});
  ~ScriptChecker();
  ScriptChecker(const ScriptChecker&) = delete;
  ScriptChecker& operator=(const ScriptChecker&) = delete;

  // The next bytes of the script.
  void Feed(std::string_view piece);
  // The next whole line and how it ended (not with Feed).
  void Line(std::string_view line, LineEnd end);
  // Folders that will be there, empty, before the script runs (given before the lines).
  void FoldersMadeFirst(std::span<const std::string> folders);
  // Hands each problem to `tell` as it is found, in the order of the lines, instead of
  // keeping it for Finish: a script whose million outputs all exist keeps no million
  // problems (given before the lines).
  void TellAsFound(std::function<void(ScriptProblem&&)> tell);
  ScriptCheck Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The script a writer would write of the selected drawings, checked as it is composed and
// not kept: why there is none (ScriptRefusal), or what the check finds; with `tell`, its
// problems go there as they are found and are not kept.
struct ScriptLook {
  std::optional<std::string> refusal;
  ScriptCheck check;
};
ScriptLook LookAtScript(const ConfigRecord& record, const NameList& selected,
                        const ScriptFormat& format, CheckScope scope,
                        std::function<void(ScriptProblem&&)> tell = {});

// What a writer asks before it writes a script whose outputs would stop AutoCAD (an
// output that exists without the answer to the replace question, two lines saving to
// one file, an output folder missing), from the problems as the check finds them: how
// many, and the first few to show. The drawings themselves the selection list shows
// already.
class OutputProblems {
 public:
  void Take(ScriptProblem&& problem);
  // The question for a script of that many drawings, or none when there is nothing to ask.
  std::optional<Message> Question(std::size_t drawings) const;

 private:
  static constexpr std::size_t kShown = 5;
  std::size_t m_count = 0;
  std::vector<ScriptProblem> m_first;
};

// "LINE: what: path", or "LINE: what" for a problem without a path; the path's control
// characters shown as '?'.
std::string ProblemLine(const ScriptProblem& problem);
// The sentence that ends a check, with the number of problems found (which a check that
// told them as found has not kept).
std::string CheckSummary(const ScriptCheck& check, std::size_t problems);
// The same, appended to what is there: a million problems need no string each.
void AppendProblemLine(std::string& to, const ScriptProblem& problem);

}  // namespace talven
