// SPDX-License-Identifier: MIT
#include "core/viewer/ScriptCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/config/Values.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/DrawingRelease.h"
#include "core/scripts/Names.h"
#include "core/scripts/FingerprintMap.h"
#include "core/scripts/ScriptWriter.h"
#include "core/viewer/LineScan.h"
#include "core/viewer/ScriptWords.h"
#include "platform/Platform.h"

namespace talven {
namespace {

// A name's fingerprint, letter case aside: AutoCAD runs on Windows, where names that
// differ only in letter case are one file.
std::uint64_t FoldedHash(std::string_view path, std::string& scratch) {
  scratch.assign(path);
  FoldLetters(scratch);
  return TextHash(scratch);
}

// Where an output named without a folder is looked for: a string as the folders' names
// are, so that choosing between it and one of them copies neither.
const std::string kHere = ".";

// What a folder of outputs holds. The first files are looked at one by one; once a script
// saves many into the folder, its names are read once instead, and kept as fingerprints
// (of a folder of a million outputs, eight MiB and not a string each).
struct OutputFolder {
  static constexpr std::size_t kLooksBeforeListing = 64;
  bool isFolder = false;
  bool madeFirst = false;  // made by the writer before the script runs: empty then
  std::size_t looks = 0;
  std::size_t looksBeforeListing = kLooksBeforeListing;
  bool listed = false;                  // whether the folder was read (or tried)
  std::optional<FingerprintMap> names;  // of each name there, letter case aside
  std::string scratch;

  bool Holds(const std::string& folder, std::string_view path) {
    if (madeFirst) return false;
    if (!names && !listed) {
      // A file found by its own spelling is there; one that is not may be there in
      // another letter case, which is the same file where AutoCAD runs: the folder is
      // read then, once.
      if (++looks < looksBeforeListing &&
          platform::Status(std::string(path)) != platform::PathKind::Missing)
        return true;
      listed = true;
      names = List(folder);
    }
    // A folder that cannot be read is looked into file by file.
    if (!names) return platform::Status(std::string(path)) != platform::PathKind::Missing;
    if (names->size() == 0) return false;
    std::size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
    return names->Contains(FoldedHash(path.substr(cut), scratch));
  }

  // The names that a look at the path would find, letter case aside: a link only when it
  // leads somewhere.
  static std::optional<FingerprintMap> List(const std::string& folder) {
    FingerprintMap names;
    const std::string prefix = FolderPrefix(folder);
    std::string scratch;
    const bool read = platform::ReadFolderEntries(folder, [&](const platform::DirEntry& entry) {
      if (entry.isLink && !entry.isFile && !entry.isFolder &&
          platform::Status(prefix + entry.longName) == platform::PathKind::Missing)
        return;
      if (!entry.alternateName.empty()) names.TryEmplace(FoldedHash(entry.alternateName, scratch));
      names.TryEmplace(FoldedHash(entry.longName, scratch));
    });
    if (!read) return std::nullopt;
    return names;
  }
};

}  // namespace

struct ScriptChecker::State {
  State(CheckScope checked, std::size_t lineCount, ScriptFacts known)
      : scope(checked),
        expectedLines(lineCount),
        outputsDistinct(known.outputsDistinct),
        linesDistinct(known.linesDistinct) {
    if (!linesDistinct) {
      seenLines.Reserve(lineCount);
      lineKinds.reserve(lineCount);
    }
    if (!outputsDistinct) saved.Reserve(lineCount);
  }

  void Line(std::string_view line, LineEnd end) { Line(line, end, Fingerprint(line)); }

  std::uint64_t Fingerprint(std::string_view line) const {
    return linesDistinct ? 0 : TextHash(line);
  }

  // The lines of a piece, each handed to Line with its fingerprint. Their slots among the
  // lines seen are fetched some lines ahead: a million lines fall anywhere in a table far
  // larger than the processor's caches, and one look-up at a time would wait for each.
  void Feed(std::string_view piece) {
    if (linesDistinct) {
      // Nothing is looked up: each line goes on as it comes.
      FeedDistinct(piece);
      return;
    }
    ahead.clear();
    // A line begun in the piece before is held by the splitter only while it is handed on.
    bool held = splitter.Holding();
    splitter.Feed(piece, [&](std::string_view line, LineEnd end) {
      if (std::exchange(held, false)) return Line(line, end);
      ahead.push_back({line, end, Fingerprint(line)});
    });
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < ahead.size(); ++i) {
      if (i + kAhead < ahead.size()) seenLines.Prefetch(ahead[i + kAhead].hash);
      Line(ahead[i].line, ahead[i].end, ahead[i].hash);
    }
  }

