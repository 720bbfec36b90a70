// SPDX-License-Identifier: MIT
#include "core/config/ConfigRecord.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/config/Values.h"
#include "core/folders/PathCompact.h"

namespace talven {
namespace {

// Converts the settings record between its struct and a byte image of fixed offsets. One table,
// kFields, gives each field's place, kind and limits, and decoding, checking and encoding all walk
// it, so a field is described once. Text should pass CheckRecordFits before EncodeRecord, because
// WriteText asserts that a value fits. Both take the record as read, to leave alone text that has
// not changed. The reserved bytes lie outside the table and are copied on their own.
constexpr FieldInfo Text(std::string_view name, std::size_t offset, std::size_t width,
                         TextField member) {
  return {name, offset, width, FieldKind::Text, member, nullptr, 0, 0};
}
// A text that the scripts write into their lines as it stands.
constexpr FieldInfo Words(std::string_view name, std::size_t offset, std::size_t width,
                          TextField member) {
  FieldInfo field = Text(name, offset, width, member);
  field.scriptWords = true;
  return field;
}
constexpr FieldInfo Number(std::string_view name, std::size_t offset, NumberField member,
                           std::int32_t minValue, std::int32_t maxValue) {
  // The width of 4 matches the four bytes that ReadInt32 and WriteInt32 handle. The limits are
  // applied by CheckFieldRange alone; decoding takes whatever number the image holds.
  return {name, offset, 4, FieldKind::Number, nullptr, member, minValue, maxValue};
}
// A display copy of 40 bytes, stored shortened.
constexpr FieldInfo Compacted(std::string_view name, std::size_t offset, TextField member) {
  FieldInfo field = Text(name, offset, 40, member);
  field.compacted = true;
  return field;
}
// The formats a newer release saves in, by the keywords that the command-line SAVEAS of
// a current AutoCAD takes at its prompt "Enter file format [R14(LT98<97)/2000(LT2000)/
// 2004(LT2004)/2007(LT2007)/2010(LT2010)/2013(LT2013)/2018(LT2018)/...]": the years. A
// later format is one more here. 0 until a dialog or set chooses one.
constexpr std::int32_t kNewReleaseYears[] = {0, 2000, 2004, 2007, 2010, 2013, 2018};
constexpr FieldInfo Choice(std::string_view name, std::size_t offset, NumberField member,
                           std::span<const std::int32_t> values) {
  // The limits come from the two ends of the list, so the list must stay in ascending order. They
  // do not decide alone: 2005 lies between 0 and 2018, yet CheckFieldRange refuses it because it
  // is not in the list.
  FieldInfo field = Number(name, offset, member, values.front(), values.back());
  field.values = values;
  return field;
}

using R = ConfigRecord;
// Offsets and widths are the stored format: changing one makes existing images read wrongly.
// Entries stand in offset order, each beginning where the last ends, as scriptPath at 0 with 260
// bytes is followed by inputFolder at 260. A field added at the end takes its bytes from the
// reserved ones, so kReservedOffset must move with it.
constexpr std::array kFields{
    Text("scriptPath", 0, 260, &R::scriptPath),
    Text("inputFolder", 260, 256, &R::inputFolder),
    Text("inputFolderDisplay", 516, 256, &R::inputFolderDisplay),
    Text("r14OutputFolder", 772, 256, &R::r14OutputFolder),
    Text("r14OutputFolderDisplay", 1028, 256, &R::r14OutputFolderDisplay),
    Text("r13OutputFolder", 1284, 256, &R::r13OutputFolder),
    Text("r13OutputFolderDisplay", 1540, 256, &R::r13OutputFolderDisplay),
    Text("r12OutputFolder", 1796, 256, &R::r12OutputFolder),
    Text("r12OutputFolderDisplay", 2052, 256, &R::r12OutputFolderDisplay),
    Text("scriptFolder", 2308, 256, &R::scriptFolder),
    Text("scriptFolderDisplay", 2564, 256, &R::scriptFolderDisplay),
    Text("spareFolder", 2820, 256, &R::spareFolder),
    Text("spareFolderDisplay", 3076, 256, &R::spareFolderDisplay),
    Text("outputFolder", 3332, 260, &R::outputFolder),
    Text("outputFolderDisplay", 3592, 260, &R::outputFolderDisplay),
    Text("dxfOutputFolder", 3852, 260, &R::dxfOutputFolder),
    Text("dxfOutputFolderDisplay", 4112, 260, &R::dxfOutputFolderDisplay),
    Text("scriptName", 4372, 256, &R::scriptName),
    Text("a2kOutputFolder", 4628, 260, &R::a2kOutputFolder),
    Compacted("a2kOutputFolderDisplay", 4888, &R::a2kOutputFolderDisplay),
    Number("longFilenames", 4928, &R::longFilenames, 0, 1),
    Number("drawingSelection", 4932, &R::drawingSelection, 0, 1),
    Number("purgeType", 4936, &R::purgeType, 0, 7),
    Number("includeEntityName", 4940, &R::includeEntityName, 0, 1),
    Number("copyPasteOutputType", 4944, &R::copyPasteOutputType, 0, 3),
    Number("foldersDiffer", 4948, &R::foldersDiffer, 0, 1),
    Number("purgeMode", 4952, &R::purgeMode, 0, 1),
    Number("outputRelease", 4956, &R::outputRelease, 0, 2),
    Number("r14SaveVerb", 4960, &R::r14SaveVerb, 0, 1),
    Number("purgeRepeat", 4964, &R::purgeRepeat, 1, 99),
    Number("zoomMode", 4968, &R::zoomMode, 0, 2),
    Words("twoLineCommands", 4972, 256, &R::twoLineCommands),
    Words("entityName", 5228, 256, &R::entityName),
    Number("includeSubfolders", 5484, &R::includeSubfolders, 0, 1),
    Choice("newReleaseFormat", 5488, &R::newReleaseFormat, kNewReleaseYears),
    Text("newReleaseOutputFolder", 5492, 224, &R::newReleaseOutputFolder),
    Compacted("newReleaseOutputFolderDisplay", 5716, &R::newReleaseOutputFolderDisplay),
};

// The fields must tile the record up to the reserved bytes, with no gap or overlap.
constexpr bool FieldsTileRecord() {
  std::size_t next = 0;
  for (const FieldInfo& field : kFields) {
    if (field.offset != next) return false;
    next += field.width;
  }
  // The last field starts at 5716 and takes 40 bytes, which gives 5756, the start of the reserved
  // bytes. Any other sum stops the build.
  return next == kReservedOffset;
}
static_assert(FieldsTileRecord());

// A path with a display copy must be listed here, or FollowFolderDisplays leaves the old folder on
// display after the path changes.
constexpr std::array kFolderPairs{
    FolderPair{&R::inputFolder, &R::inputFolderDisplay},
    FolderPair{&R::r14OutputFolder, &R::r14OutputFolderDisplay},
    FolderPair{&R::r13OutputFolder, &R::r13OutputFolderDisplay},
    FolderPair{&R::r12OutputFolder, &R::r12OutputFolderDisplay},
    FolderPair{&R::scriptFolder, &R::scriptFolderDisplay},
    FolderPair{&R::spareFolder, &R::spareFolderDisplay},
    FolderPair{&R::outputFolder, &R::outputFolderDisplay},
    FolderPair{&R::dxfOutputFolder, &R::dxfOutputFolderDisplay},
    FolderPair{&R::a2kOutputFolder, &R::a2kOutputFolderDisplay},
    FolderPair{&R::newReleaseOutputFolder, &R::newReleaseOutputFolderDisplay},
};

}  // namespace

std::span<const FieldInfo> RecordFields() { return kFields; }

std::span<const std::int32_t> NewReleaseFormats() {
  // Drops the leading 0, which stands for no choice yet and is not a format to offer.
  return std::span<const std::int32_t>(kNewReleaseYears).subspan(1);
}

std::span<const FolderPair> FolderPairs() { return kFolderPairs; }

std::vector<std::string> OutputFolders(const ConfigRecord& record) {
  std::vector<std::string> folders;
  for (const FolderPair& pair : kFolderPairs) {
    if (pair.path != &R::inputFolder && pair.path != &R::scriptFolder &&
        pair.path != &R::spareFolder)
      folders.push_back(record.*pair.path);
  }
  return folders;
}

void FollowFolderDisplays(ConfigRecord& record, const ConfigRecord& before) {
  for (const FolderPair& pair : kFolderPairs) {
    // Both tests are needed: a display copy that the caller changed as well is kept, and one whose
    // path stayed the same is left alone. The earlier record must therefore be a copy taken before
    // the changes.
    if (record.*pair.path != before.*pair.path && record.*pair.display == before.*pair.display)
      record.*pair.display = CPathCompact::Compacted(record.*pair.path, kDisplayWidth);
  }
}

const FieldInfo* FindField(std::string_view name) {
  const auto found = std::find_if(kFields.begin(), kFields.end(),
                                  [name](const FieldInfo& field) { return field.name == name; });
  // The pointer leads into the constant table, so it stays valid for the whole run and the caller
  // frees nothing.
  return found == kFields.end() ? nullptr : &*found;
}

// Number fields hold a null text member, so a real member matches its own field only. A null
// argument would match the first number field instead of finding nothing.
const FieldInfo* FindField(TextField text) {
  const auto found = std::find_if(kFields.begin(), kFields.end(),
                                  [text](const FieldInfo& field) { return field.text == text; });
  return found == kFields.end() ? nullptr : &*found;
}

const FieldInfo* FindField(NumberField number) {
  const auto found = std::find_if(kFields.begin(), kFields.end(), [number](const FieldInfo& field) {
    return field.number == number;
  });
  return found == kFields.end() ? nullptr : &*found;
}

// The caller must see that four bytes exist from the offset on; the index is not checked.
std::int32_t ReadInt32(std::string_view image, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Without the cast, a byte of 0x80 or more could turn negative where char is signed and fill
    // the higher bits with ones.
    const auto byte = static_cast<unsigned char>(image[offset + i]);
    // The lowest byte comes first: DA 07 00 00 gives 218 + 7 * 256 = 2010.
    value |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

void WriteInt32(std::string& image, std::size_t offset, std::int32_t value) {
  // Shifting the unsigned form gives the same bytes for negative numbers on any host; -1 becomes
  // four FF bytes.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i)
    image[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::string ReadText(std::string_view image, std::size_t offset, std::size_t width) {
  const std::string_view field = image.substr(offset, width);
  // With no NUL in the field, find returns npos and the whole width is taken. Such a text is one
  // character longer than Capacity() allows, so it can be kept but not written anew.
  return std::string(field.substr(0, field.find('\0')));
}

void WriteText(std::string& image, std::size_t offset, std::size_t width, std::string_view value) {
  // Callers check the width first; never let a slip spill into the next field.
  assert(value.size() < width);
  // Where assert is compiled out, a value that is too long is cut here, leaving one byte for the
  // terminator.
  const std::size_t size = std::min(value.size(), width - 1);
  std::memcpy(image.data() + offset, value.data(), size);
  image[offset + size] = '\0';
}

ConfigRecord DecodeRecord(std::string_view bytes) {
  std::string image(bytes.substr(0, kRecordSize));
  image.resize(kRecordSize, '\0');
  ConfigRecord record;
  for (const FieldInfo& field : kFields) {
    if (field.kind == FieldKind::Text)
      record.*field.text = ReadText(image, field.offset, field.width);
    else
      record.*field.number = ReadInt32(image, field.offset);
  }
  std::memcpy(record.reserved.data(), image.data() + kReservedOffset, kReservedSize);
  const ConfigRecord older;
  for (const FieldInfo& field : kFields) {
    if (field.offset < kAddedFieldsOffset) continue;
    if (field.kind == FieldKind::Text) {
      if (CheckFieldFits(field, record.*field.text)) record.*field.text = older.*field.text;
    } else if (CheckFieldRange(field, record.*field.number)) {
      record.*field.number = older.*field.number;
    }
  }
  return record;
}

std::optional<std::string> CheckFieldFits(const FieldInfo& field, std::string_view value) {
  // ReadText stops at the first NUL, so anything after it would be lost on the next read.
  if (value.find('\0') != std::string_view::npos)
    return "The value of " + std::string(field.name) + " holds a NUL character.";
  // Every text reaches a script line, a file name or a message.
  if (HasControl(value))
    return "The value of " + std::string(field.name) +
           (field.scriptWords
                ? " holds a line break or another control character, which would break the "
                  "script's lines. Separate commands with blanks."
                : " holds a line break or another control character, which cannot stand in a "
                  "file name or a script line.");
  // One byte belongs to the terminator: a field 256 wide takes 255 characters and refuses 256.
  if (value.size() <= field.Capacity() || field.compacted) return std::nullopt;
  return "The value of " + std::string(field.name) + " is " + std::to_string(value.size()) +
         " characters long; no more than " + std::to_string(field.Capacity()) + " fit.";
}

std::optional<std::string> CheckFieldRange(const FieldInfo& field, std::int32_t value) {
  if (!field.values.empty()) {
    if (std::find(field.values.begin(), field.values.end(), value) != field.values.end())
      return std::nullopt;
    std::string listed;
    // The leading 0 is accepted above but not named to the user, so the message for 2005 lists
    // 2000 to 2018 only.
    for (const std::int32_t allowed : field.values.subspan(1))
      listed += (listed.empty() ? "" : ", ") + std::to_string(allowed);
    return "The value of " + std::string(field.name) + " must be one of " + listed + ".";
  }
  if (value >= field.minValue && value <= field.maxValue) return std::nullopt;
  return "The value of " + std::string(field.name) + " must be between " +
         std::to_string(field.minValue) + " and " + std::to_string(field.maxValue) + ".";
}

std::optional<std::string> CheckRecordFits(const ConfigRecord& record, const ConfigRecord* asRead) {
  for (const FieldInfo& field : kFields) {
    // A number always fits its four bytes. Its range is not tested here; that takes a call to
    // CheckFieldRange.
    if (field.kind != FieldKind::Text) continue;
    if (asRead && record.*field.text == asRead->*field.text) continue;
    if (auto problem = CheckFieldFits(field, record.*field.text)) return problem;
  }
  return std::nullopt;
}

std::string FitDisplayCopy(std::string_view text, std::size_t width) {
  const std::size_t capacity = width - 1;
  std::string fitted(text);
  // The compaction may overshoot its width by two, so narrow it until it fits.
  for (std::size_t target = capacity; fitted.size() > capacity && target > 0; --target) {
    // Each pass starts again from the full text with a target one smaller, so it does not shorten
    // an already shortened path. For a width of 40 the targets run 39, 38 and so on; a text of 39
    // bytes or fewer skips the loop and comes back unchanged.
    fitted = std::string(text);
    CPathCompact::Compact(fitted, target);
  }
  if (fitted.size() > capacity) {
    // Only a last name longer than the field is left: keep its start, whole characters.
    std::size_t cut = capacity;
    while (cut > 0 && (static_cast<unsigned char>(fitted[cut]) & 0xC0) == 0x80) --cut;
    // The loop above steps back while the first byte to be dropped continues a UTF-8 character.
    // With a capacity of 39 and a two-byte character at 38 and 39, the cut moves to 38 and the
    // character goes as a whole.
    fitted.resize(cut);
  }
  return fitted;
}

void EncodeRecord(const ConfigRecord& record, std::string& image, const ConfigRecord* asRead) {
  // Bytes past the record stay as they are.
  if (image.size() < kRecordSize) image.resize(kRecordSize, '\0');
  for (const FieldInfo& field : kFields) {
    // A field that kept its value keeps its bytes: also a number that reads as another value
    // than its bytes hold (what another program left in the formerly reserved bytes).
    if (asRead && field.kind == FieldKind::Text && record.*field.text == asRead->*field.text)
      continue;
    if (asRead && field.kind == FieldKind::Number && record.*field.number == asRead->*field.number)
      continue;
    if (field.kind == FieldKind::Number) {
      WriteInt32(image, field.offset, record.*field.number);
    } else if (field.compacted) {
      WriteText(image, field.offset, field.width, FitDisplayCopy(record.*field.text, field.width));
    } else {
      WriteText(image, field.offset, field.width, record.*field.text);
    }
  }
  std::memcpy(image.data() + kReservedOffset, record.reserved.data(), kReservedSize);
}

}  // namespace talven
