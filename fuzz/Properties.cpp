// SPDX-License-Identifier: MIT
#include "Properties.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "cli/Cli.h"
#include "core/config/ConfigRecord.h"
#include "core/config/Values.h"
#include "core/folders/PathCompact.h"
#include "core/folders/PathCompare.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/ScriptWriter.h"
#include "core/scripts/Writers.h"
#include "core/viewer/ScriptCheck.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Faults.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven::fuzz {
namespace {

namespace fs = std::filesystem;

// The text is a plain literal, so a check that holds builds no string. Messages with values in
// them go through Fail, inside a branch taken only on failure.
void Require(bool holds, const char* what) {
  if (!holds) throw PropertyFailure(what);
}
[[noreturn]] void Fail(const std::string& what) { throw PropertyFailure(what); }

// The parts of an input cut at NUL bytes, which no name or path can hold.
std::vector<std::string> Parts(std::string_view data, std::size_t most) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // A start equal to the size still gives a part, so empty input yields one empty part and "A"
  // followed by a NUL yields "A" and "". Parts beyond the limit are dropped: three names with a
  // limit of 2 give the first two.
  while (start <= data.size() && parts.size() < most) {
    // With no NUL left, find gives npos and min turns it into the end of the data. The next start
    // is then past the end and the loop stops.
    const std::size_t end = std::min(data.find('\0', start), data.size());
    parts.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// What the path display keeps as the last name: what follows the last separator of the
// path's kind (a backslash for drive and network paths, a slash for the others).
std::string LastName(const std::string& path) {
  // Only an ASCII letter before the colon makes a drive, so "1:A" counts as a path of the other
  // kind and is cut at slashes.
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  const bool windows = drive || path.starts_with("\\\\");
  const auto last = path.find_last_of(windows ? '\\' : '/');
  // "C:\DWG\A.DWG" gives "A.DWG", and a path that ends in its separator gives an empty name.
  // Without a separator only the drive is cut off, so "C:A.DWG" also gives "A.DWG".
  if (last != std::string::npos) return path.substr(last + 1);
  return drive ? path.substr(2) : path;
}

// A scratch folder of this process for one input, removed afterwards.
class Scratch {
 public:
  // The process number keeps fuzzers running side by side apart, and the counter gives each input
  // of one process a folder of its own. What an earlier process with the same number left behind
  // is removed first.
  explicit Scratch(const char* kind) {
    static unsigned run = 0;
    m_path = fs::temp_directory_path() / ("talven-fuzz-" + std::string(kind) + "-" +
                                          std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::error_code error;
    fs::remove_all(m_path, error);
    fs::create_directories(m_path, error);
  }
  // This also runs while a PropertyFailure unwinds, so file errors go into a code instead of being
  // thrown, which would end the process and hide the failure. The owner's rights are added first
  // because a folder without them cannot be emptied.
  ~Scratch() {
    std::error_code error;
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
  }
  // A copy would remove the folder while the other object still uses it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty, so
// callers that must tell the two apart ask for its existence first.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  ::setenv(name, value.c_str(), 1);
#endif
}

// The order of a sorted list, said plainly: control characters, punctuation, digits,
// letters in either case, then the bytes from 0x80; a name before the longer names it
// starts; names that differ only in case by their bytes.
bool ListedBefore(std::string_view a, std::string_view b) {
  // The group decides before the character does: "A_B" comes before "A0B", although the underscore
  // has the higher byte value. Upper-casing makes "a" and "A" equal here, which leaves case to the
  // last step.
  const auto key = [](unsigned char c) {
    const int group = c < 0x20 ? 0 : c >= 0x80 ? 4 : std::isdigit(c) ? 2 : std::isalpha(c) ? 3 : 1;
    return std::pair(group, std::toupper(c));
  };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Plain char may be signed, and a negative value is not valid for isdigit or isalpha, so the
    // bytes are made unsigned first.
    const auto ka = key(static_cast<unsigned char>(a[i])),
               kb = key(static_cast<unsigned char>(b[i]));
    if (ka != kb) return ka < kb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Reached only by names of equal length that match apart from case: "A.DWG" comes before
  // "a.dwg".
  return a < b;
}

}  // namespace

// Decodes any bytes as a record, changes one field and encodes the result over the same bytes.
// Whatever lies outside that field must survive, including bytes that no field describes.
void RecordProperty(std::string_view data) {
  std::string image(data.substr(0, kRecordSize));
  // Input shorter than a record is filled up with zero bytes, and longer input was cut above, so
  // the decoder gets exactly kRecordSize bytes.
  image.resize(kRecordSize, '\0');
  const ConfigRecord read = DecodeRecord(image);
  ConfigRecord changed = read;
  const auto fields = RecordFields();
  // The length of the whole input picks the field, so bytes beyond the record still have an
  // effect.
  const FieldInfo& field = fields[data.size() % fields.size()];
  // The new value must differ from the one read, or the save would prove nothing. A text of "SET"
  // becomes "OTHER" and any other text "SET"; a number at its minimum goes to its maximum and any
  // other to its minimum.
  if (field.kind == FieldKind::Text)
    changed.*field.text = read.*field.text == "SET" ? "OTHER" : "SET";
  else
    changed.*field.number = read.*field.number == field.minValue ? field.maxValue : field.minValue;

  // Arbitrary bytes can decode to values that do not fit. Given the record as it was read, the
  // check must let such values pass when they have not changed.
  Require(!CheckRecordFits(changed, &read), "an unchanged field blocks the save");
  std::string written = image;
  EncodeRecord(changed, written, &read);
  Require(written.size() == kRecordSize, "the record changed its size");
  for (std::size_t at = 0; at < kRecordSize; ++at) {
    // The field owns the bytes from its offset up to, but not including, offset plus width.
    if (at >= field.offset && at < field.offset + field.width) continue;
    if (written[at] != image[at]) Fail("byte " + std::to_string(at) + " changed");
  }
  const ConfigRecord back = DecodeRecord(written);
  if (field.kind == FieldKind::Text)
    Require(back.*field.text == changed.*field.text, "the field set did not read back");
  else
    Require(back.*field.number == changed.*field.number, "the number set did not read back");
}

// The first byte is the display width, 0 to 255, and the rest is the path with its NUL bytes
// dropped.
void PathProperty(std::string_view data) {
  if (data.empty()) return;
  const std::size_t width = static_cast<unsigned char>(data[0]);
  std::string path(data.substr(1));
  path.erase(std::remove(path.begin(), path.end(), '\0'), path.end());
  const std::string shown = CPathCompact::Compacted(path, width);
  const std::string name = LastName(path);
  if (!shown.ends_with(name)) Fail("the last name is lost: " + shown);
  // The last name is kept even when it is longer than the width, so the size limit applies only
  // when more than the name is shown. That limit leaves two characters over: a width of 10 allows
  // 12.
  if (width >= path.size()) Require(shown == path, "a path that fits was changed");
  if (shown != name) Require(shown.size() <= width + 2, "the display overshoots its width");

  const std::string fitted = FitDisplayCopy(path, 40);
  Require(fitted.size() <= 39, "the display copy does not fit its field");

  Require(CPathCompare::Compare(path, path) == 0, "a path differs from itself");
  if (!path.empty()) {
    std::string other = path;
    // Flipping this bit turns a letter into its other case, so "A.DWG" is compared with "A.DWg".
    // The comparison must tell even these apart, and swapping its arguments must only change the
    // sign.
    other.back() = static_cast<char>(other.back() ^ 0x20);
    Require(CPathCompare::Compare(path, other) == -CPathCompare::Compare(other, path),
            "the comparison is not symmetric");
    Require(CPathCompare::Compare(path, other) != 0, "two paths that differ compare equal");
  }
}

// Bytes at the front choose the kind of script and its options; the text after byte 12 supplies
// the folders, the other texts and the drawing names. Shorter input is left alone, so the fixed
// positions below are within range.
void ScriptProperty(std::string_view data) {
  if (data.size() < 12) return;
  const auto steps = SelectionSteps();
  const SelectionStep& row = *steps[static_cast<unsigned char>(data[0]) % steps.size()];
  // Wraps a byte into a range that includes both ends: for -1 to 8 there are ten values, so byte
  // 23 leaves 3 and gives 2.
  const auto small = [&](std::size_t at, int low, int high) {
    return low + static_cast<unsigned char>(data[at]) % (high - low + 1);
  };
  ConfigRecord record;
  record.foldersDiffer = small(1, 0, 1);
  record.copyPasteOutputType = small(2, -1, 4);
  record.zoomMode = small(3, -1, 3);
  record.purgeMode = small(4, 0, 2);
  record.purgeType = small(5, -1, 8);
  record.includeEntityName = small(6, 0, 1);
  record.outputRelease = small(7, -1, 3);
  record.purgeRepeat = small(8, -1, 4);
  record.r14SaveVerb = small(9, 0, 2);
  // The first four parts fill the record and the others, up to 56, become drawing names.
  const std::vector<std::string> parts = Parts(data.substr(12), 60);
  const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  record.inputFolder = part(0);
  record.r14OutputFolder = record.r13OutputFolder = record.r12OutputFolder = part(1);
  record.a2kOutputFolder = record.outputFolder = record.dxfOutputFolder = part(1);
  record.twoLineCommands = part(2);
  record.entityName = part(3);
  // A span must not be cut beyond its end, so with fewer than four parts the start is held at
  // their count and the list of names is empty.
  const NameList names(
      std::span<const std::string>(parts).subspan(std::min<std::size_t>(parts.size(), 4)));

  // What is required below holds only for input the writer accepts, so a refusal ends the run
  // without a failure.
  if (ScriptRefusal(record, names, row.format())) return;
  std::string text;
  std::size_t pieces = 0;
  // The callback accepts every piece, so composing has no reason to report that it stopped.
  Require(ComposeScript(record, names, row.format(),
                        [&](std::string_view piece) {
                          Require(!piece.empty(), "an empty piece was handed on");
                          text.append(piece);
                          ++pieces;
                          return true;
                        }),
          "composing stopped without a failed piece");
  // More than one piece is allowed only when the whole text is longer than kPiece.
  Require(pieces == 1 || text.size() > ScriptText::kPiece, "a small script came in pieces");
  Require(text.ends_with(kScriptEnd), "the script does not end with _RESUME");
  // Without the closing text, what is left must be whole lines, each with its line end.
  const std::string_view lines = std::string_view(text).substr(0, text.size() - kScriptEnd.size());
  std::size_t count = 0;
  for (std::size_t start = 0; start < lines.size(); ++count) {
    const std::size_t end = lines.find(kScriptLineEnd, start);
    Require(end != std::string_view::npos, "the last line has no line end");
    const std::string_view line = lines.substr(start, end - start);
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line break inside a line");
    start = end + kScriptLineEnd.size();
  }
  // A purge script repeats its lines once per pass: 3 drawings at 2 lines each with a repeat of 2
  // need 12 lines. A negative repeat counts as 0 and asks for no lines at all. Other scripts have
  // one pass.
  const std::size_t passes =
      row.key == "purge" ? static_cast<std::size_t>(std::max(record.purgeRepeat, 0)) : 1;
  if (count != names.size() * static_cast<std::size_t>(row.linesPerDrawing) * passes)
    Fail("a script of " + std::to_string(count) + " lines for " + std::to_string(names.size()) +
         " drawings");
}

// Splits a file into lines and joins them again, first with the default ends and then with each
// line's own, and compares both results with what a plain pass over the bytes expects. Then the
// same bytes are split in pieces.
void ViewerProperty(std::string_view data) {
  const std::vector<std::string> lines = SplitScriptLines(data);
  const std::string saved = JoinScriptLines(lines, {});
  // What the file should hold: its lines in order with LF ends, the last one's end
  // replaced by a blank unless it ends in one already.
  std::string expected;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Only a CR directly before an LF belongs to a line end. A CR elsewhere is part of its line
    // and must survive.
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
    expected += data[i];
  }
  if (expected.ends_with('\n')) expected.pop_back();
  // "A", CR LF, "B", CR LF is expected as "A", LF, "B" and a blank. An empty file stays empty.
  if (!data.empty() && !expected.ends_with(' ')) expected += ' ';
  Require(saved == expected, "a byte of a line was lost or changed");
  Require(SplitScriptLines(saved).size() == lines.size(), "the lines were not kept apart");

  // With each line's own end, the file comes back as it was, but for its last line end,
  // which becomes a blank unless the line ends in one.
  std::vector<LineEnd> ends;
  const std::vector<std::string> ownLines = SplitScriptLines(data, &ends);
  std::string own(data);
  // The two-byte end is tried first, since taking off the LF alone would leave its CR on the last
  // line.
  if (own.ends_with("\r\n"))
    own.resize(own.size() - 2);
  else if (own.ends_with('\n'))
    own.pop_back();
  if (!data.empty() && !own.ends_with(' ')) own += ' ';
  Require(JoinScriptLines(ownLines, {}, ends) == own, "a line end was not kept");

  // Read piece by piece, cut anywhere, the lines are the same as read whole.
  std::vector<std::string> pieced;
  std::vector<LineEnd> piecedEnds;
  // The line comes as a view, so it is copied instead of relying on the view after the call.
  const auto keep = [&](std::string_view line, LineEnd end) {
    pieced.emplace_back(line);
    piecedEnds.push_back(end);
  };
  ScriptLineSplitter splitter;
  // The pieces are 1, 2, 3 and so on to 7 bytes long, then 1 again, so cuts fall at changing
  // places and can part a CR from its LF. The position moves on by the piece just fed before the
  // size changes, and substr shortens the last piece.
  for (std::size_t at = 0, step = 1; at < data.size(); at += step, step = step % 7 + 1)
    splitter.Feed(data.substr(at, step), keep);
  // Hands on a last line that no line end has closed.
  splitter.Finish(keep);
  Require(pieced == ownLines && piecedEnds == ends, "a script read in pieces split otherwise");
}

// Makes a folder of files with fuzzed names, lists it in a mode that may rename them, and checks
// that each content is still there exactly once and that the list matches the folder.
void ListingProperty(std::string_view data) {
  if (data.empty()) return;
  static unsigned run = 0;
  const fs::path folder = fs::temp_directory_path() / ("talven-fuzz-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(run++));
  std::error_code error;
  fs::remove_all(folder, error);
  // A folder that cannot be made says nothing about the listing, so the input is skipped.
  if (!fs::create_directory(folder, error)) return;
  std::map<std::string, std::string> made;  // name -> content
  const std::vector<std::string> parts = Parts(data.substr(1), 40);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The cut leaves room for the extension below the 255 bytes that common file systems allow for
    // a name. Slashes go next, as they would lead into another folder.
    std::string name = parts[i].substr(0, 200);
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    // Bit i modulo 8 of the first byte gives part i its extension: 0x05 does so for parts 0, 2, 8
    // and 10.
    if (static_cast<unsigned char>(data[0]) & (1u << (i % 8))) name += ".DWG";
    // A name the file system takes for one made already (in another case, on Windows) is
    // not made again.
    std::error_code exists;
    if (name.empty() || name == "." || name == ".." || made.contains(name) ||
        fs::exists(folder / name, exists))
      continue;
    // Each content is unique, so a file can be recognised after its name has changed.
    const std::string content = "drawing " + std::to_string(i);
    std::ofstream(folder / name, std::ios::binary) << content;
    // A file system may refuse a name, so only files found on disk afterwards are expected later.
    if (fs::exists(folder / name)) made[name] = content;
  }
  const DrawingList list = FillDrawingList(folder.string(), 1, RenamingPass::WhenLongFilenames);

  std::multiset<std::string> contents;
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    contents.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    ++files;
  }
  // The number of files must be the same and each content must occur once. Together these catch a
  // file lost, copied or written over, whatever its name is now.
  bool kept = files == made.size();
  for (const auto& [name, content] : made) kept = kept && contents.count(content) == 1;
  std::string missing;  // a listed drawing that is not there
  for (const std::string_view name : list.names)
    if (platform::Status(platform::JoinPath(folder.string(), std::string(name))) !=
        platform::PathKind::File)
      missing = name;
  // Every drawing file whose name, as the system gives it, can stand in a script line is listed.
  std::size_t listable = 0;
  for (const platform::DirEntry& entry :
       platform::ReadFolder(folder.string()).value_or(std::vector<platform::DirEntry>{})) {
    const std::string& name = entry.longName;
    listable += entry.isFile && HasExtension(name, ".DWG") && IsScriptSafe(name);
  }
  // All findings are gathered before the folder goes, and failures are raised after it, so a
  // failing input does not leave the folder behind.
  fs::remove_all(folder);
  Require(kept, "a drawing was lost or replaced");
  if (!missing.empty()) Fail("the listed drawing " + Printable(missing) + " does not exist");
  Require(std::is_sorted(list.names.begin(), list.names.end(), ListedBefore),
          "the list is not in its order");
  Require(list.names.size() == listable,
          "a drawing that can be listed is not, or one is listed twice");
}