  // The lines of a piece when no line comes twice, split into their words in the pass
  // that finds where they end. A line with a double quote or a control character (but
  // the CR of its CR LF) is split again as Line splits it.
  void FeedDistinct(std::string_view piece) {
    const auto line = [&](std::string_view text, LineEnd end) { Line(text, end, 0); };
    if (splitter.Holding()) {
      // The line begun in the piece before ends in this one, or goes on past it.
      const std::size_t lf = piece.find('\n');
      const std::size_t taken = lf == std::string_view::npos ? piece.size() : lf + 1;
      splitter.Feed(piece.substr(0, taken), line);
      piece.remove_prefix(taken);
    }
    // What follows the last line end is held until its own end comes.
    const std::size_t rest = ScanLines(
        piece, wordRoom,
        [&](std::string_view text, LineEnd end, std::span<const Word> split) {
          words = split;
          unsigned char seen = kPlainLine;
          Read(Begin(text, end), seen);
        },
        line);
    splitter.Feed(piece.substr(rest), line);
  }

  // What every line counts for, whatever it holds: its number, and whether a lone
  // "_RESUME" before it was the last line or the line ends the script without its end.
  std::size_t Begin(std::string_view line, LineEnd end) {
    const std::size_t number = ++lines;
    // A lone "_RESUME" passes on the last line only: one that more lines follow is not
    // checked.
    if (pendingResume != 0) {
      result.notChecked.push_back(pendingResume);
      pendingResume = 0;
    }
    lastEnd = end;
    if (end == LineEnd::None) lastWithoutEnd.assign(line);
    return number;
  }

  void Line(std::string_view line, LineEnd end, std::uint64_t hash) {
    const std::size_t number = Begin(line, end);
    // A line again as it stood before is another pass of the same work (purge's passes):
    // its drawing and output were looked at with the first, and it is not split again.
    // A line with a problem of its own is told each time.
    unsigned char once = kPlainLine;
    unsigned char* seen = &once;
    repeatPass = false;
    if (!linesDistinct && SeenBefore(hash, seen) && *seen != kFaultyLine) {
      // But a pass that saves without the replace answer meets the file the one before
      // saved, and the question comes.
      if (*seen != kSavesUnanswered) {
        if (*seen == kOpeningLine) ++result.drawings;
        return;
      }
      repeatPass = true;
    }
    std::size_t count = 0;
    const LineWords split = SplitWords(line, texts, wordRoom, count);
    words = std::span<const Word>(wordRoom.data(), count);
    if (split != LineWords::Split) {
      *seen = kFaultyLine;
      Problem(number, split == LineWords::HasControl
                          ? "the line holds a control character, which ends it early for AutoCAD"
                          : "the line has a double quote without its pair");
      return;
    }
    Read(number, *seen);
  }

  // What a line of these words does; `seen` is what it is kept as among the lines.
  void Read(std::size_t number, unsigned char& seen) {
    if (words.empty()) {
      // Enter at the command prompt: it runs the command before again.
      seen = kFaultyLine;
      Problem(number,
              "the line is empty, and AutoCAD takes it for Enter, which runs the last command "
              "again");
      return;
    }
    lineKind = &seen;
    if (Is(words[0], "_RESUME") && words.size() == 1) {
      pendingResume = number;
    } else if (Is(words[0], "_OPEN") && words.size() >= 2) {
      seen = kOpeningLine;
      Open(number);
    } else if (Is(words[0], "_SAVE") && words.size() >= 2 && !opened.empty()) {
      // The second line of a two-line script. SAVE asks whether to replace a file that
      // exists, the opened drawing's own included.
      Output(number, words[1].text, words.size() >= 3 && Is(words[2], "_Y"));
    } else {
      result.notChecked.push_back(number);
    }
    // A word at a prompt that starts with a parenthesis is run as AutoLISP.
    for (const Word& word : words) {
      if (word.quoted || word.text.empty() || word.text.front() != '(') continue;
      seen = kFaultyLine;
      Problem(number, "a word starts with a parenthesis, and AutoCAD runs it as AutoLISP",
              std::string(word.text));
      break;
    }
  }

