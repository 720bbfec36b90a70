// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>

#include "core/config/ConfigRecord.h"
#include "core/config/Save14.h"

namespace talven {
namespace {

// The image laid out by hand from the file format, independent of the field table.
std::string HandMadeDefaults(const std::string& home) {
  // The size is a literal, not kRecordSize, so a change to that constant shows up as a mismatch.
  // The zero fill supplies the terminators and all the settings not filled in below.
  std::string image(5760, '\0');
  const auto text = [&](std::size_t offset, const std::string& value) {
    // Copies only the characters of the value, with no check against the end of the image. The
    // last text starts at 5716 and has 44 bytes, so home must stay short.
    std::memcpy(image.data() + offset, value.data(), value.size());
  };
  text(0, home + "SCRIPTS");
  text(260, home + "REL14DWG");
  text(516, home + "REL14DWG");
  text(772, home + "ConvR14");
  text(1028, home + "ConvR14");
  text(1284, home + "REL13DWG");
  text(1540, home + "REL13DWG");
  text(1796, home + "REL12DWG");
  text(2052, home + "REL12DWG");
  text(2308, home + "SCRIPTS");
  text(2564, home + "SCRIPTS");
  text(2820, home + "Dwgfiles");
  text(3076, home + "Dwgfiles");
  text(3332, home + "Dwgfiles");
  text(3592, home + "Dwgfiles");
  text(3852, home + "DXFFILES");
  text(4112, home + "DXFFILES");
  text(4372, "MYSCRIPT");
  text(4628, home + "A2KFILES");
  text(4888, home + "A2KFILES");
  image[4948] = 1;  // foldersDiffer
  image[4964] = 1;  // purgeRepeat
  text(4972, " projectname project1");
  // The settings added in the formerly reserved bytes.
  text(5488, std::string("\xE2\x07", 2));  // newReleaseFormat 2018
  text(5492, home + "NEWREL");
  text(5716, home + "NEWREL");
  return image;
}

TEST(ConfigRecord, FirstRunRecordHasEveryFieldAtItsOffset) {
  std::string image(kRecordSize, '\0');
  EncodeRecord(FirstRunRecord("/h/"), image);
  EXPECT_EQ(image, HandMadeDefaults("/h/"));
  // Decoding is checked only after the image has matched the hand-made one. Otherwise the same
  // wrong offset in both directions would cancel out.
  EXPECT_EQ(DecodeRecord(image), FirstRunRecord("/h/"));
}

// Every field at the offset and width the file format gives it (written here, not taken
// from the code's table), each with a value of its own, both ways: a slip that swaps two
// fields, or moves one, shows.
TEST(ConfigRecord, EveryFieldHasItsOwnOffsetAndWidth) {
  using R = ConfigRecord;
  const struct {
    std::size_t offset;
    std::int32_t value;
    NumberField member;
  } numbers[] = {
      {4928, 1, &R::longFilenames},
      {4932, 1, &R::drawingSelection},
      {4936, 6, &R::purgeType},
      {4940, 1, &R::includeEntityName},
      {4944, 3, &R::copyPasteOutputType},
      {4948, 0, &R::foldersDiffer},
      {4952, 1, &R::purgeMode},
      {4956, 2, &R::outputRelease},
      {4960, 1, &R::r14SaveVerb},
      {4964, 42, &R::purgeRepeat},
      {4968, 2, &R::zoomMode},
      {5484, 1, &R::includeSubfolders},
      {5488, 2007, &R::newReleaseFormat},
  };
  const struct {
    std::size_t offset;
    std::size_t width;
    TextField member;
  } texts[] = {
      {0, 260, &R::scriptPath},
      {260, 256, &R::inputFolder},
      {516, 256, &R::inputFolderDisplay},
      {772, 256, &R::r14OutputFolder},
      {1028, 256, &R::r14OutputFolderDisplay},
      {1284, 256, &R::r13OutputFolder},
      {1540, 256, &R::r13OutputFolderDisplay},
      {1796, 256, &R::r12OutputFolder},
      {2052, 256, &R::r12OutputFolderDisplay},
      {2308, 256, &R::scriptFolder},
      {2564, 256, &R::scriptFolderDisplay},
      {2820, 256, &R::spareFolder},
      {3076, 256, &R::spareFolderDisplay},
      {3332, 260, &R::outputFolder},
      {3592, 260, &R::outputFolderDisplay},
      {3852, 260, &R::dxfOutputFolder},
      {4112, 260, &R::dxfOutputFolderDisplay},
      {4372, 256, &R::scriptName},
      {4628, 260, &R::a2kOutputFolder},
      {4888, 40, &R::a2kOutputFolderDisplay},
      {4972, 256, &R::twoLineCommands},
      {5228, 256, &R::entityName},
      {5492, 224, &R::newReleaseOutputFolder},
      {5716, 40, &R::newReleaseOutputFolderDisplay},
  };
  // Each field's value fills it to its terminator, so that a narrower slot shows too.
  const auto textFor = [](std::size_t offset, std::size_t width) {
    std::string value = "at" + std::to_string(offset);
    return value + std::string(width - 1 - value.size(), 'x');
  };
  ConfigRecord record;
  std::string handMade(kRecordSize, '\0');
  for (const auto& number : numbers) {
    record.*number.member = number.value;
    WriteInt32(handMade, number.offset, number.value);
  }
  for (const auto& text : texts) {
    record.*text.member = textFor(text.offset, text.width);
    std::memcpy(handMade.data() + text.offset, (record.*text.member).data(), text.width - 1);
  }
  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  for (const auto& number : numbers)
    EXPECT_EQ(ReadInt32(image, number.offset), number.value) << "at " << number.offset;
  for (const auto& text : texts)
    EXPECT_EQ(ReadText(image, text.offset, text.width), textFor(text.offset, text.width));
  EXPECT_EQ(DecodeRecord(handMade), record);
}

TEST(ConfigRecord, IntegersAreLittleEndianWhateverTheHost) {
  std::string image(kRecordSize, '\0');
  ConfigRecord record;
  // Four different bytes, so that any wrong byte order is visible in the image.
  record.purgeRepeat = 0x01020304;
  // A negative value covers the sign: -2 is 0xFFFFFFFE, stored as FE FF FF FF.
  record.zoomMode = -2;
  EncodeRecord(record, image);
  EXPECT_EQ(image.substr(4964, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(image.substr(4968, 4), std::string("\xFE\xFF\xFF\xFF", 4));
  const ConfigRecord back = DecodeRecord(image);
  EXPECT_EQ(back.purgeRepeat, 0x01020304);
  EXPECT_EQ(back.zoomMode, -2);
}

TEST(ConfigRecord, TextWithoutTerminatorEndsAtItsWidth) {
  std::string image(kRecordSize, '\0');
  // The 256 bytes from 260 end exactly at 516, where the next field starts. A reader that looked
  // for a zero byte without minding the width would return the ten B's as well.
  std::memset(image.data() + 260, 'A', 256);  // inputFolder, no terminator
  std::memset(image.data() + 516, 'B', 10);   // inputFolderDisplay
  const ConfigRecord record = DecodeRecord(image);
  EXPECT_EQ(record.inputFolder, std::string(256, 'A'));
  EXPECT_EQ(record.inputFolderDisplay, std::string(10, 'B'));
}

TEST(ConfigRecord, ImageCutAtAnyLengthReadsTheRestAsZeros) {
  std::string full(kRecordSize, '\0');
  // Letters are never zero, so each byte beyond a cut differs from the zero it must read as.
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = static_cast<char>('a' + i % 26);
  // The cuts include an empty image, both sides of the field boundary at 260, and one byte short
  // of a whole record. At 4930 an integer is split: the bytes 'o' and 'p' at 4928 must read as
  // 0x0000706F.
  for (std::size_t cut : {0u, 1u, 259u, 260u, 4930u, 5483u, 5759u}) {
    std::string zeroed = full;
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(cut), zeroed.end(), '\0');
    EXPECT_EQ(DecodeRecord(std::string_view(full).substr(0, cut)), DecodeRecord(zeroed))
        << "cut at " << cut;
  }
}

TEST(ConfigRecord, EncodingKeepsTheBytesAfterEachNewTerminator) {
  std::string image(kRecordSize, '\0');
  const std::string old = "/an/older/and/longer/folder";
  std::memcpy(image.data() + 260, old.data(), old.size());
  ConfigRecord record = DecodeRecord(image);
  record.inputFolder = "/new";
  EncodeRecord(record, image);
  // "/new" and its terminator take five bytes; from the sixth on, the old text
  // "lder/and/longer/folder" must still be there.
  EXPECT_EQ(image.substr(260, old.size()), std::string("/new\0", 5) + old.substr(5));
}

TEST(ConfigRecord, ValuesThatDoNotFitAreNamedWithTheirLimit) {
  const FieldInfo& input = *FindField("inputFolder");
  // The field is 256 bytes wide and one byte goes to the terminator, which leaves 255.
  EXPECT_EQ(CheckFieldFits(input, std::string(255, 'x')), std::nullopt);
  EXPECT_EQ(CheckFieldFits(input, std::string(256, 'x')),
            "The value of inputFolder is 256 characters long; no more than 255 fit.");
  // An embedded zero byte would end the text early, so "a\0b" would come back as "a". It is
  // refused although it is short enough.
  EXPECT_NE(CheckFieldFits(input, std::string("a\0b", 3)), std::nullopt);

  ConfigRecord record;
  // This field is 260 bytes wide, so the limit named is 259: it follows from the width of the
  // field concerned.
  record.outputFolder = std::string(260, 'o');
  EXPECT_EQ(CheckRecordFits(record),
            "The value of outputFolder is 260 characters long; no more than 259 fit.");
}

TEST(ConfigRecord, TheFortyByteDisplayCopyIsStoredCompacted) {
  ConfigRecord record;
  record.a2kOutputFolderDisplay = "/home/someone/Projects/Harbour Bridge/A2KFILES";
  record.longFilenames = 7;  // the field right after it
  // The path has 46 characters and the field holds 39, yet the check passes, because this display
  // copy is shortened on encoding instead of being refused.
  EXPECT_EQ(CheckRecordFits(record), std::nullopt);

  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  const ConfigRecord back = DecodeRecord(image);
  // The middle folders give way to dots, which brings the text down to 35 characters. Keeping
  // Projects as well would make 44, still too many.
  EXPECT_EQ(back.a2kOutputFolderDisplay, "/home/. . ./Harbour Bridge/A2KFILES");
  // The display copy occupies 4888 to 4927, so writing the uncut path would run into this integer.
  EXPECT_EQ(back.longFilenames, 7);

  // A name without separators has no folders to drop, but must still leave one of the 40 bytes for
  // the terminator.
  EXPECT_LE(FitDisplayCopy(std::string(80, 'n'), 40).size(), 39u);
  EXPECT_EQ(FitDisplayCopy("/short", 40), "/short");
}

// A setting added later lives in bytes an older file holds as zeros, and an older version
// keeps as reserved: it reads as 0 from such a file, and takes only its own four bytes.
TEST(ConfigRecord, ASettingInTheFormerlyReservedBytesReadsAsZeroFromAnOlderFile) {
  std::string image(kRecordSize, '\0');
  EXPECT_EQ(DecodeRecord(image).includeSubfolders, 0);
  for (std::size_t i = kReservedOffset; i < kRecordSize; ++i) image[i] = static_cast<char>(i);
  ConfigRecord record = DecodeRecord(image);
  record.includeSubfolders = 1;
  // Encoding goes over a copy of the image, so that the bytes it must not touch can be compared
  // with their earlier values.
  std::string written = image;
  EncodeRecord(record, written);
  EXPECT_EQ(written.substr(5484, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(written.substr(5488), image.substr(5488));  // the later settings and reserved bytes
  EXPECT_EQ(DecodeRecord(written).includeSubfolders, 1);
}

// What another program left in the formerly reserved bytes is no setting: a field there
// holding no value it may take reads as in a file of the older layout; one that does reads.
TEST(ConfigRecord, JunkInTheFormerlyReservedBytesReadsAsTheOlderLayout) {
  std::string image(kRecordSize, '\0');
  WriteInt32(image, 5484, 403769859);                      // includeSubfolders
  WriteInt32(image, 5488, 2011);                           // newReleaseFormat: no such year
  std::memcpy(image.data() + 5492, "C:\\NEW\x07REL", 11);  // a control character
  const ConfigRecord junk = DecodeRecord(image);
  EXPECT_EQ(junk.includeSubfolders, 0);
  EXPECT_EQ(junk.newReleaseFormat, 0);
  EXPECT_EQ(junk.newReleaseOutputFolder, "");
  std::string written = image;
  EncodeRecord(junk, written, &junk);
  EXPECT_EQ(written.substr(5492, 11), image.substr(5492, 11)) << "a text kept is not rewritten";

  WriteInt32(image, 5484, 1);
  WriteInt32(image, 5488, 2013);
  std::memcpy(image.data() + 5492, "C:\\NEWREL\0", 11);
  const ConfigRecord set = DecodeRecord(image);
  EXPECT_EQ(set.includeSubfolders, 1);
  EXPECT_EQ(set.newReleaseFormat, 2013);
  EXPECT_EQ(set.newReleaseOutputFolder, "C:\\NEWREL");
}

TEST(ConfigRecord, FieldsAreFoundByTheirRecordNames) {
  ASSERT_NE(FindField("dxfOutputFolderDisplay"), nullptr);
  EXPECT_EQ(FindField("dxfOutputFolderDisplay")->offset, 4112u);
  EXPECT_EQ(FindField("entityName")->width, 256u);
  // The reserved bytes are not an entry of the field table, so looking them up by name gives null,
  // as for an unknown name.
  EXPECT_EQ(FindField("reserved"), nullptr);
  EXPECT_EQ(RecordFields().front().name, "scriptPath");
  EXPECT_EQ(RecordFields().back().name, "newReleaseOutputFolderDisplay");
}

}  // namespace
}  // namespace talven

#ifdef TALVEN_CHECKED_BUILD
namespace talven {
// The sanitizer build keeps the assertions of the code it checks.
TEST(CheckedBuild, KeepsAssertions) {
#ifdef NDEBUG
  FAIL() << "NDEBUG is defined: assert is compiled out";
#else
  SUCCEED();
#endif
}
}  // namespace talven
#endif