// Saves a file while a planned fault may strike, then judges what is on disk against the result
// reported: the new bytes after a success, and after a failure nothing torn unless a recovery
// record can finish it.
void SaveProperty(std::string_view data) {
  // The first bytes choose the save, the fault and where it strikes; the rest are the old
  // and the new bytes of the file.
  if (data.size() < 3) return;
  // The bits are read separately, but the mode uses all from bit 3 up. For 0x4B the save creates,
  // a file is there already, opening is not blocked, the mode is 9 modulo 3, so 0, and the error
  // is ENOSPC.
  const auto choice = static_cast<unsigned char>(data[0]);
  const bool create = choice & 1;
  const bool hadFile = choice & 2;
  const bool inPlace = (choice & 4) != 0;
  const auto mode = static_cast<platform::FaultMode>((choice >> 3) % 3);
  const long failAt = static_cast<unsigned char>(data[1]) % 40;  // 0: no fault
  const int error = (choice & 0x40) ? ENOSPC : EIO;
  const std::vector<std::string> parts = Parts(data.substr(3), 2);
  const std::string previous = parts.empty() ? std::string() : parts[0];
  // Without a NUL there is no second part, and the third byte alone serves as the new content.
  const std::string next = parts.size() > 1 ? parts[1] : std::string(data.substr(2, 1));

  const Scratch scratch("save");
  const std::string folder = scratch.Path().string();
  const std::string state = (scratch.Path() / "state").string();
  // Recovery records then go below the scratch folder, where the check for a torn file looks for
  // them.
  SetEnv("XDG_STATE_HOME", state);
  fs::create_directories(scratch.Path() / "files");
  const std::string target = (scratch.Path() / "files" / "JOB.SCR").string();
  if (hadFile) std::ofstream(target, std::ios::binary) << previous;

  platform::FaultPlan plan{
      .failAt = failAt, .error = error, .mode = mode, .partialWrite = (choice & 0x80) != 0};
#ifndef _WIN32
  // Refusing to open names with ".talven-" in the target's folder keeps the save from making a
  // temporary file there, which leads it to write in place. A result of 0 lets the call go ahead.
  if (inPlace)
    plan.before = [files = (scratch.Path() / "files").string()](long, platform::FileCall kind,
                                                                const std::string& path) {
      return kind == platform::FileCall::Open && path.starts_with(files) &&
                     path.find(".talven-") != std::string::npos
                 ? EACCES
                 : 0;
    };
#else
  (void)inPlace;
#endif
  platform::SetFaultPlan(std::move(plan));
  const platform::ReplaceResult result =
      create ? platform::CreateNewFile(target, next) : platform::ReplaceFile(target, next);
  // The empty plan ends the faults before the results are examined, and keeps them out of the next
  // input.
  platform::SetFaultPlan({});

  const bool exists = fs::exists(target);
  const std::string now = exists ? ReadAll(target) : std::string();
  if (result) {
    Require(exists && now == next, "a save reported done did not write the new bytes");
  } else if (create && hadFile) {
    Require(now == previous, "a file that existed was replaced by a save that must not replace");
  } else if (!(exists ? now == previous || now == next : !hadFile)) {
    // Torn: only an in-place save may leave that, with what finishes it kept.
    bool kept = false;
    if (fs::exists(state + "/talven"))
      for (const auto& entry : fs::directory_iterator(state + "/talven")) {
        const auto record = platform::DecodeRecovery(ReadAll(entry.path()));
        // A record counts only if it names this target and holds both the old and the new bytes.
        kept |= record && record->target == target && record->previous == previous &&
                record->next == next;
      }
    Require(kept, "a failed save left a torn file and nothing to finish it");
  }
  // Leftovers are not judged under FaultMode::From. In the other modes a temporary name is a
  // failure only after a save that reported success.
  if (mode != platform::FaultMode::From)
    for (const auto& entry : fs::directory_iterator(scratch.Path() / "files")) {
      const std::string name = entry.path().filename().string();
      if (platform::TempOwner(name) != 0 && result)
        Fail("a save reported done left its temporary file " + name);
    }
}

