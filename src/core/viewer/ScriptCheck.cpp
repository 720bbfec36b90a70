#include "core/viewer/ScriptCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/config/Values.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/DrawingRelease.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {
namespace {

struct Word {
  std::string text;
  bool quoted = false;
};

// The words of a line as AutoCAD reads them: a blank ends a word, except inside double
// quotes. Whether the quotes balance goes to `balanced`.
std::vector<Word> Words(std::string_view line, bool& balanced) {
  std::vector<Word> words;
  Word word;
  bool inQuotes = false, started = false;
  for (const char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      word.quoted = true;
      started = true;
    } else if (c == ' ' && !inQuotes) {
      if (started) words.push_back(std::move(word));
      word = {};
      started = false;
    } else {
      word.text += c;
      started = true;
    }
  }
  if (started) words.push_back(std::move(word));
  balanced = !inQuotes;
  return words;
}

bool Is(const Word& word, std::string_view command) {
  return !word.quoted && word.text.size() == command.size() &&
         std::equal(command.begin(), command.end(), word.text.begin(),
                    [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

// The answers SAVEAS takes at its format prompt, the releases' and the current ones'.
bool IsSaveAsFormat(const Word& word) {
  static constexpr std::array kFormats{"_R12", "_R13", "_R14", "R12",  "R13",  "R14",  "2000",
                                       "2004", "2007", "2010", "2013", "2018", "_DXF", "DXF"};
  return std::any_of(kFormats.begin(), kFormats.end(),
                     [&](const char* format) { return Is(word, format); });
}

// Whether a word would be the rest of a path cut at an unquoted blank.
bool LooksLikeRestOfPath(const Word& word) {
  if (word.quoted || word.text.empty() || word.text.front() == '_') return false;
  return IsDrawingName(word.text) || std::any_of(word.text.begin(), word.text.end(),
                                                 [](char c) { return platform::IsSeparator(c); });
}

std::string Folded(std::string_view path) {
  std::string folded(path);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

class Checker {
 public:
  Checker(ScriptCheck& result, CheckScope scope) : m_result(result), m_scope(scope) {}

  void Line(std::size_t number, std::string_view line, bool last) {
    if (HasControl(line)) {
      Problem(number, "the line holds a control character, which ends it early for AutoCAD");
      return;
    }
    bool balanced = true;
    const std::vector<Word> words = Words(line, balanced);
    if (!balanced) {
      Problem(number, "the line has a double quote without its pair");
      return;
    }
    if (words.empty()) return;
    // A line again as it stood before is another pass of the same work (purge's passes):
    // its drawing and output were looked at with the first.
    if (!m_seenLines.insert(std::string(line)).second) {
      if (Is(words[0], "_OPEN")) ++m_result.drawings;
      return;
    }
    if (last && Is(words[0], "_RESUME") && words.size() == 1) return;
    if (Is(words[0], "_OPEN") && words.size() >= 2) {
      Open(number, words);
    } else if (Is(words[0], "_SAVE") && words.size() >= 2 && !m_opened.empty()) {
      // The second line of a two-line script: the drawing opened saved in place.
      const bool inPlace = Folded(words[1].text) == Folded(m_opened);
      Output(number, words[1].text, inPlace ? std::optional<bool>() : false);
    } else {
      m_result.notChecked.push_back(number);
    }
  }

 private:
  void Problem(std::size_t line, std::string what, std::string path = {},
               ScriptProblem::Of of = ScriptProblem::Of::Line) {
    m_result.problems.push_back({line, std::move(what), std::move(path), of});
  }

  void Open(std::size_t number, const std::vector<Word>& words) {
    ++m_result.drawings;
    const std::string& drawing = words[1].text;
    m_opened = drawing;
    if (!words[1].quoted && words.size() >= 3 && LooksLikeRestOfPath(words[2])) {
      Problem(number, "a name with a blank is not in double quotes, and AutoCAD reads it as two",
              drawing + " " + words[2].text);
      return;
    }
    if (m_scope == CheckScope::Outputs) {
      // The drawings are not looked at.
    } else if (drawing.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows opens", drawing,
              ScriptProblem::Of::Drawing);
    } else {
      // One read of six bytes tells most; only a file that gave none is looked at again.
      const ReleaseOfFile release = ReadDrawingRelease(drawing);
      if (release.kind == ReleaseOfFile::Kind::NotADrawing)
        Problem(number, "the file to open is not a drawing", drawing, ScriptProblem::Of::Drawing);
      else if (release.kind == ReleaseOfFile::Kind::Unreadable)
        Problem(number,
                platform::Status(drawing) == platform::PathKind::Missing
                    ? "the drawing to open is missing"
                    : "the drawing to open cannot be read",
                drawing, ScriptProblem::Of::Drawing);
    }
    // Its output: after SAVE or DXFOUT, or after SAVEAS and its format.
    for (std::size_t i = 2; i < words.size(); ++i) {
      std::size_t target = 0;
      if (Is(words[i], "_SAVE") || Is(words[i], "_DXFOUT"))
        target = i + 1;
      else if (Is(words[i], "_SAVEAS") && i + 1 < words.size() && IsSaveAsFormat(words[i + 1]))
        target = i + 2;
      if (target == 0 || target >= words.size()) continue;
      const bool answered = target + 1 < words.size() && Is(words[target + 1], "_Y");
      Output(number, words[target].text, answered);
      return;
    }
  }

  // A file a line saves; `answered` whether the line answers the replace question, none
  // when no question comes (a drawing saved in place).
  void Output(std::size_t number, const std::string& path, std::optional<bool> answered) {
    if (path.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows saves", path,
              ScriptProblem::Of::Output);
      return;
    }
    const std::string folder = FolderOfPath(path);
    // A script's outputs share few folders: each is looked at once.
    const auto [known, unseen] = m_folders.try_emplace(folder, false);
    if (unseen) known->second = platform::Status(folder) == platform::PathKind::Folder;
    if (!folder.empty() && !known->second) {
      Problem(number, "the output folder does not exist", folder, ScriptProblem::Of::Output);
      return;
    }
    // AutoCAD runs on Windows, where names that differ only in letter case are one file.
    const auto [earlier, first] = m_saved.try_emplace(Folded(path), number);
    if (!first && answered) {
      Problem(number, "line " + std::to_string(earlier->second) + " saves to this file too", path,
              ScriptProblem::Of::Output);
      return;
    }
    if (!answered) return;
    const bool exists = !first || platform::Status(path) != platform::PathKind::Missing;
    if (exists && !*answered)
      Problem(number,
              "the output exists already, and the line does not answer AutoCAD's replace "
              "question",
              path, ScriptProblem::Of::Output);
    else if (!exists && *answered)
      Problem(number,
              "the line answers _Y to a replace question that will not come, and AutoCAD takes "
              "it for a command",
              path, ScriptProblem::Of::Output);
  }

  ScriptCheck& m_result;
  const CheckScope m_scope;
  std::string m_opened;
  std::unordered_map<std::string, std::size_t> m_saved;  // folded path, line that saves it
  std::unordered_map<std::string, bool> m_folders;       // output folder, whether it is one
  std::unordered_set<std::string> m_seenLines;
};

}  // namespace

ScriptCheck CheckScript(const ScriptFile& script, CheckScope scope) {
  ScriptCheck result;
  Checker checker(result, scope);
  for (std::size_t i = 0; i < script.lines.size(); ++i)
    checker.Line(i + 1, script.lines[i], i + 1 == script.lines.size());
  if (!script.lines.empty()) {
    const std::string& last = script.lines.back();
    const bool resumes = last == kScriptEnd || last == "_RESUME";
    if (!resumes && !script.ends.empty() && script.ends.back() == LineEnd::None && !last.empty() &&
        last.back() != ' ')
      result.problems.push_back(
          {script.lines.size(), "the last line has no line end, so AutoCAD does not run it", {}});
  }
  std::stable_sort(result.problems.begin(), result.problems.end(),
                   [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
  return result;
}

std::optional<Message> OutputProblemsQuestion(const ScriptCheck& check) {
  std::vector<const ScriptProblem*> outputs;
  for (const ScriptProblem& problem : check.problems)
    if (problem.of == ScriptProblem::Of::Output) outputs.push_back(&problem);
  if (outputs.empty()) return std::nullopt;
  std::string text = std::to_string(outputs.size()) + " of " + std::to_string(check.drawings) +
                     " drawing(s) would stop AutoCAD at their output:";
  constexpr std::size_t kShown = 5;
  for (std::size_t i = 0; i < outputs.size() && i < kShown; ++i)
    text += "\n" + ProblemLine(*outputs[i]);
  if (outputs.size() > kShown)
    text += "\n... and " + std::to_string(outputs.size() - kShown) + " more";
  text += "\n\nWrite the script anyway?";
  return Message{text, "Before the script runs", MessageIcon::Warning};
}

std::string ProblemLine(const ScriptProblem& problem) {
  std::string text = std::to_string(problem.line) + ": " + problem.what;
  if (!problem.path.empty()) text += ": " + Printable(problem.path);
  return text;
}

}  // namespace talven
