// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "core/config/Save14.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Runs EnsureConfiguration on temporary home folders and checks its result, session.homeFolder,
// the prompter's messages and what is then on disk. The result is 1 for a start that can go on and
// 0 for one that is refused. The fixture empties session.homeFolder first, so a folder found there
// afterwards was put there by the call. Several tests prepare a file or folder, call the function
// and compare bytes, because a later start must not undo what a user already has.
class EnsureConfigurationTest : public test::CoreTest {
 protected:
  EnsureConfigurationTest() { session.homeFolder.clear(); }
};

TEST_F(EnsureConfigurationTest, MissingOrEmptyFileGetsDefaultsAndFolders) {
  for (const bool emptyFile : {false, true}) {
    SCOPED_TRACE(emptyFile ? "empty file" : "missing file");
    test::TempDir home;
    if (emptyFile) WriteBytes(home / "TALVEN.CFG", "");
    // The session outlives each round of the loop, so the folder set in the first round is cleared
    // before the second.
    session.homeFolder.clear();

    EXPECT_EQ(EnsureConfiguration(session, home.Path().string()), 1);
    EXPECT_EQ(session.homeFolder, home.Home());
    for (const char* name : kDefaultFolders) EXPECT_TRUE(fs::is_directory(home / name)) << name;

    // Encoding starts from an image of zeros, so the comparison also covers the bytes behind each
    // text's terminator.
    std::string expected(kRecordSize, '\0');
    EncodeRecord(FirstRunRecord(home.Home()), expected);
    EXPECT_EQ(ReadBytes(home / "TALVEN.CFG"), expected);
  }
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(EnsureConfigurationTest, AnExistingFileAndExistingFoldersAreLeftAlone) {
  fs::create_directory(dir / "SCRIPTS");
  WriteBytes(dir / "SCRIPTS/keep.scr", "kept");
  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/keep.scr"), "kept");

  fs::remove(dir / "REL12DWG");
  // 100 bytes are far short of a whole record of 5760, but the file is not empty, so it counts as
  // the user's and stays as it is. Only a missing or empty file gets defaults.
  const std::string damaged(100, 'z');
  WriteBytes(ConfigPath(), damaged);
  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  EXPECT_EQ(ReadBytes(ConfigPath()), damaged);
  EXPECT_FALSE(fs::exists(dir / "REL12DWG"));  // folders come only with a new file
}

// A whole record written before the newer-release settings gets their first-start
// defaults and folder once; every other byte stays.
TEST_F(EnsureConfigurationTest, AnOlderRecordGetsTheNewerReleaseDefaultsOnce) {
  ConfigRecord older = FirstRunRecord(dir.Home());
  older.newReleaseFormat = 0;
  older.newReleaseOutputFolder.clear();
  older.newReleaseOutputFolderDisplay.clear();
  older.scriptName = "MINE";
  test::StoreRecord(ConfigPath(), older);
  const std::string before = ReadBytes(ConfigPath());
  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  const std::string after = ReadBytes(ConfigPath());
  // 5488 is the offset of newReleaseFormat, so everything before it, the script name MINE
  // included, must come through unchanged.
  EXPECT_EQ(after.substr(0, 5488), before.substr(0, 5488));
  EXPECT_EQ(DecodeRecord(after).newReleaseFormat, 2018);
  EXPECT_EQ(DecodeRecord(after).newReleaseOutputFolder, dir / "NEWREL");
  EXPECT_TRUE(fs::is_directory(dir / "NEWREL"));

  // The second call finds a format and a folder already set. The defaults must not come back, so
  // 2007 stays 2007 and does not turn into 2018.
  ConfigRecord chosen = DecodeRecord(after);
  chosen.newReleaseFormat = 2007;
  test::StoreRecord(ConfigPath(), chosen);
  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  EXPECT_EQ(DecodeRecord(ReadBytes(ConfigPath())).newReleaseFormat, 2007);
}

TEST_F(EnsureConfigurationTest, WithoutAStartFolderTheCurrentFolderIsHome) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  const int result = EnsureConfiguration(session);
  // The current folder belongs to the whole process. It is put back before the checks, or later
  // tests would run inside this test's folder.
  fs::current_path(previous);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(session.homeFolder, dir.Home());
  EXPECT_TRUE(fs::exists(dir / "TALVEN.CFG"));
}