void CliProperty(std::string_view data) {
  // Commands, one a line, their words cut at NUL bytes, run over a home of their own with
  // drawings. No word may name a path outside it: separators are dropped and the current
  // folder is the home while they run.
  const Scratch scratch("cli");
  const fs::path home = scratch.Path() / "home";
  fs::create_directories(home / "DWG");
  SetEnv("XDG_STATE_HOME", (scratch.Path() / "state").string());
  const std::map<std::string, std::string> drawings{
      {"A.DWG", "a"}, {"B C.DWG", "b c"}, {"d.dwg", "d"}};
  for (const auto& [name, bytes] : drawings)
    std::ofstream(home / "DWG" / name, std::ios::binary) << bytes;

  std::error_code error;
  const fs::path before = fs::current_path(error);
  fs::current_path(home, error);
  std::size_t start = 0;
  // At most eight commands run for one input. A start equal to the size still counts, so empty
  // input runs one command with a single empty word.
  for (int command = 0; command < 8 && start <= data.size(); ++command) {
    const std::size_t end = std::min(data.find('\n', start), data.size());
    // Each command begins with the scratch home, ahead of the fuzzed words.
    std::vector<std::string> args{"--home", home.string()};
    for (std::string word : Parts(data.substr(start, end - start), 24)) {
      std::erase_if(word, [](char c) { return c == '/' || c == '\\'; });
      args.push_back(std::move(word));
    }
    start = end + 1;
    cli::Output out, err;
    const int status = cli::RunCli(args, out, err);
    // Whatever the words are, the status must be one of the three defined ones, and any but
    // success must come with a message.
    if (status != cli::kExitSuccess && status != cli::kExitFailure && status != cli::kExitUsage)
      Fail("exit status " + std::to_string(status));
    if (status != cli::kExitSuccess && err.str().empty()) Fail("a failure with nothing said");
    const fs::path config = home / "TALVEN.CFG";
    // Checked after each command, so the one that damaged the file is the one reported. The file
    // may be absent, empty or exactly one record long.
    if (fs::is_regular_file(config) && fs::file_size(config) != 0 &&
        fs::file_size(config) != kRecordSize)
      Fail("TALVEN.CFG is " + std::to_string(fs::file_size(config)) + " bytes");
  }
  // Scratch removes the home when this function ends, so the process must not stay in it.
  fs::current_path(before, error);

  // No drawing lost, no temporary left behind.
  std::multiset<std::string> contents;
  // Drawings are matched by content, since a command may rename them, and folders below the home
  // are searched as well.
  for (const auto& entry : fs::recursive_directory_iterator(
           home, fs::directory_options::skip_permission_denied, error)) {
    const std::string name = entry.path().filename().string();
    if (platform::TempOwner(name) != 0) Fail("a temporary file was left: " + name);
    if (entry.is_regular_file() && HasExtension(name, ".DWG"))
      contents.insert(ReadAll(entry.path()));
  }
  for (const auto& [name, bytes] : drawings)
    if (!contents.contains(bytes)) Fail("the drawing " + name + " was lost");
}

