// SPDX-License-Identifier: MIT
#pragma once

// The settings record: the whole content of TALVEN.CFG, 5760 bytes at fixed offsets,
// 32-bit little-endian integers and NUL-terminated 8-bit strings in fixed-width fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talven {

inline constexpr std::size_t kRecordSize = 5760;
// The fields from 5484 on lie in bytes that older versions keep as reserved and write back
// as they read them; a file written before them holds zeros there, or whatever another
// program left: each is read only where it holds a value the field may take, else as in a
// file of the older layout.
inline constexpr std::size_t kAddedFieldsOffset = 5484;
inline constexpr std::size_t kReservedOffset = 5756;
inline constexpr std::size_t kReservedSize = kRecordSize - kReservedOffset;

struct ConfigRecord {
  std::string scriptPath;
  std::string inputFolder;
  std::string inputFolderDisplay;
  std::string r14OutputFolder;
  std::string r14OutputFolderDisplay;
  std::string r13OutputFolder;
  std::string r13OutputFolderDisplay;
  std::string r12OutputFolder;
  std::string r12OutputFolderDisplay;
  std::string scriptFolder;
  std::string scriptFolderDisplay;
  std::string spareFolder;
  std::string spareFolderDisplay;
  std::string outputFolder;
  std::string outputFolderDisplay;
  std::string dxfOutputFolder;
  std::string dxfOutputFolderDisplay;
  std::string scriptName;
  std::string a2kOutputFolder;
  std::string a2kOutputFolderDisplay;
  std::int32_t longFilenames = 0;
  std::int32_t drawingSelection = 0;
  std::int32_t purgeType = 0;
  std::int32_t includeEntityName = 0;
  std::int32_t copyPasteOutputType = 0;
  std::int32_t foldersDiffer = 0;
  std::int32_t purgeMode = 0;
  std::int32_t outputRelease = 0;
  std::int32_t r14SaveVerb = 0;
  std::int32_t purgeRepeat = 0;
  std::int32_t zoomMode = 0;
  std::string twoLineCommands;
  std::string entityName;
  std::int32_t includeSubfolders = 0;
  std::int32_t newReleaseFormat = 0;  // a year of NewReleaseFormats(); 0: not chosen yet
  std::string newReleaseOutputFolder;
  std::string newReleaseOutputFolderDisplay;
  std::array<std::uint8_t, kReservedSize> reserved{};

  bool operator==(const ConfigRecord&) const = default;
};

// A field of the record, as the tables of the functions and dialogs name it.
using TextField = std::string ConfigRecord::*;
using NumberField = std::int32_t ConfigRecord::*;

// A folder as the record keeps it: the full path the scripts use and its display copy.
struct FolderPair {
  TextField path;
  TextField display;
};

// A folder changed without its display copy gets a display copy of its own: the new
// path shortened to the display width, so that no dialog shows one folder while the
// scripts use another.
void FollowFolderDisplays(ConfigRecord& record, const ConfigRecord& before);
// Every folder the record keeps, with its display copy.
std::span<const FolderPair> FolderPairs();
// The folders the functions save drawings in, as stored (some may be empty).
std::vector<std::string> OutputFolders(const ConfigRecord& record);

enum class FieldKind { Text, Number };

// One field of the record; exactly one of text and number is set.
struct FieldInfo {
  std::string_view name;
  std::size_t offset;
  std::size_t width;  // bytes, the terminator included for text
  FieldKind kind;
  TextField text;
  NumberField number;
  // The values a number may take; a text field has neither.
  std::int32_t minValue;
  std::int32_t maxValue;
  // A text the scripts write into their lines as it stands: it may hold no control
  // character, which would end a line early.
  bool scriptWords = false;
  // A display copy kept in 40 bytes: stored shortened rather than refused.
  bool compacted = false;
  // The only values a number may take, where they are not the whole range.
  std::span<const std::int32_t> values = {};

  // The most characters a text field holds.
  std::size_t Capacity() const { return width - 1; }
};

// The formats the newer-release function saves in, by their SAVEAS keywords (years).
std::span<const std::int32_t> NewReleaseFormats();

// Every field but the reserved bytes, in record order.
std::span<const FieldInfo> RecordFields();
const FieldInfo* FindField(std::string_view name);
const FieldInfo* FindField(TextField text);
const FieldInfo* FindField(NumberField number);

// The record read from a file image; missing bytes of a short image count as zeros.
ConfigRecord DecodeRecord(std::string_view image);

// Why a text does not fit its field, for the user; nothing when it fits. The 40-byte
// display copy takes any length, since it is stored shortened; no text takes a control
// character, which would break a script line or make a file name of it.
std::optional<std::string> CheckFieldFits(const FieldInfo& field, std::string_view value);
// Why a number is outside its field's values, for the user; nothing when it is inside.
std::optional<std::string> CheckFieldRange(const FieldInfo& field, std::int32_t value);
// The first field of the record whose value does not fit, described for the user. With
// the record as read, a field that kept the value read is not checked: it is written
// back as it was.
std::optional<std::string> CheckRecordFits(const ConfigRecord& record,
                                           const ConfigRecord* asRead = nullptr);

// A display copy shortened (as the option dialogs shorten paths) until it fits a
// field of the given width.
std::string FitDisplayCopy(std::string_view text, std::size_t width);

// Writes the record over an image of kRecordSize bytes. Within each text field the
// bytes after the new terminator keep what the image held. Values must fit
// (CheckRecordFits), but for the 40-byte display copy, which is shortened to fit. With
// the record as read from the image, a field that kept its value keeps its bytes.
void EncodeRecord(const ConfigRecord& record, std::string& image,
                  const ConfigRecord* asRead = nullptr);

// Little-endian 32-bit integers in an image, whatever the host's byte order.
std::int32_t ReadInt32(std::string_view image, std::size_t offset);
void WriteInt32(std::string& image, std::size_t offset, std::int32_t value);
// A text field: up to its terminator or its width, whichever comes first.
std::string ReadText(std::string_view image, std::size_t offset, std::size_t width);
// Sets a text field that fits; later bytes of the field stay.
void WriteText(std::string& image, std::size_t offset, std::size_t width, std::string_view value);

// The width of scriptPath, which bounds the script path the script-name step takes.
inline constexpr std::size_t kScriptPathWidth = 260;

}  // namespace talven