  // A purge's entity name is one word between the kind and the answer _n: more words
  // are taken for further commands.
  void CheckPurgeName(std::size_t number) {
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
      if (!Is(words[i], "purge") && !Is(words[i], "_PURGE")) continue;
      std::size_t answer = i + 2;
      while (answer < words.size() && !Is(words[answer], "_n")) ++answer;
      if (answer < words.size() && answer > i + 3) {
        std::string name(words[i + 2].text);
        for (std::size_t w = i + 3; w < answer; ++w) name += " " + std::string(words[w].text);
        *lineKind = kFaultyLine;
        Problem(number,
                "the purge's entity name holds a blank, and AutoCAD takes what follows it for "
                "further commands",
                name);
      }
      return;
    }
  }

  ScriptCheck Finish() {
    if (lines > 0 && lastEnd == LineEnd::None && lastWithoutEnd != kScriptEnd &&
        lastWithoutEnd != "_RESUME" && !lastWithoutEnd.empty() && lastWithoutEnd.back() != ' ')
      Problem(lines, "the last line has no line end, so AutoCAD does not run it");
    // Each line's problems are found when it comes: they stand in the order of the lines.
    result.lines = lines;
    return std::move(result);
  }

  // Whether a line with this fingerprint came before, and what it was (kept for it from
  // now when it did not). A pass again comes in the order of the first: the line after
  // the last one found is tried first, which spares the table's far look-ups.
  bool SeenBefore(std::uint64_t hash, unsigned char*& kind) {
    std::size_t index = expectedNext;
    bool before = index < seenLines.size() && seenLines.Key(index) == hash;
    if (!before) {
      const auto [place, added] = seenLines.TryEmplace(hash);
      index = place;
      before = !added;
      if (added) lineKinds.push_back(kPlainLine);
    }
    expectedNext = index + 1;
    kind = &lineKinds[index];
    return before;
  }

  void Problem(std::size_t line, std::string what, std::string path = {},
               ScriptProblem::Of of = ScriptProblem::Of::Line) {
    ScriptProblem problem{line, std::move(what), std::move(path), of};
    if (tell)
      tell(std::move(problem));
    else
      result.problems.push_back(std::move(problem));
  }

  void Open(std::size_t number) {
    ++result.drawings;
    const std::string_view drawing = words[1].text;
    opened.clear();  // then appended: assign would first test whether the two overlap
    opened.append(drawing);
    if (!words[1].quoted && words.size() >= 3 && LooksLikeRestOfPath(words[2])) {
      Problem(number, "a name with a blank is not in double quotes, and AutoCAD reads it as two",
              std::string(drawing) + " " + std::string(words[2].text));
      return;
    }
    if (scope == CheckScope::Outputs || repeatPass) {
      // The drawings are not looked at, or were with the pass before.
    } else if (drawing.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows opens", std::string(drawing),
              ScriptProblem::Of::Drawing);
    } else {
      const ReleaseOfFile::Kind kind = DrawingKind(drawing);
      if (kind == ReleaseOfFile::Kind::NotADrawing)
        Problem(number, "the file to open is not a drawing", std::string(drawing),
                ScriptProblem::Of::Drawing);
      else if (kind == ReleaseOfFile::Kind::Unreadable)
        Problem(number,
                platform::Status(std::string(drawing)) == platform::PathKind::Missing
                    ? "the drawing to open is missing"
                    : "the drawing to open cannot be read",
                std::string(drawing), ScriptProblem::Of::Drawing);
    }
    CheckPurgeName(number);
    // Its output: after SAVE or DXFOUT, or after SAVEAS and its format.
    if (const auto save = NextSave(words, 2)) {
      const std::size_t target = save->word;
      const bool answered = target + 1 < words.size() && Is(words[target + 1], "_Y");
      Output(number, words[target].text, answered);
    }
  }

  // What a drawing to open is, from its first bytes: three calls for a drawing (open, read
  // and close, by its name in its folder, held open while the drawings come from it); only
  // a file shorter than a drawing's code is asked whether it is a regular file.
  ReleaseOfFile::Kind DrawingKind(std::string_view path) {
    std::size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1])) --cut;
    const std::string_view folder = path.substr(0, cut);
    if (folder != drawingFolder) {
      drawingFolder.assign(folder);
      drawingFolderHandle = platform::FolderHandle(drawingFolder);
    }
    if (cut == 0 || !drawingFolderHandle.IsOpen())
      return ReadDrawingRelease(std::string(path)).kind;
    drawingName.assign(path.substr(cut));
    return ReadDrawingRelease(drawingFolderHandle, drawingFolder, drawingName).kind;
  }

  // Whether a path names a file right in the folder of the output before, as
  // FolderOfPathView would find: the name is searched for a separator, not the folder.
  bool InLastFolder(std::string_view path) const {
    if (!lastFolder) return false;
    const std::string_view folder = lastFolder->first;
    if (folder.empty() || path.size() <= folder.size() + 1 ||
        !platform::IsSeparator(path[folder.size()]) || !path.starts_with(folder))
      return false;
    const std::string_view name = path.substr(folder.size() + 1);
    return std::all_of(platform::kSeparators.begin(), platform::kSeparators.end(),
                       [&](char separator) {
                         return std::memchr(name.data(), separator, name.size()) == nullptr;
                       });
  }

  // A file a line saves; `answered` whether the line answers the replace question.
  void Output(std::size_t number, std::string_view path, bool answered) {
    if (!answered) *lineKind = kSavesUnanswered;
    if (repeatPass) {
      Problem(number,
              "an earlier pass of this line saves this file, and the line does not answer "
              "AutoCAD's replace question",
              std::string(path), ScriptProblem::Of::Output);
      return;
    }
    if (path.size() > kLongestWindowsPath) {
      Problem(number, "the path is longer than AutoCAD on Windows saves", std::string(path),
              ScriptProblem::Of::Output);
      return;
    }
    // A script's outputs share few folders: each is looked at once, and the last one is
    // found again without a search.
    const bool inLast = InLastFolder(path);
    const std::string_view folderPath = inLast ? lastFolder->first : FolderOfPathView(path);
    if (!inLast && (!lastFolder || lastFolder->first != folderPath)) {
      auto [known, unseen] = folders.try_emplace(std::string(folderPath));
      if (unseen) {
        known->second.isFolder = platform::Status(known->first) == platform::PathKind::Folder;
        known->second.madeFirst = !known->second.isFolder && madeFirst.contains(known->first);
        known->second.isFolder = known->second.isFolder || known->second.madeFirst;
        // A long script saves most of its lines, often all, in its first folder: that one
        // is read at once rather than after its first files are looked at one by one.
        if (folders.size() == 1 && expectedLines >= OutputFolder::kLooksBeforeListing)
          known->second.looksBeforeListing = 1;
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
      const auto [place, added] = saved.TryEmplace(FoldedHash(path, scratch));
      first = added;
      if (added) savedBy.push_back(number);
      if (!first) {
        Problem(number, "line " + std::to_string(savedBy[place]) + " saves to this file too",
                std::string(path), ScriptProblem::Of::Output);
        return;
      }
    }
    const bool exists =
        !first || folder.Holds(folderPath.empty() ? kHere : lastFolder->first, path);
    if (exists && !answered)
      Problem(number,
              "the output exists already, and the line does not answer AutoCAD's replace "
              "question",
              std::string(path), ScriptProblem::Of::Output);
    else if (!exists && answered)
      Problem(number,
              "the line answers _Y to a replace question that will not come, and AutoCAD takes "
              "it for a command",
              std::string(path), ScriptProblem::Of::Output);
  }

  const CheckScope scope;
  const std::size_t expectedLines;
  const bool outputsDistinct;  // no two lines save one file: they are not compared
  const bool linesDistinct;    // no line comes twice: none is looked up among those seen
  std::function<void(ScriptProblem&&)> tell;  // takes the problems as found, when set
  ScriptCheck result;
  std::size_t lines = 0;
  std::size_t pendingResume = 0;  // the line of a lone "_RESUME" not yet known to be last
  LineEnd lastEnd = LineEnd::None;
  std::string lastWithoutEnd;
  std::string opened;                      // the drawing last opened
  std::string drawingFolder, drawingName;  // of the drawing last looked at
  platform::FolderHandle drawingFolderHandle;
  FingerprintMap saved;              // the outputs' folded fingerprints
  std::vector<std::size_t> savedBy;  // by the output's place: the line that saves it
  // The lines' fingerprints, and by their places what each line was.
  // A line that saves without answering the replace question is looked at again when it
  // comes again; a faulty one is told again.
  static constexpr unsigned char kPlainLine = 0, kOpeningLine = 1, kFaultyLine = 2,
                                 kSavesUnanswered = 3;
  unsigned char* lineKind = nullptr;  // what the line being read is kept as
  bool repeatPass = false;            // the line came before, and saves without the answer
  FingerprintMap seenLines;
  std::vector<unsigned char> lineKinds;
  std::size_t expectedNext = 0;
  std::unordered_map<std::string, OutputFolder> folders;
  std::unordered_set<std::string> madeFirst;  // output folders the writer makes first
  std::pair<const std::string, OutputFolder>* lastFolder = nullptr;
  ScriptLineSplitter splitter;
  struct LineAhead {
    std::string_view line;
    LineEnd end;
    std::uint64_t hash;
  };
  std::vector<LineAhead> ahead;  // the lines of the piece being fed
  std::string texts, scratch;
  std::vector<Word> wordRoom;
  std::span<const Word> words;  // of the line being checked, in wordRoom
};