TEST_F(EnsureConfigurationTest, ARelativeStartFolderBecomesAbsolute) {
  fs::create_directory(dir / "rel");
  const fs::path previous = fs::current_path();
  fs::current_path(dir.Path());
  const int result = EnsureConfiguration(session, "rel");
  fs::current_path(previous);
  EXPECT_EQ(result, 1);
  // The stored home folder ends in a separator, since the record's default paths are made by
  // appending names straight to it.
  EXPECT_EQ(session.homeFolder, dir / "rel/");
}

// A start folder that is not there is made first; one that cannot be made is named.
TEST_F(EnsureConfigurationTest, AStartFolderThatIsMissingIsMadeOrNamed) {
  EXPECT_EQ(EnsureConfiguration(session, dir / "new/home"), 1);
  EXPECT_TRUE(fs::exists(dir / "new/home/TALVEN.CFG"));

  WriteBytes(dir / "file", "x");
  test::ScriptedPrompter told;
  // A session and prompter of their own keep the first call's home folder out of the checks below.
  Session other{told, {}};
  EXPECT_EQ(EnsureConfiguration(other, dir / "file/home"), 0);
  EXPECT_EQ(other.homeFolder, "");
  ASSERT_EQ(told.messages.size(), 1u);
  // The message names the folder asked for and, in brackets, the part of the path that stopped it:
  // a plain file where a folder is needed.
  EXPECT_EQ(told.messages[0].text,
            "The home folder " + (dir / "file/home") + test::kSep +
                " does not exist and cannot be made. (" + (dir / "file") + ": not a folder)");
  EXPECT_EQ(told.messages[0].icon, MessageIcon::Warning);
}

#ifndef _WIN32  // Windows makes no folders this deep
TEST_F(EnsureConfigurationTest, AStartFolderTooLongForTheRecordIsRefusedBeforeAnythingIsMade) {
  // Folders of 40 characters are added until the path has at least 250. With a separator and
  // REL14DWG that makes 259 or more, and inputFolder holds 255.
  fs::path deep = dir.Path();
  while (deep.string().size() < 250) deep /= std::string(40, 'd');
  fs::create_directories(deep);

  EXPECT_EQ(EnsureConfiguration(session, deep.string()), 0);
  EXPECT_EQ(session.homeFolder, "");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.starts_with("TALVEN.CFG not created: the folder " +
                                                    deep.string() + "/ is too long"));
  EXPECT_TRUE(fs::is_empty(deep));
}
#endif

TEST_F(EnsureConfigurationTest, AFileThatIsThereButCannotBeReadIsNeverOverwritten) {
  // A folder of that name cannot be read as the record whoever runs TALVEN.
  fs::create_directory(dir / "TALVEN.CFG");
  EXPECT_EQ(EnsureConfiguration(session, dir.Path().string()), 0);
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_TRUE(prompter.Texts()[0].starts_with("TALVEN.CFG !opened. Check CSave14::ReadFile (" +
                                              ConfigPath() + ": "))
      << prompter.Texts()[0];
  EXPECT_TRUE(fs::is_directory(dir / "TALVEN.CFG"));
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS"));  // no first start

#ifndef _WIN32
  // Root reads files whatever their permission bits say, so this part would prove nothing there.
  if (::geteuid() != 0) {
    fs::remove(dir / "TALVEN.CFG");
    WriteBytes(dir / "TALVEN.CFG", "keep me");
    // The file can be written but not read, so nothing in its permissions would stop an overwrite.
    fs::permissions(dir / "TALVEN.CFG", fs::perms::owner_write);
    EXPECT_EQ(EnsureConfiguration(session, dir.Path().string()), 0);
    fs::permissions(dir / "TALVEN.CFG", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), "keep me");
  }
#endif
}

TEST_F(EnsureConfigurationTest, AFirstStartThatCannotWriteTheFileSaysItWasNotCreated) {
  int result = -1;
  {
    const test::DiskFull full(100);
    result = EnsureConfiguration(session, dir.Path().string());
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"TALVEN.CFG could not be created (" +
                                                       test::DiskFullReason() + ")."});
  // No part-written file may remain: being non-empty, it would be left alone at the next start and
  // the defaults would not be written.
  EXPECT_FALSE(fs::exists(dir / "TALVEN.CFG"));
}

}  // namespace
}  // namespace talven
