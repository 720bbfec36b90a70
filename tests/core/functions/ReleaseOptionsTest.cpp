/*
 * Checks how the settings of a release's option dialog travel between the stored ConfigRecord and
 * ReleaseOptions. LoadReleaseOptions fills the options from a record and shortens the display
 * copies; StoreReleaseOptions puts them back through a CSave14 holder that has read the config
 * file first. The tests then look at the stored record, the file's bytes and the messages
 * collected by the prompter. A script path too long for its field stops the store with the file
 * unchanged, while a missing output folder is reported after the write.
 */
#include "functions/ReleaseOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/Save14.h"
#include "CoreTest.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

class ReleaseOptionsTest : public test::CoreTest {
 protected:
  void SetUp() override {
    // The save verb starts at 1 so that a test can tell a store that sets it to 0 from one that
    // leaves it alone. The three folders exist, so a store complains about a folder only where a
    // test names a missing one.
    ConfigRecord record = FirstRunRecord(dir.Home());
    record.r14SaveVerb = 1;
    StoreRecord(record);
    for (const char* name : {"SCRIPTS", "DWG", "OUT"}) fs::create_directory(dir / name);
  }

  // The display texts are unlike the full paths, so a store that mixed up the two fields would
  // show.
  ReleaseOptions Options() const {
    ReleaseOptions options;
    options.inputFolder = dir / "DWG";
    options.inputFolderDisplay = "typed display";
    options.scriptFolder = dir / "SCRIPTS";
    options.scriptFolderDisplay = "scripts shown";
    options.outputFolder = dir / "OUT";
    options.outputFolderDisplay = "out shown";
    options.longFilenames = 1;
    options.drawingSelection = 1;
    options.scriptName = "JOB";
    return options;
  }

  int Store(Release release, const ReleaseOptions& options) {
    CSave14 holder(session);
    // EXPECT and not ASSERT, because a fatal GoogleTest assertion can only be used in a function
    // that returns void.
    EXPECT_EQ(holder.ReadFile(), 1);
    return StoreReleaseOptions(session, holder, release, options);
  }
};

TEST_F(ReleaseOptionsTest, OpeningShowsDisplayCopiesShortenedAndFullPathsWhole) {
  ConfigRecord record = FirstRunRecord("/h/");
  // The full path is what the program works with, so it must come back uncut. Its display copy of
  // 55 characters is shortened, while /h/REL14DWG is short enough to stay.
  record.r13OutputFolder = "/full/path/that/is/kept/whole/even/when/it/is/long";
  record.r13OutputFolderDisplay = "/home/user/Program Files/AutoCAD R14/Drawings/Converted";
  const ReleaseOptions options = LoadReleaseOptions(record, Release::R13);
  EXPECT_EQ(options.outputFolder, record.r13OutputFolder);
  EXPECT_EQ(options.outputFolderDisplay, "/home/. . ./AutoCAD R14/Drawings/Converted");
  EXPECT_EQ(options.inputFolderDisplay, "/h/REL14DWG");
  EXPECT_EQ(options.scriptName, "MYSCRIPT");
  EXPECT_EQ(LoadReleaseOptions(record, Release::R12).outputFolder, "/h/REL12DWG");
}

TEST_F(ReleaseOptionsTest, OkStoresTheFieldsTheScriptPathAndWhetherFoldersDiffer) {
  ASSERT_EQ(Store(Release::R13, Options()), 1);
  const ConfigRecord stored = LoadRecord();
  EXPECT_EQ(stored.inputFolder, dir / "DWG");
  EXPECT_EQ(stored.inputFolderDisplay, "typed display");
  EXPECT_EQ(stored.r13OutputFolder, dir / "OUT");
  EXPECT_EQ(stored.r13OutputFolderDisplay, "out shown");
  EXPECT_EQ(stored.scriptFolderDisplay, "scripts shown");
  EXPECT_EQ(stored.scriptPath, dir / "SCRIPTS/JOB");
  EXPECT_EQ(stored.foldersDiffer, 1);
  EXPECT_EQ(stored.longFilenames, 1);
  EXPECT_EQ(stored.drawingSelection, 1);
  EXPECT_EQ(stored.r14SaveVerb, 1);  // only the release 14 OK sets it
  EXPECT_EQ(stored.r14OutputFolder, dir.Home() + "ConvR14");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ReleaseOptionsTest, FoldersAreTheSameOnlyWhenTheirTextsAre) {
  ReleaseOptions options = Options();
  options.outputFolder = options.inputFolder;
  options.scriptFolder += "/";  // one separator, not two
  ASSERT_EQ(Store(Release::R14, options), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);
  EXPECT_EQ(LoadRecord().r14SaveVerb, 0);
  EXPECT_EQ(LoadRecord().scriptPath, dir / "SCRIPTS/JOB");

  // The comparison is of text, not of folders on disk: DWG and DWG/ are the same place but count
  // as different.
  options.outputFolder = options.inputFolder + "/";
  ASSERT_EQ(Store(Release::R14, options), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 1);
}

TEST_F(ReleaseOptionsTest, AMissingOutputFolderIsReportedAfterTheSettingsAreStored) {
  const struct {
    Release release;
    const char* message;
  } cases[] = {{Release::R14, "Path to Converted R14 files does not exist."},
               {Release::R13, "Path to Converted R13 files does not exist."},
               {Release::R12, "Path to Converted R12 files does not exist."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    prompter.messages.clear();
    ReleaseOptions options = Options();
    options.outputFolder = dir / "GONE";
    // The result is 0 although the record has been written, so a caller cannot take 0 to mean that
    // nothing was stored.
    EXPECT_EQ(Store(c.release, options), 0);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, c.message);
    EXPECT_EQ(prompter.messages[0].caption, "TALVEN - ACAD Script Utility");
    // The call and the member access bind tighter than .*, so the release's field pointer is
    // fetched first and then applied to the record.
    EXPECT_EQ(LoadRecord().*ReleaseFunctionFor(c.release).outputFolder, dir / "GONE");
  }
}

TEST_F(ReleaseOptionsTest, AScriptPathTooLongForItsFieldIsRefusedAndNothingStored) {
  const std::string before = test::ReadBytes(ConfigPath());
  ReleaseOptions options = Options();
  // The name is joined to the script folder, and it is the joined path that outgrows its field;
  // the message therefore names scriptPath.
  options.scriptName = std::string(250, 'n');
  EXPECT_EQ(Store(Release::R13, options), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.starts_with(
      "The settings were not saved. The value of scriptPath is"));
  EXPECT_EQ(test::ReadBytes(ConfigPath()), before);
}

TEST(FindReleaseFunction, KnowsTheThreeReleases) {
  ASSERT_NE(FindReleaseFunction("r14"), nullptr);
  EXPECT_EQ(FindReleaseFunction("r14")->release, Release::R14);
  EXPECT_EQ(FindReleaseFunction("r12")->outputFolder, &ConfigRecord::r12OutputFolder);
  EXPECT_EQ(FindReleaseFunction("r15"), nullptr);
}

}  // namespace
}  // namespace talven