ScriptChecker::ScriptChecker(CheckScope scope, std::size_t lineCount, ScriptFacts known)
    : m_state(std::make_unique<State>(scope, lineCount, known)) {}
ScriptChecker::~ScriptChecker() = default;

void ScriptChecker::Feed(std::string_view piece) { m_state->Feed(piece); }

void ScriptChecker::Line(std::string_view line, LineEnd end) { m_state->Line(line, end); }

void ScriptChecker::TellAsFound(std::function<void(ScriptProblem&&)> tell) {
  m_state->tell = std::move(tell);
}

void ScriptChecker::FoldersMadeFirst(std::span<const std::string> folders) {
  m_state->madeFirst.insert(folders.begin(), folders.end());
}

ScriptCheck ScriptChecker::Finish() {
  m_state->splitter.Finish(
      [this](std::string_view line, LineEnd end) { m_state->Line(line, end); });
  return m_state->Finish();
}

ScriptCheck CheckScript(const ScriptFile& script, CheckScope scope,
                        std::function<void(ScriptProblem&&)> tell) {
  ScriptChecker checker(scope, script.LineCount());
  if (tell) checker.TellAsFound(std::move(tell));
  for (std::size_t i = 0; i < script.LineCount(); ++i) checker.Line(script.Line(i), script.End(i));
  return checker.Finish();
}

