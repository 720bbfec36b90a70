// SPDX-License-Identifier: MIT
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
#include "core/scripts/FingerprintMap.h"
#include "core/scripts/ScriptWriter.h"
#include "platform/Platform.h"

namespace talven {
namespace {

struct Word {
  std::string_view text;  // without its quotes
  bool quoted = false;
};

// What each byte is to the words of a line.
enum ByteKind : unsigned char { kPlain, kBlank, kQuote, kControl };
constexpr std::array<unsigned char, 256> ByteKinds() {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[c] = IsControlByte(static_cast<char>(c)) ? kControl
               : c == ' '                          ? kBlank
               : c == '"'                          ? kQuote
                                                   : kPlain;
  return kinds;
}
constexpr std::array<unsigned char, 256> kByteKinds = ByteKinds();

enum class LineWords { Split, HasControl, QuoteWithoutPair };

// The words of a line as AutoCAD reads them: a blank ends a word, except inside double
// quotes. Words without quotes are views of the line; the texts of quoted ones are kept
// in `texts`, which must not grow while they are used. A control character anywhere, or
// quotes that do not balance, give no words.
LineWords SplitWords(std::string_view line, std::string& texts, std::vector<Word>& words) {
  words.clear();
  // Most lines have no quotes: their words are found in the one pass that looks for
  // control characters.
  std::size_t wordStart = 0;
  unsigned seen = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const unsigned kind = kByteKinds[static_cast<unsigned char>(line[at])];
    seen |= 1u << kind;
    if (kind != kBlank) continue;
    if (at > wordStart) words.push_back({line.substr(wordStart, at - wordStart), false});
    wordStart = at + 1;
  }
  if (seen & (1u << kControl)) return LineWords::HasControl;
  if (!(seen & (1u << kQuote))) {
    if (line.size() > wordStart) words.push_back({line.substr(wordStart), false});
    return LineWords::Split;
  }
  words.clear();
  texts.clear();
  texts.reserve(line.size());
  bool inQuotes = false, started = false, quoted = false;
  std::size_t begin = 0;
  const auto end = [&] {
    if (started) words.push_back({std::string_view(texts).substr(begin), quoted});
    begin = texts.size();
    started = quoted = false;
  };
  for (const char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      quoted = started = true;
    } else if (c == ' ' && !inQuotes) {
      end();
    } else {
      texts += c;
      started = true;
    }
  }
  end();
  return inQuotes ? LineWords::QuoteWithoutPair : LineWords::Split;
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

// A name as the system finds it: letter case aside where names are compared so.
std::string_view NameKey(std::string_view name, std::string& scratch) {
  if (!platform::kNamesFoldCase) return name;
  scratch.assign(name);
  for (char& c : scratch) c = FoldCase(c);
  return scratch;
}

// Names looked up by their bytes as they stand, without a copy each.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>()(name);
  }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

std::uint64_t FoldedHash(std::string_view path, std::string& scratch) {
  scratch.assign(path);
  for (char& c : scratch) c = FoldCase(c);
  return TextHash(scratch);
}

// What a folder of outputs holds. The first files are looked at one by one; once a script
// saves many into the folder, its names are read once instead.
struct OutputFolder {
  static constexpr std::size_t kLooksBeforeListing = 64;
  bool isFolder = false;
  bool madeFirst = false;  // made by the writer before the script runs: empty then
  std::size_t looks = 0;
  std::optional<NameSet> names;  // the NameKey of each name there
  std::string scratch;

  bool Holds(const std::string& folder, std::string_view path) {
    if (madeFirst) return false;
    // A folder that cannot be read is looked into file by file.
    if (++looks == kLooksBeforeListing) names = List(folder);
    if (!names) return platform::Status(std::string(path)) != platform::PathKind::Missing;
    if (names->empty()) return false;
    std::size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
    return names->contains(NameKey(path.substr(cut), scratch));
  }

  // The names that a look at the path would find: a link only when it leads somewhere.
  static std::optional<NameSet> List(const std::string& folder) {
    auto entries = platform::ReadFolder(folder);
    if (!entries) return std::nullopt;
    NameSet names;
    names.reserve(entries->size() * 2);
    const std::string prefix = FolderPrefix(folder);
    std::string scratch;
    for (platform::DirEntry& entry : *entries) {
      if (entry.isLink && !entry.isFile && !entry.isFolder &&
          platform::Status(prefix + entry.longName) == platform::PathKind::Missing)
        continue;
      if (!entry.alternateName.empty()) names.emplace(NameKey(entry.alternateName, scratch));
      names.emplace(NameKey(entry.longName, scratch));
    }
    return names;
  }
};

}  // namespace