// Checks any bytes as a script: the findings must point at real lines in order, and feeding the
// script in pieces must find the same as feeding it line by line.
void CheckProperty(std::string_view data) {
  const ScriptFile script = ParseScriptFile("FUZZ.SCR", data);
  const ScriptCheck check = CheckScript(script);
  std::size_t previous = 0;
  for (const ScriptProblem& problem : check.problems) {
    Require(problem.line >= 1 && problem.line <= script.LineCount(), "a problem names no line");
    // One line may have several problems, so equal numbers are allowed here. The lines not checked
    // must rise strictly, which rules out naming one twice.
    Require(problem.line >= previous, "the problems are out of line order");
    previous = problem.line;
    const std::string shown = ProblemLine(problem);
    // The script's own bytes can end up in a problem's text, so control bytes must not come
    // through to where it is shown.
    Require(std::none_of(shown.begin(), shown.end(), [](char c) { return IsControlByte(c); }),
            "a problem's text holds a control byte");
  }
  for (std::size_t i = 0; i < check.notChecked.size(); ++i) {
    Require(check.notChecked[i] >= 1 && check.notChecked[i] <= script.LineCount(),
            "a line not checked is no line of the script");
    Require(i == 0 || check.notChecked[i] > check.notChecked[i - 1],
            "a line not checked is named twice");
  }
  Require(check.drawings <= script.LineCount(), "more drawings than lines");

  // A script whose lines all differ, as a writer's, fed in pieces: its lines are split as
  // their ends are found, and must be found as when they come one by one.
  const ScriptFacts distinct{.linesDistinct = true};
  std::vector<LineEnd> ends;
  const std::vector<std::string> lines = SplitScriptLines(data, &ends);
  ScriptChecker byLine(CheckScope::Everything, 0, distinct);
  for (std::size_t i = 0; i < lines.size(); ++i) byLine.Line(lines[i], ends[i]);
  ScriptChecker inPieces(CheckScope::Everything, 0, distinct);
  // A size from 1 to 64 taken from the first byte: 200 modulo 64 is 8, which gives pieces of 9
  // bytes. Empty input has no first byte to read and uses 1.
  const std::size_t piece = data.empty() ? 1 : 1 + static_cast<unsigned char>(data[0]) % 64;
  for (std::size_t at = 0; at < data.size(); at += piece) inPieces.Feed(data.substr(at, piece));
  // Flattens a result into strings, so that one comparison covers each problem's text and kind,
  // the lines not checked and the number of drawings, as well as their order.
  const auto findings = [](const ScriptCheck& found) {
    std::vector<std::string> all;
    for (const ScriptProblem& problem : found.problems)
      all.push_back(ProblemLine(problem) + " of " + std::to_string(static_cast<int>(problem.of)));
    for (const std::size_t line : found.notChecked) all.push_back(std::to_string(line));
    all.push_back(std::to_string(found.drawings));
    return all;
  };
  Require(findings(inPieces.Finish()) == findings(byLine.Finish()),
          "a script fed in pieces is checked otherwise than line by line");
}

std::span<const Target> Targets() {
  // The array is static because the span returned only points at it and must stay valid after the
  // call.
  static constexpr Target targets[] = {{"record", RecordProperty},   {"path", PathProperty},
                                       {"script", ScriptProperty},   {"viewer", ViewerProperty},
                                       {"listing", ListingProperty}, {"save", SaveProperty},
                                       {"cli", CliProperty},         {"check", CheckProperty}};
  return targets;
}

}  // namespace talven::fuzz
