// SPDX-License-Identifier: MIT
// What only Windows file systems do, proved on one (Wine's, in the test run): 8.3 names,
// case-insensitive names, backslashes.

#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/Writers.h"
#include "platform/Platform.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Touch;
using test::WriteBytes;

// Runs configuration, listing, script writing and file replacement on a file system with Windows
// rules. Paths that go into scripts must be free of blanks, so the tests look for short names or
// for blanks turned into underscores. The last test repeats the promises about renaming and
// saving, again with a simulated full disk and a count of the folder's entries.
class WindowsTest : public test::CoreTest {};

TEST_F(WindowsTest, AFirstStartInALongFolderStoresItsShortForm) {
  fs::create_directory(dir / "My Long Folder");
  // Emptied so that the home folder read below can only come from EnsureConfiguration.
  session.homeFolder.clear();
  ASSERT_EQ(EnsureConfiguration(session, dir / "My Long Folder"), 1);
  const std::string home = session.homeFolder;
  EXPECT_EQ(home.find(' '), std::string::npos) << home;
  // The closing backslash matters because file and folder names are appended directly, as in the
  // next line.
  EXPECT_TRUE(home.ends_with("\\"));
  const ConfigRecord record = test::LoadRecord(home + "TALVEN.CFG");
  EXPECT_EQ(record.inputFolder, home + "REL14DWG");
  EXPECT_EQ(record.scriptPath, home + "SCRIPTS");
}

TEST_F(WindowsTest, TheListingGivesAlternateNamesOrRenamesBlanksAndMatchesAnyCase) {
  fs::create_directory(dir / "DWG");
  Touch(dir / "DWG/My Plan Number One.DWG");
  Touch(dir / "DWG/lower.dwg");
  // With 0 as the second argument the listing gives blank-free names and leaves the files alone;
  // with 1, below, it renames them on disk.
  const DrawingList shortNames = FillDrawingList(dir / "DWG", 0, RenamingPass::WhenLongFilenames);
  ASSERT_EQ(shortNames.names.size(), 2u);
  for (const std::string_view name : shortNames.names) {
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
    EXPECT_TRUE(IsDrawingName(name)) << name;
  }
  EXPECT_TRUE(fs::exists(dir / "DWG/My Plan Number One.DWG"));  // listed, not renamed

  const DrawingList longNames = FillDrawingList(dir / "DWG", 1, RenamingPass::WhenLongFilenames);
  // The order ignores letter case: by byte value "M" (77) would come before "l" (108).
  EXPECT_EQ(longNames.names, (std::vector<std::string>{"lower.dwg", "My_Plan_Number_One.DWG"}));
  EXPECT_TRUE(fs::exists(dir / "DWG/My_Plan_Number_One.DWG"));
}

TEST_F(WindowsTest, ScriptLinesJoinWithBackslashes) {
  fs::create_directories(dir / "DWG");
  fs::create_directories(dir / "R13");
  fs::create_directories(dir / "SCRIPTS");
  ConfigRecord record = FirstRunRecord(dir.Home());
  // The folders are stored in short form and the expected text is built from the same fields, so
  // the test does not depend on where the temporary folder lies.
  record.inputFolder = platform::ShortPath(dir / "DWG");
  record.r13OutputFolder = platform::ShortPath(dir / "R13");
  record.scriptPath = dir / "SCRIPTS\\JOB";
  StoreRecord(record);
  ASSERT_EQ(test::Write("r13", session, std::vector<std::string>{"A.DWG"}), 1);
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS\\JOB.SCR"),
            "_OPEN " + record.inputFolder + "\\A.DWG _SAVEAS _R13 " + record.r13OutputFolder +
                "\\A.DWG _QUIT _Y\r\n_RESUME ");
}

TEST_F(WindowsTest, ARenameNeverReplacesAndAFailedReplaceKeepsTheOldFile) {
  WriteBytes(dir / "A B.DWG", "first");
  WriteBytes(dir / "A_B.DWG", "second");
  EXPECT_FALSE(platform::RenameNoReplace(dir / "A B.DWG", dir / "A_B.DWG"));
  EXPECT_EQ(ReadBytes(dir / "A_B.DWG"), "second");
  // Only the letter case differs from A_B.DWG, so the target already exists here.
  EXPECT_FALSE(platform::RenameNoReplace(dir / "A B.DWG", dir / "a_b.dwg"));  // no case on Windows

  WriteBytes(dir / "TALVEN.CFG", "previous");
  platform::ReplaceResult result;
  {
    const test::DiskFull full(3);
    result = platform::ReplaceFile(dir / "TALVEN.CFG", std::string(100, 'x'));
  }
  EXPECT_EQ(result.outcome, platform::ReplaceResult::Outcome::NotWritten);
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), "previous");
  EXPECT_TRUE(platform::ReplaceFile(dir / "TALVEN.CFG", "new"));
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), "new");
  // The two drawings and TALVEN.CFG.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 3);  // no temporary left

  // Saved from pieces: in order, or not at all when a piece fails or the producer stops.
  const auto pieces = [](const platform::PieceWriter& write) {
    // The && skips the second piece once the first is refused, and passes the failure on.
    return write(std::string(1000, 'a')) && write(std::string(1000, 'b'));
  };
  {
    // The first piece fits and the second does not, so the save fails half-way.
    const test::DiskFull full(1500);
    EXPECT_EQ(platform::ReplaceFile(dir / "TALVEN.CFG", pieces).outcome,
              platform::ReplaceResult::Outcome::NotWritten);
  }
  const auto stops = [](const platform::PieceWriter& write) { return write("half") && false; };
  EXPECT_FALSE(platform::CreateNewFile(dir / "NEW.SCR", stops));
  // Neither the failed save nor the stopped producer has touched the configuration.
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), "new");
  EXPECT_TRUE(platform::CreateNewFile(dir / "NEW.SCR", pieces));
  EXPECT_EQ(ReadBytes(dir / "NEW.SCR"), std::string(1000, 'a') + std::string(1000, 'b'));
  // One more than before, and that is NEW.SCR.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 4);
}

}  // namespace
}  // namespace talven
