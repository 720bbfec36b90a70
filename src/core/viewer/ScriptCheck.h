// SPDX-License-Identifier: MIT
#pragma once

// What would stop AutoCAD in a script, found before it runs: drawings that are missing or
// no drawings, outputs that meet a replace question the line does not answer (or an
// answer to a question that will not come), two lines saving to one file, output folders
// that are not there, paths too long for Windows, words that break, and a script that
// does not end as AutoCAD needs. Lines of other commands are reported as not checked.

#include <cstddef>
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
};

// What a check looks at: everything, or the outputs only (what a writer asks about
// before it writes: no drawing is read, which keeps a large write from reading them all).
enum class CheckScope { Everything, Outputs };

// Checks a script as AutoCAD would meet it, against the files as they are now and the
// outputs its earlier lines save.
ScriptCheck CheckScript(const ScriptFile& script, CheckScope scope = CheckScope::Everything);

// The same check of a script that comes in pieces or lines, keeping fingerprints of its
// lines and outputs rather than their text.
class ScriptChecker {
 public:
  // `lineCount`: about how many lines will come, to make room for at once.
  // `outputsDistinct`: the caller knows that no two lines save one file (a writer's
  // script that ScriptRefusal took), so that the outputs need not be compared.
  explicit ScriptChecker(CheckScope scope = CheckScope::Everything, std::size_t lineCount = 0,
                         bool outputsDistinct = false);
  ~ScriptChecker();
  ScriptChecker(const ScriptChecker&) = delete;
  ScriptChecker& operator=(const ScriptChecker&) = delete;

  // The next bytes of the script.
  void Feed(std::string_view piece);
  // The next whole line and how it ended (not with Feed).
  void Line(std::string_view line, LineEnd end);
  // Folders that will be there, empty, before the script runs (given before the lines).
  void FoldersMadeFirst(std::span<const std::string> folders);
  ScriptCheck Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The script a writer would write of the selected drawings, checked as it is composed and
// not kept: why there is none (ScriptRefusal), or what the check finds.
struct ScriptLook {
  std::optional<std::string> refusal;
  ScriptCheck check;
};
ScriptLook LookAtScript(const ConfigRecord& record, std::span<const std::string> selected,
                        const ScriptFormat& format, CheckScope scope);

// What a writer asks before it writes a script whose outputs would stop AutoCAD (an
// output that exists without the answer to the replace question, two lines saving to
// one file, an output folder missing): the question, or none when there is nothing to
// ask. The drawings themselves the selection list shows already.
std::optional<Message> OutputProblemsQuestion(const ScriptCheck& check);

// "LINE: what: path", or "LINE: what" for a problem without a path.
std::string ProblemLine(const ScriptProblem& problem);

}  // namespace talven
