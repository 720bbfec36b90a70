// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"
#include "RowName.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

// Tests what happens to a function's options between opening its dialog and pressing OK.
// LoadOptions turns the stored record into the values a dialog shows, a test edits them as a user
// would, and StoreOptions checks them and writes them back, with 1 for success and 0 for refusal.
// The stored record is then read again to see which fields changed, so each test relies on the
// record and folders that SetUp made. The two parameterized suites repeat this for each output a
// function can have, and the last tests check the table of functions itself.
class ScriptFunctionTest : public test::CoreTest {
 protected:
  void SetUp() override {
    ConfigRecord record = FirstRunRecord(dir.Home());
    // Starts at 1 so that the tests can tell an OK that writes 0 here from one that leaves the
    // field alone.
    record.r14SaveVerb = 1;
    StoreRecord(record);
    for (const char* name : {"SCRIPTS", "DWG", "OUT"}) fs::create_directory(dir / name);
  }

  // What a user leaves in an option dialog of the function before pressing OK.
  ConfigRecord Members(std::string_view key) const {
    const ScriptFunction& function = ScriptFunctionFor(key);
    ConfigRecord members = LoadOptions(function, LoadRecord());
    members.inputFolder = dir / "DWG";
    members.inputFolderDisplay = "typed display";
    members.scriptFolder = dir / "SCRIPTS";
    members.scriptFolderDisplay = "scripts shown";
    // The output is the one chosen by the loaded values; for copypaste that is type 0,
    // outputFolder. A test that changes the choice afterwards must set the folder of the new
    // output itself.
    const FunctionOutput* output = function.OutputFor(members);
    members.*output->folder = dir / "OUT";
    // FolderOf finds the dialog's entry for this output, which leads to the display copy that
    // belongs to the full path set above.
    members.*function.FolderOf(*output)->pair.display = "out shown";
    members.longFilenames = 1;
    members.drawingSelection = 1;
    members.scriptName = "JOB";
    return members;
  }
  int Store(std::string_view key, const ConfigRecord& members) {
    return StoreOptions(session, ScriptFunctionFor(key), members);
  }
};

TEST_F(ScriptFunctionTest, OpeningShowsDisplayCopiesShortenedAndFullPathsWhole) {
  ConfigRecord record = FirstRunRecord("/h/");
  record.r13OutputFolder = "/full/path/that/is/kept/whole/even/when/it/is/long";
  record.r13OutputFolderDisplay = "/home/user/Program Files/AutoCAD R14/Drawings/Converted";
  // The same long text goes into a field the r13 dialog does not show, to prove that shortening
  // touches only the dialog's own display copies.
  record.r12OutputFolderDisplay = record.r13OutputFolderDisplay;
  const ConfigRecord members = LoadOptions(ScriptFunctionFor("r13"), record);
  EXPECT_EQ(members.r13OutputFolder, record.r13OutputFolder);
  // The folders user and Program Files give way to dots, which brings 55 characters down to 42.
  EXPECT_EQ(members.r13OutputFolderDisplay, "/home/. . ./AutoCAD R14/Drawings/Converted");
  EXPECT_EQ(members.r12OutputFolderDisplay, record.r12OutputFolderDisplay);  // not shown here
  EXPECT_EQ(members.inputFolderDisplay, "/h/REL14DWG");
  EXPECT_EQ(members.scriptName, "MYSCRIPT");
}

