// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "core/config/Save14.h"

namespace talven {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Drives CSave14 through reading TALVEN.CFG into its fields, changing some of them and writing the
// record back, then compares the raw bytes of the file. A write must change only what was set,
// skip the disk when no byte differs, and leave the old file whole when it fails. The tests store
// a known image first, except where the file or its folder is meant to be missing. Failures return
// 0 and show one message through the session's prompter.
class Save14Test : public test::CoreTest {
 protected:
  // A full record image with meaningful fields and noise in the reserved bytes.
  std::string StoreImageWithReserved() const {
    std::string image(kRecordSize, '\0');
    EncodeRecord(FirstRunRecord(dir.Home()), image);
    // Filled in after encoding, so that the noise is not overwritten. As 7 is odd, the low byte of
    // i * 7 takes 256 different values before it repeats, and a shifted copy would be noticed.
    for (std::size_t i = kReservedOffset; i < kRecordSize; ++i) image[i] = static_cast<char>(i * 7);
    WriteBytes(ConfigPath(), image);
    return image;
  }
};

TEST_F(Save14Test, WriteChangesOnlyTheChangedFieldAndKeepsTheReservedBytes) {
  const std::string before = StoreImageWithReserved();
  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  holder.dxfOutputFolder = "/x";
  holder.dxfOutputFolderDisplay = "X display";
  ASSERT_EQ(holder.WriteFile(), 1);

  // Starting from the old image means that everything except the two new texts must match,
  // including what remains of the old texts behind the new terminators.
  std::string expected = before;
  WriteText(expected, 3852, 260, "/x");
  WriteText(expected, 4112, 260, "X display");
  EXPECT_EQ(ReadBytes(ConfigPath()), expected);

  // A second object has to take its values from the file, not from what the first one still holds
  // in memory.
  CSave14 again(session);
  ASSERT_EQ(again.ReadFile(), 1);
  EXPECT_EQ(again.dxfOutputFolder, "/x");
  EXPECT_EQ(again.dxfOutputFolderDisplay, "X display");
  EXPECT_EQ(again.spareFolder, dir.Home() + "Dwgfiles");
  EXPECT_EQ(again.spareFolderDisplay, dir.Home() + "Dwgfiles");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Save14Test, AWriteThatChangesNoByteLeavesTheFileAsItIs) {
  namespace fs = std::filesystem;
  const std::string before = StoreImageWithReserved();
  // As the file keeps it, which may be coarser than the clock.
  const auto makeOld = [&] {
    // Two days back is far more than the precision of any file time, so a rewrite cannot be
    // mistaken for the old time.
    fs::last_write_time(ConfigPath(), fs::file_time_type::clock::now() - std::chrono::hours(48));
    return fs::last_write_time(ConfigPath());
  };
  auto old = makeOld();
  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  // Assigning an equal value must not count as a change; what matters is whether the resulting
  // bytes differ.
  holder.scriptName = std::string(holder.scriptName);  // set to what it was
  ASSERT_EQ(holder.WriteFile(), 1);
  EXPECT_EQ(fs::last_write_time(ConfigPath()), old);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);

  // Once changed, it is written; written again unchanged, it is not.
  holder.scriptName = "OTHER";
  ASSERT_EQ(holder.WriteFile(), 1);
  EXPECT_NE(fs::last_write_time(ConfigPath()), old);
  // The write before moved the time to now, so it is set back again to make a further write
  // visible.
  old = makeOld();
  ASSERT_EQ(holder.WriteFile(), 1);
  EXPECT_EQ(fs::last_write_time(ConfigPath()), old);
  EXPECT_EQ(DecodeRecord(ReadBytes(ConfigPath())).scriptName, "OTHER");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(Save14Test, AFieldWithoutItsTerminatorIsWrittenBackAsReadAndBlocksNoSave) {
  std::string image = StoreImageWithReserved();
  const FieldInfo& spare = *FindField("spareFolder");
  // Fills the full width, leaving no zero byte in the field.
  std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(spare.offset), spare.width, 'S');
  WriteBytes(ConfigPath(), image);

  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  // This is one character more than a new value may have, since no byte is left for a terminator.
  EXPECT_EQ(holder.spareFolder.size(), spare.width);
  // Another field is changed so that the file is really written; otherwise the save would be
  // skipped and prove nothing.
  holder.scriptName = "OTHER";
  ASSERT_EQ(holder.WriteFile(), 1) << prompter.Texts().front();
  const std::string written = ReadBytes(ConfigPath());
  EXPECT_EQ(written.substr(spare.offset, spare.width), std::string(spare.width, 'S'));
  EXPECT_EQ(DecodeRecord(written).scriptName, "OTHER");

