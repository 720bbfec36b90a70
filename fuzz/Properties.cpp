#include "Properties.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/folders/PathCompact.h"
#include "core/folders/PathCompare.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/ScriptWriter.h"
#include "core/scripts/Writers.h"
#include "core/viewer/ScriptLines.h"

namespace talven::fuzz {
namespace {

namespace fs = std::filesystem;

void Require(bool holds, const char* what) {
  if (!holds) throw PropertyFailure(what);
}
[[noreturn]] void Fail(const std::string& what) { throw PropertyFailure(what); }

// The parts of an input cut at NUL bytes, which no name or path can hold.
std::vector<std::string> Parts(std::string_view data, std::size_t most) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= data.size() && parts.size() < most) {
    const std::size_t end = std::min(data.find('\0', start), data.size());
    parts.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// What the path display keeps as the last name: what follows the last separator of the
// path's kind (a backslash for drive and network paths, a slash for the others).
std::string LastName(const std::string& path) {
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  const bool windows = drive || path.starts_with("\\\\");
  const auto last = path.find_last_of(windows ? '\\' : '/');
  if (last != std::string::npos) return path.substr(last + 1);
  return drive ? path.substr(2) : path;
}

}  // namespace

void RecordProperty(std::string_view data) {
  std::string image(data.substr(0, kRecordSize));
  image.resize(kRecordSize, '\0');
  const ConfigRecord read = DecodeRecord(image);
  ConfigRecord changed = read;
  const auto fields = RecordFields();
  const FieldInfo& field = fields[data.size() % fields.size()];
  if (field.kind == FieldKind::Text)
    changed.*field.text = read.*field.text == "SET" ? "OTHER" : "SET";
  else
    changed.*field.number = read.*field.number == field.minValue ? field.maxValue : field.minValue;

  Require(!CheckRecordFits(changed, &read), "an unchanged field blocks the save");
  std::string written = image;
  EncodeRecord(changed, written, &read);
  Require(written.size() == kRecordSize, "the record changed its size");
  for (std::size_t at = 0; at < kRecordSize; ++at) {
    if (at >= field.offset && at < field.offset + field.width) continue;
    if (written[at] != image[at]) Fail("byte " + std::to_string(at) + " changed");
  }
  const ConfigRecord back = DecodeRecord(written);
  if (field.kind == FieldKind::Text)
    Require(back.*field.text == changed.*field.text, "the field set did not read back");
  else
    Require(back.*field.number == changed.*field.number, "the number set did not read back");
}

void PathProperty(std::string_view data) {
  if (data.empty()) return;
  const std::size_t width = static_cast<unsigned char>(data[0]);
  std::string path(data.substr(1));
  path.erase(std::remove(path.begin(), path.end(), '\0'), path.end());
  const std::string shown = CPathCompact::Compacted(path, width);
  const std::string name = LastName(path);
  if (!shown.ends_with(name)) Fail("the last name is lost: " + shown);
  if (width >= path.size()) Require(shown == path, "a path that fits was changed");
  if (shown != name) Require(shown.size() <= width + 2, "the display overshoots its width");

  const std::string fitted = FitDisplayCopy(path, 40);
  Require(fitted.size() <= 39, "the display copy does not fit its field");

  Require(CPathCompare::Compare(path, path) == 0, "a path differs from itself");
  if (!path.empty()) {
    std::string other = path;
    other.back() = static_cast<char>(other.back() ^ 0x20);
    Require(CPathCompare::Compare(path, other) == -CPathCompare::Compare(other, path),
            "the comparison is not symmetric");
    Require(CPathCompare::Compare(path, other) != 0, "two paths that differ compare equal");
  }
}

void ScriptProperty(std::string_view data) {
  if (data.size() < 12) return;
  const auto writers = WriterRows();
  const WriterRow& row = writers[static_cast<unsigned char>(data[0]) % writers.size()];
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
  const std::vector<std::string> parts = Parts(data.substr(12), 60);
  const auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  record.inputFolder = part(0);
  record.r14OutputFolder = record.r13OutputFolder = record.r12OutputFolder = part(1);
  record.a2kOutputFolder = record.outputFolder = record.dxfOutputFolder = part(1);
  record.twoLineCommands = part(2);
  record.entityName = part(3);
  const std::vector<std::string> names(parts.begin() + std::min<std::size_t>(parts.size(), 4),
                                       parts.end());

  const ComposedScript script = ComposeScript(record, names, row.format());
  if (!script.refusal.empty()) {
    Require(script.text.empty(), "a refused script has lines");
    return;
  }
  Require(script.text.ends_with(kScriptEnd), "the script does not end with _RESUME");
  const std::string_view lines =
      std::string_view(script.text).substr(0, script.text.size() - kScriptEnd.size());
  std::size_t count = 0;
  for (std::size_t start = 0; start < lines.size(); ++count) {
    const std::size_t end = lines.find(kScriptLineEnd, start);
    Require(end != std::string_view::npos, "the last line has no line end");
    const std::string_view line = lines.substr(start, end - start);
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line break inside a line");
    start = end + kScriptLineEnd.size();
  }
  const std::size_t passes =
      row.name == "purge" ? static_cast<std::size_t>(std::max(record.purgeRepeat, 0)) : 1;
  if (count != names.size() * static_cast<std::size_t>(row.linesPerDrawing) * passes)
    Fail("a script of " + std::to_string(count) + " lines for " + std::to_string(names.size()) +
         " drawings");
}

void ViewerProperty(std::string_view data) {
  const std::vector<std::string> lines = SplitScriptLines(data);
  const std::string saved = JoinScriptLines(lines, {});
  // What the file should hold: its lines in order with LF ends, the last one's end
  // replaced by a blank unless it ends in one already.
  std::string expected;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
    expected += data[i];
  }
  if (expected.ends_with('\n')) expected.pop_back();
  if (!data.empty() && !expected.ends_with(' ')) expected += ' ';
  Require(saved == expected, "a byte of a line was lost or changed");
  Require(SplitScriptLines(saved).size() == lines.size(), "the lines were not kept apart");