TEST_F(ScriptFunctionTest, OkStoresTheFieldsTheScriptPathAndWhetherFoldersDiffer) {
  ASSERT_EQ(Store("r13", Members("r13")), 1);
  const ConfigRecord stored = LoadRecord();
  EXPECT_EQ(stored.inputFolder, dir / "DWG");
  EXPECT_EQ(stored.inputFolderDisplay, "typed display");
  EXPECT_EQ(stored.r13OutputFolder, dir / "OUT");
  EXPECT_EQ(stored.r13OutputFolderDisplay, "out shown");
  EXPECT_EQ(stored.scriptFolderDisplay, "scripts shown");
  // The script path is no dialog field: it is put together on OK from the script folder, a
  // separator and the script name.
  EXPECT_EQ(stored.scriptPath, dir / "SCRIPTS/JOB");
  EXPECT_EQ(stored.foldersDiffer, 1);
  EXPECT_EQ(stored.longFilenames, 1);
  EXPECT_EQ(stored.drawingSelection, 1);
  EXPECT_EQ(stored.r14SaveVerb, 1);  // only the release 14 OK sets it
  EXPECT_EQ(stored.r14OutputFolder, dir.Home() + "ConvR14");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ScriptFunctionTest, OkAppliesOnlyItsOwnFieldsSoChangesMadeMeanwhileSurvive) {
  ConfigRecord members = Members("r13");
  members.purgeRepeat = 42;  // not a field of this dialog
  // The record changes on disk after the dialog took its values. OK must put its own fields into
  // the record as it now stands; writing back the whole older copy would lose both of these
  // changes.
  ConfigRecord elsewhere = LoadRecord();
  elsewhere.twoLineCommands = " zoom e";
  elsewhere.r12OutputFolder = "/set/while/the/dialog/was/open";
  StoreRecord(elsewhere);

  ASSERT_EQ(Store("r13", members), 1);
  const ConfigRecord stored = LoadRecord();
  EXPECT_EQ(stored.twoLineCommands, " zoom e");
  EXPECT_EQ(stored.r12OutputFolder, "/set/while/the/dialog/was/open");
  // 1 is the first-run value, so the 42 set in the members was not stored.
  EXPECT_EQ(stored.purgeRepeat, 1);
  EXPECT_EQ(stored.scriptName, "JOB");
}