ScriptFacts WriterFacts(const ConfigRecord& record, const ScriptFormat& format) {
  // ScriptRefusal has made sure that no two drawings are saved to one file; each line
  // names its own drawing, and comes again only in a format's repeated passes.
  return {.outputsDistinct = true,
          .linesDistinct = !format.repeatsLines || !format.repeatsLines(record)};
}

ScriptLook LookAtScript(const ConfigRecord& record, const NameList& selected,
                        const ScriptFormat& format, CheckScope scope,
                        std::function<void(ScriptProblem&&)> tell) {
  ScriptLook look;
  look.refusal = ScriptRefusal(record, selected, format);
  if (look.refusal) return look;
  ScriptChecker checker(scope, selected.size(), WriterFacts(record, format));
  if (tell) checker.TellAsFound(std::move(tell));
  // The writer makes the output folders of drawings from subfolders before it writes.
  checker.FoldersMadeFirst(OutputSubfolders(record, selected, format));
  ComposeScript(record, selected, format, [&checker](std::string_view piece) {
    checker.Feed(piece);
    return true;
  });
  look.check = checker.Finish();
  return look;
}

void OutputProblems::Take(ScriptProblem&& problem) {
  if (problem.of != ScriptProblem::Of::Output) return;
  if (++m_count <= kShown) m_first.push_back(std::move(problem));
}

std::optional<Message> OutputProblems::Question(std::size_t drawings) const {
  if (m_count == 0) return std::nullopt;
  std::string text = std::to_string(m_count) + " of " + std::to_string(drawings) +
                     " drawing(s) would stop AutoCAD at their output:";
  for (const ScriptProblem& problem : m_first) text += "\n" + ProblemLine(problem);
  if (m_count > kShown) text += "\n... and " + std::to_string(m_count - kShown) + " more";
  text += "\n\nWrite the script anyway?";
  // Enter answers No: a script known to stop AutoCAD is written only when asked for.
  return Message{
      .text = text, .caption = kApplicationTitle, .icon = MessageIcon::Warning, .defaultNo = true};
}

std::string CheckSummary(const ScriptCheck& check, std::size_t problems) {
  return std::to_string(problems) + " problem(s) in " + std::to_string(check.lines) +
         " line(s), " + std::to_string(check.drawings) + " drawing(s); " +
         std::to_string(check.notChecked.size()) + " line(s) not checked.";
}

std::string ProblemLine(const ScriptProblem& problem) {
  std::string text;
  AppendProblemLine(text, problem);
  return text;
}

void AppendProblemLine(std::string& to, const ScriptProblem& problem) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, problem.line).ptr;
  to.append(digits, static_cast<std::size_t>(end - digits));
  to += ": ";
  to += problem.what;
  if (problem.path.empty()) return;
  to += ": ";
  const std::size_t start = to.size();
  to += problem.path;
  std::replace_if(to.begin() + static_cast<std::ptrdiff_t>(start), to.end(), IsControlByte, '?');
}

}  // namespace talven