struct ScriptChecker::State {
  State(CheckScope checked, std::size_t lineCount, bool distinct)
      : scope(checked), outputsDistinct(distinct) {
    seenLines.Reserve(lineCount);
    if (!outputsDistinct) saved.Reserve(lineCount);
  }

  void Line(std::string_view line, LineEnd end) {
    const std::size_t number = ++lines;
    // A lone "_RESUME" passes on the last line only: one that more lines follow is not
    // checked.
    if (pendingResume != 0) {
      result.notChecked.push_back(pendingResume);
      pendingResume = 0;
    }
    lastEnd = end;
    if (end == LineEnd::None) lastWithoutEnd.assign(line);
    // Its slot among the lines seen is fetched while the line is split.
    const std::uint64_t lineHash = TextHash(line);
    seenLines.Prefetch(lineHash);
    const LineWords split = SplitWords(line, texts, words);
    if (split == LineWords::HasControl) {
      Problem(number, "the line holds a control character, which ends it early for AutoCAD");
      return;
    }
    if (split == LineWords::QuoteWithoutPair) {
      Problem(number, "the line has a double quote without its pair");
      return;
    }
    if (words.empty()) return;
    // A line again as it stood before is another pass of the same work (purge's passes):
    // its drawing and output were looked at with the first.
    if (!seenLines.TryEmplace(lineHash, number).second) {
      if (Is(words[0], "_OPEN")) ++result.drawings;
      return;
    }
    if (Is(words[0], "_RESUME") && words.size() == 1) {
      pendingResume = number;
    } else if (Is(words[0], "_OPEN") && words.size() >= 2) {
      Open(number);
    } else if (Is(words[0], "_SAVE") && words.size() >= 2 && !opened.empty()) {
      // The second line of a two-line script: the drawing opened saved in place.
      const bool inPlace =
          std::equal(words[1].text.begin(), words[1].text.end(), opened.begin(), opened.end(),
                     [](char a, char b) { return FoldCase(a) == FoldCase(b); });
      Output(number, words[1].text, inPlace ? std::optional<bool>() : false);
    } else {
      result.notChecked.push_back(number);
    }
  }