  // A value the user sets is still checked.
  holder.spareFolder += "x";
  // One added character makes the value differ from what was read, so the usual length limit
  // applies to it again.
  EXPECT_EQ(holder.WriteFile(), 0);
  EXPECT_EQ(ReadBytes(ConfigPath()), written);
}

TEST_F(Save14Test, AShortFileReadsAsZerosNotAsAnEarlierRead) {
  StoreImageWithReserved();
  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  // The value must be nonzero here, or the zero expected after the short read would not show that
  // it was reset.
  ASSERT_EQ(holder.purgeRepeat, 1);

  // 300 bytes keep the whole first field, which ends at 260, and 40 bytes of inputFolder.
  WriteBytes(ConfigPath(), ReadBytes(ConfigPath()).substr(0, 300));
  ASSERT_EQ(holder.ReadFile(), 1);
  EXPECT_EQ(holder.scriptPath, dir.Home() + "SCRIPTS");
  // Only the first 40 characters can survive the cut; a shorter path survives whole.
  EXPECT_EQ(holder.inputFolder, (dir.Home() + "REL14DWG").substr(0, 40));
  EXPECT_EQ(holder.purgeRepeat, 0);
  EXPECT_EQ(holder.twoLineCommands, "");
  EXPECT_EQ(holder.reserved, decltype(holder.reserved){});

  ASSERT_EQ(holder.WriteFile(), 1);
  const std::string written = ReadBytes(ConfigPath());
  ASSERT_EQ(written.size(), kRecordSize);
  // The file grows back to its full size with zeros from 4928 on. Neither first-run defaults nor
  // values from the earlier read may appear there.
  EXPECT_EQ(written.find_first_not_of('\0', 4928), std::string::npos);
}

TEST_F(Save14Test, AMissingFileIsReportedAndReadsNothing) {
  CSave14 holder(session);
  EXPECT_EQ(holder.ReadFile(), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // The program's text, then the path and the system's reason.
  EXPECT_TRUE(test::ToldWithPath(prompter.messages[0].text,
                                 "TALVEN.CFG !opened. Check CSave14::ReadFile", ConfigPath()))
      << prompter.messages[0].text;
  EXPECT_EQ(prompter.messages[0].caption, "");
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

TEST_F(Save14Test, AFileThatCannotBeCreatedIsReported) {
  // The folder does not exist, and writing does not make it.
  session.homeFolder = dir / "missing/";
  CSave14 holder(session);
  EXPECT_EQ(holder.WriteFile(), 0);
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_TRUE(prompter.Texts()[0].starts_with("TALVEN.CFG !opened. Check CSave14::WriteFile (" +
                                              (dir / "missing/TALVEN.CFG") + ": "))
      << prompter.Texts()[0];
}

TEST_F(Save14Test, AValueTooLongForItsFieldIsRefusedAndNothingIsWritten) {
  const std::string before = StoreImageWithReserved();
  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  // The field is 256 bytes wide, so this value would fill it and leave no room for the terminator.
  holder.scriptName = std::string(256, 'N');
  EXPECT_EQ(holder.WriteFile(), 0);
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"The settings were not saved. The value of scriptName is 256 "
                                     "characters long; no more than 255 fit."});
  // The length is checked before the file is touched.
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
}

TEST_F(Save14Test, AWriteThatFailsPartWayKeepsThePreviousFileWhole) {
  const std::string before = StoreImageWithReserved();
  CSave14 holder(session);
  ASSERT_EQ(holder.ReadFile(), 1);
  // A real change is needed, because an unchanged record returns 1 without writing and would never
  // meet the full disk.
  holder.inputFolder = "/changed";
  {
    test::DiskFull full(1000);
    EXPECT_EQ(holder.WriteFile(), 0);
  }
  // The old bytes survive in full, so the new record must not be written over them in place.
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "TALVEN.CFG could not be written (" +
                                           test::DiskFullReason() +
                                           "). The previous settings are kept.");
  // Nothing is left behind beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace talven