  // With each line's own end, the file comes back as it was, but for its last line end,
  // which becomes a blank unless the line ends in one.
  std::vector<LineEnd> ends;
  const std::vector<std::string> ownLines = SplitScriptLines(data, &ends);
  std::string own(data);
  if (own.ends_with("\r\n"))
    own.resize(own.size() - 2);
  else if (own.ends_with('\n'))
    own.pop_back();
  if (!data.empty() && !own.ends_with(' ')) own += ' ';
  Require(JoinScriptLines(ownLines, {}, ends) == own, "a line end was not kept");
}

void ListingProperty(std::string_view data) {
  if (data.empty()) return;
  static unsigned run = 0;
  const fs::path folder = fs::temp_directory_path() /
                          ("talven-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  std::error_code error;
  fs::remove_all(folder, error);
  if (!fs::create_directory(folder, error)) return;
  std::map<std::string, std::string> made;  // name -> content
  const std::vector<std::string> parts = Parts(data.substr(1), 40);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string name = parts[i].substr(0, 200);
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    if (static_cast<unsigned char>(data[0]) & (1u << (i % 8))) name += ".DWG";
    if (name.empty() || name == "." || name == ".." || made.contains(name)) continue;
    const std::string content = "drawing " + std::to_string(i);
    std::ofstream(folder / name, std::ios::binary) << content;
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
  bool kept = files == made.size();
  for (const auto& [name, content] : made) kept = kept && contents.count(content) == 1;
  bool listedExist = true;
  for (const std::string& name : list.names) listedExist = listedExist && fs::exists(folder / name);
  fs::remove_all(folder);
  Require(kept, "a drawing was lost or replaced");
  Require(listedExist, "a listed drawing does not exist");
}

std::span<const Target> Targets() {
  static constexpr Target targets[] = {{"record", RecordProperty},
                                       {"path", PathProperty},
                                       {"script", ScriptProperty},
                                       {"viewer", ViewerProperty},
                                       {"listing", ListingProperty}};
  return targets;
}

}  // namespace talven::fuzz