  ScriptCheck Finish() {
    if (lines > 0 && lastEnd == LineEnd::None && lastWithoutEnd != kScriptEnd &&
        lastWithoutEnd != "_RESUME" && !lastWithoutEnd.empty() && lastWithoutEnd.back() != ' ')
      result.problems.push_back(
          {lines, "the last line has no line end, so AutoCAD does not run it", {}});
    std::stable_sort(
        result.problems.begin(), result.problems.end(),
        [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    return std::move(result);
  }

  void Problem(std::size_t line, std::string what, std::string path = {},
               ScriptProblem::Of of = ScriptProblem::Of::Line) {
    result.problems.push_back({line, std::move(what), std::move(path), of});
  }

  void Open(std::size_t number) {
    ++result.drawings;
    const std::string_view drawing = words[1].text;
    opened.assign(drawing);
    if (!words[1].quoted && words.size() >= 3 && LooksLikeRestOfPath(words[2])) {
      Problem(number, "a name with a blank is not in double quotes, and AutoCAD reads it as two",
              std::string(drawing) + " " + std::string(words[2].text));
      return;
    }
    if (scope == CheckScope::Outputs) {
      // The drawings are not looked at.
    } else if (drawing.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows opens", std::string(drawing),
              ScriptProblem::Of::Drawing);
    } else {
      // One read of six bytes tells most; only a file that gave none is looked at again.
      const std::string path(drawing);
      const ReleaseOfFile release = ReadDrawingRelease(path);
      if (release.kind == ReleaseOfFile::Kind::NotADrawing)
        Problem(number, "the file to open is not a drawing", path, ScriptProblem::Of::Drawing);
      else if (release.kind == ReleaseOfFile::Kind::Unreadable)
        Problem(number,
                platform::Status(path) == platform::PathKind::Missing
                    ? "the drawing to open is missing"
                    : "the drawing to open cannot be read",
                path, ScriptProblem::Of::Drawing);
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
  void Output(std::size_t number, std::string_view path, std::optional<bool> answered) {
    if (path.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows saves", std::string(path),
              ScriptProblem::Of::Output);
      return;
    }
    // A script's outputs share few folders: each is looked at once, and the last one is
    // found again without a search.
    const std::string_view folderPath = FolderOfPathView(path);
    if (!lastFolder || lastFolder->first != folderPath) {
      auto [known, unseen] = folders.try_emplace(std::string(folderPath));
      if (unseen) {
        known->second.isFolder = platform::Status(known->first) == platform::PathKind::Folder;
        known->second.madeFirst = !known->second.isFolder && madeFirst.contains(known->first);
        known->second.isFolder = known->second.isFolder || known->second.madeFirst;
      }
      lastFolder = &*known;
    }
    OutputFolder& folder = lastFolder->second;
    if (!folderPath.empty() && !folder.isFolder) {
      Problem(number, "the output folder does not exist", lastFolder->first,
              ScriptProblem::Of::Output);
      return;
    }
    // AutoCAD runs on Windows, where names that differ only in letter case are one file.
    bool first = true;
    if (!outputsDistinct) {
      const auto [earlier, added] = saved.TryEmplace(FoldedHash(path, scratch), number);
      first = added;
      if (!first && answered) {
        Problem(number, "line " + std::to_string(*earlier) + " saves to this file too",
                std::string(path), ScriptProblem::Of::Output);
        return;
      }
    }
    if (!answered) return;
    const bool exists =
        !first || folder.Holds(folderPath.empty() ? std::string(".") : lastFolder->first, path);
    if (exists && !*answered)
      Problem(number,
              "the output exists already, and the line does not answer AutoCAD's replace "
              "question",
              std::string(path), ScriptProblem::Of::Output);
    else if (!exists && *answered)
      Problem(number,
              "the line answers _Y to a replace question that will not come, and AutoCAD takes "
              "it for a command",
              std::string(path), ScriptProblem::Of::Output);
  }

  const CheckScope scope;
  const bool outputsDistinct;  // no two lines save one file: they are not compared
  ScriptCheck result;
  std::size_t lines = 0;
  std::size_t pendingResume = 0;  // the line of a lone "_RESUME" not yet known to be last
  LineEnd lastEnd = LineEnd::None;
  std::string lastWithoutEnd;
  std::string opened;        // the drawing last opened
  FingerprintMap saved;      // output's folded fingerprint: the line that saves it
  FingerprintMap seenLines;  // line's fingerprint: its first number
  std::unordered_map<std::string, OutputFolder> folders;
  std::unordered_set<std::string> madeFirst;  // output folders the writer makes first
  std::pair<const std::string, OutputFolder>* lastFolder = nullptr;
  ScriptLineSplitter splitter;
  std::string texts, scratch;
  std::vector<Word> words;
};

ScriptChecker::ScriptChecker(CheckScope scope, std::size_t lineCount, bool outputsDistinct)
    : m_state(std::make_unique<State>(scope, lineCount, outputsDistinct)) {}
ScriptChecker::~ScriptChecker() = default;

void ScriptChecker::Feed(std::string_view piece) {
  m_state->splitter.Feed(piece,
                         [this](std::string_view line, LineEnd end) { m_state->Line(line, end); });
}

void ScriptChecker::Line(std::string_view line, LineEnd end) { m_state->Line(line, end); }

void ScriptChecker::FoldersMadeFirst(std::span<const std::string> folders) {
  m_state->madeFirst.insert(folders.begin(), folders.end());
}

ScriptCheck ScriptChecker::Finish() {
  m_state->splitter.Finish(
      [this](std::string_view line, LineEnd end) { m_state->Line(line, end); });
  return m_state->Finish();
}

ScriptCheck CheckScript(const ScriptFile& script, CheckScope scope) {
  ScriptChecker checker(scope, script.LineCount());
  for (std::size_t i = 0; i < script.LineCount(); ++i) checker.Line(script.Line(i), script.End(i));
  return checker.Finish();
}

ScriptLook LookAtScript(const ConfigRecord& record, std::span<const std::string> selected,
                        const ScriptFormat& format, CheckScope scope) {
  ScriptLook look;
  look.refusal = ScriptRefusal(record, selected, format);
  if (look.refusal) return look;
  // The refusal has made sure that no two drawings are saved to one file.
  ScriptChecker checker(scope, selected.size(), /*outputsDistinct=*/true);
  // The writer makes the output folders of drawings from subfolders before it writes.
  checker.FoldersMadeFirst(OutputSubfolders(record, selected, format));
  ComposeScript(record, selected, format, [&checker](std::string_view piece) {
    checker.Feed(piece);
    return true;
  });
  look.check = checker.Finish();
  return look;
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