TEST_F(ScriptFunctionTest, FoldersAreTheSameOnlyWhenTheirTextsAre) {
  ConfigRecord members = Members("r14");
  members.r14OutputFolder = members.inputFolder;
  members.scriptFolder += test::kSep;  // one separator, not two
  ASSERT_EQ(Store("r14", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);
  // SetUp stored 1, so the 0 was written by this OK.
  EXPECT_EQ(LoadRecord().r14SaveVerb, 0);
  EXPECT_EQ(LoadRecord().scriptPath, dir / "SCRIPTS/JOB");

  // This is the same folder on disk, but the trailing slash makes the texts differ, and the
  // comparison looks at the text alone.
  members.r14OutputFolder = members.inputFolder + "/";
  ASSERT_EQ(Store("r14", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 1);
}

// A function and the output folder that it tests on OK, with what it says when missing
// and whether the settings are stored all the same (the release functions store them
// first, as they always did; copy/paste stores nothing).
struct OutputRow {
  std::string name;
  std::string key;
  int choice;  // of the function's output choice, where it has one
  TextField folder;
  std::string message;
  bool storedAnyway;
};

class MissingOutputTest : public ScriptFunctionTest,
                          public ::testing::WithParamInterface<OutputRow> {};

TEST_P(MissingOutputTest, AMissingOutputFolderIsToldOnceAndStoredOnlyWhereTheFunctionDoes) {
  const OutputRow& row = GetParam();
  const std::string before = test::ReadBytes(ConfigPath());
  ConfigRecord members = Members(row.key);
  // The pointer to member is null for a function without an output choice, and row.choice is then
  // not used.
  if (const NumberField choice = ScriptFunctionFor(row.key).outputChoice)
    members.*choice = row.choice;
  // A second changed field shows whether the whole dialog was stored or only the folder.
  members.scriptName = "CHANGED";
  members.*row.folder = dir / "GONE";
  EXPECT_EQ(Store(row.key, members), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, row.message);
  EXPECT_EQ(prompter.messages[0].caption, "TALVEN - ACAD Script Utility");
  if (row.storedAnyway) {
    EXPECT_EQ(LoadRecord().*row.folder, dir / "GONE");
    EXPECT_EQ(LoadRecord().scriptName, "CHANGED");
  } else {
    // Comparing the whole file shows that a refused copy/paste changed no byte of it.
    EXPECT_EQ(test::ReadBytes(ConfigPath()), before);
  }

  // The same members pass once the folder exists, so the missing folder was the only reason for
  // the refusal.
  members.*row.folder = dir / "OUT";
  EXPECT_EQ(Store(row.key, members), 1);
  EXPECT_EQ(LoadRecord().*row.folder, dir / "OUT");
}

// Copy/paste has one row for each output type from 0 to 3. Type 0 uses outputFolder, not
// r14OutputFolder, although its message speaks of Rel 14.
INSTANTIATE_TEST_SUITE_P(
    Outputs, MissingOutputTest,
    ::testing::Values(OutputRow{"Release14", "r14", 0, &ConfigRecord::r14OutputFolder,
                                "Path to Converted R14 files does not exist.", true},
                      OutputRow{"Release13", "r13", 0, &ConfigRecord::r13OutputFolder,
                                "Path to Converted R13 files does not exist.", true},
                      OutputRow{"Release12", "r12", 0, &ConfigRecord::r12OutputFolder,
                                "Path to Converted R12 files does not exist.", true},
                      OutputRow{"CopyPasteRel14", "copypaste", 0, &ConfigRecord::outputFolder,
                                "Path to converted Rel 14 files does not exist.", false},
                      OutputRow{"CopyPasteRel13", "copypaste", 1, &ConfigRecord::r13OutputFolder,
                                "Path to converted R13 files does not exist.", false},
                      OutputRow{"CopyPasteRel12", "copypaste", 2, &ConfigRecord::r12OutputFolder,
                                "Path to converted Rel12 files does not exist.", false},
                      OutputRow{"CopyPasteDxf", "copypaste", 3, &ConfigRecord::dxfOutputFolder,
                                "Path to converted dxf files does not exist.", false}),
    test::RowName<OutputRow>);

TEST_F(ScriptFunctionTest, AScriptPathTooLongForItsFieldIsRefusedAndNothingStored) {
  const std::string before = test::ReadBytes(ConfigPath());
  ConfigRecord members = Members("r13");
  // The name itself fits, as scriptName holds 255 characters. The joined path does not: 250 and
  // the 9 of /SCRIPTS/ already make the 259 that scriptPath holds, before the temporary folder is
  // counted.
  members.scriptName = std::string(250, 'n');
  EXPECT_EQ(Store("r13", members), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.starts_with(
      "The settings were not saved. The value of scriptPath is"));
  // The release functions store before they report a missing folder, but a record that does not
  // fit must not be written even in part.
  EXPECT_EQ(test::ReadBytes(ConfigPath()), before);
}

struct A2000Row {
  std::string name;
  int choice;
  TextField output;
  int r14SaveVerb;
};

class A2000ChoiceTest : public ScriptFunctionTest,
                        public ::testing::WithParamInterface<A2000Row> {};

TEST_P(A2000ChoiceTest, SetsTheSaveVerbAndComparesItsOwnFolder) {
  const A2000Row& row = GetParam();
  ConfigRecord members = LoadOptions(ScriptFunctionFor("a2000"), LoadRecord());
  members.outputRelease = row.choice;
  members.inputFolder = dir / "DWG";
  // The other outputs keep their first-run folders, which differ from DWG. foldersDiffer can
  // therefore become 0 only if the chosen output's folder is the one compared.
  members.*row.output = members.inputFolder;
  ASSERT_EQ(Store("a2000", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);
  EXPECT_EQ(LoadRecord().r14SaveVerb, row.r14SaveVerb);
  EXPECT_EQ(LoadRecord().outputRelease, row.choice);

  members.*row.output = dir / "OUT";  // a folder that differs, and is not tested
  ASSERT_EQ(Store("a2000", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 1);
  EXPECT_TRUE(prompter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Outputs, A2000ChoiceTest,
                         ::testing::Values(A2000Row{"A2K", 0, &ConfigRecord::a2kOutputFolder, 0},
                                           A2000Row{"Rel14", 1, &ConfigRecord::r14OutputFolder, 1},
                                           A2000Row{"Rel13", 2, &ConfigRecord::r13OutputFolder, 0}),
                         test::RowName<A2000Row>);

TEST_F(ScriptFunctionTest, AnA2000ChoiceOutsideItsOutputsLeavesFoldersDifferAndOpensNoSelection) {
  ConfigRecord stored = LoadRecord();
  // The default input and output folders differ, so a comparison made by mistake would turn this 0
  // into 1.
  stored.foldersDiffer = 0;
  stored.r14SaveVerb = 1;
  StoreRecord(stored);
  ConfigRecord members = LoadOptions(ScriptFunctionFor("a2000"), stored);
  // The outputs are numbered 0 to 2, so 3 matches none: nothing is compared and no selection step
  // is found, yet the OK succeeds and resets the save verb.
  members.outputRelease = 3;
  ASSERT_EQ(Store("a2000", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);
  EXPECT_EQ(LoadRecord().r14SaveVerb, 0);
  EXPECT_EQ(ScriptFunctionFor("a2000").SelectionFor(LoadRecord()), nullptr);
  members.outputRelease = 1;
  // Release 14 output from a2000 goes on to the r14 selection step, and the choice is read from
  // the values passed in, stored or not.
  EXPECT_EQ(ScriptFunctionFor("a2000").SelectionFor(members)->key, "r14");
}

TEST_F(ScriptFunctionTest, ALongA2000DisplayCopyIsStoredShortenedToItsFortyBytes) {
  ConfigRecord members = LoadOptions(ScriptFunctionFor("a2000"), LoadRecord());
  // The text has 57 characters and the field holds 39 and a terminator. The last folder name, 27
  // with its slash, must survive whole.
  members.a2kOutputFolderDisplay = "/home/someone/Projects/Harbour/Converted for AutoCAD 2000";
  ASSERT_EQ(Store("a2000", members), 1);
  const std::string stored = LoadRecord().a2kOutputFolderDisplay;
  EXPECT_LE(stored.size(), 39u);
  EXPECT_TRUE(stored.ends_with("/Converted for AutoCAD 2000")) << stored;
}

TEST_F(ScriptFunctionTest, CopyPasteComparesTheReleaseFoldersAndLeavesFoldersDifferForDxf) {
  ConfigRecord members = LoadOptions(ScriptFunctionFor("copypaste"), LoadRecord());
  members.inputFolder = dir / "DWG";
  members.r12OutputFolder = dir / "DWG";
  members.copyPasteOutputType = 2;
  ASSERT_EQ(Store("copypaste", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);

  members.copyPasteOutputType = 3;
  members.dxfOutputFolder = dir / "OUT";
  // Both folders now differ from the input folder, so comparing either one would set foldersDiffer
  // to 1. The r12 folder is still stored, though DXF is the chosen output.
  members.r12OutputFolder = dir / "OUT";
  ASSERT_EQ(Store("copypaste", members), 1);
  EXPECT_EQ(LoadRecord().foldersDiffer, 0);  // as it was
  EXPECT_EQ(LoadRecord().r12OutputFolder, dir / "OUT");
}

TEST(ScriptFunctions, EachKeyNamesOneFunction) {
  std::vector<std::string_view> keys;
  for (const ScriptFunction& function : ScriptFunctions()) {
    // The address is compared, not the content: a lookup must return the entry of the table itself
    // and not a copy.
    EXPECT_EQ(FindScriptFunction(function.key), &function);
    // The key is counted before it is added to the list, so the count is 0 unless an earlier
    // function has the same key.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), function.key), 0) << function.key;
    keys.push_back(function.key);
  }
  EXPECT_EQ(FindScriptFunction("r15"), nullptr);
}

TEST(ScriptFunctions, EveryOutputHasItsFolderInTheDialogAndASelectionStep) {
  for (const ScriptFunction& function : ScriptFunctions()) {
    SCOPED_TRACE(function.key);
    for (const FunctionOutput& output : function.outputs) {
      // An output may have no folder. Where it has one, the dialog must show it, since FolderOf is
      // how its display copy is reached.
      if (output.folder) {
        EXPECT_NE(function.FolderOf(output), nullptr);
      }
      // An output's own selection step comes first, and the function's step serves the outputs
      // that have none.
      ASSERT_NE(output.selection ? output.selection : function.selection, nullptr);
    }
  }
  EXPECT_EQ(ScriptFunctionFor("r12").OutputFor(FirstRunRecord("/h/"))->folder,
            &ConfigRecord::r12OutputFolder);
}

}  // namespace
}  // namespace talven
