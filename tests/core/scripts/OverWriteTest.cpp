// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "RowName.h"
#include "core/config/Save14.h"
#include "core/scripts/OverWrite.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Touch;
using test::WriteBytes;
using Result = SaveFileAnswer::Result;

// Checks how COverWrite::GetFileName settles the script path before a writer runs, using a scratch
// folder, a stored settings record and a prompter that replays queued answers. SetUp stores
// SCRIPTS/MYSCRIPT but creates no script, so a test that wants the name question first creates the
// .SCR file and queues an answer. A result of 1 lets the writer go on and 0 stops it. The chosen
// path comes back through the record, so tests compare its bytes before and after the call.
class OverWriteTest : public test::CoreTest {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "SCRIPTS");
    ConfigRecord record = FirstRunRecord(dir.Home());
    // The path is kept without an extension, while the step looks for it with .SCR added. Touching
    // MYSCRIPT.SCR is therefore what makes the question appear.
    record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
    StoreRecord(record);
  }
  std::string ScriptPathStored() const { return LoadRecord().scriptPath; }
};

TEST_F(OverWriteTest, WithNoScriptFileTheWriterGoesOnAndNothingIsTouched) {
  // The time stamp is compared as well as the bytes, since a rewrite with the same content would
  // pass the byte comparison.
  const auto stamp = fs::last_write_time(ConfigPath());
  const std::string before = ReadBytes(ConfigPath());
  COverWrite step(session);
  EXPECT_EQ(step.GetFileName(), 1);
  EXPECT_FALSE(step.MayReplace());  // a script another run makes meanwhile is kept
  EXPECT_TRUE(prompter.saveRequests.empty());
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
  EXPECT_EQ(fs::last_write_time(ConfigPath()), stamp);
}

TEST_F(OverWriteTest, AnExistingScriptAsksForANameWithTheScriptFileSettings) {
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  prompter.saveAnswers.push_back({Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  COverWrite step(session);
  EXPECT_EQ(step.GetFileName(), 1);
  EXPECT_TRUE(step.MayReplace());
  ASSERT_EQ(prompter.saveRequests.size(), 1u);
  const SaveFileRequest& request = prompter.saveRequests[0];
  EXPECT_EQ(request.proposedPath, dir / "SCRIPTS/MYSCRIPT");
  EXPECT_EQ(request.defaultExtension, "scr");
  // Each entry is a description and its pattern split by a bar, and a double bar ends the list.
  EXPECT_EQ(request.filter, "Script File(*.scr)|*.scr|All Files(*.*)|*.*||");
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_EQ(ScriptPathStored(), dir / "SCRIPTS/MYSCRIPT");
}

struct ChosenRow {
  std::string name;
  std::string chosen;
  std::string stored;
};

class ChosenPathTest : public OverWriteTest, public ::testing::WithParamInterface<ChosenRow> {};

TEST_P(ChosenPathTest, IsStoredWithoutTheExtensionOfItsFileName) {
  // The folder has a dot in its own name, so cutting at the last dot of the whole path would turn
  // a.b/NEW into a.
  fs::create_directory(dir / "a.b");
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  prompter.saveAnswers.push_back({Result::Ok, dir / GetParam().chosen});
  EXPECT_EQ(COverWrite(session).GetFileName(), 1);
  EXPECT_EQ(ScriptPathStored(), dir / GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ChosenPathTest,
    ::testing::Values(ChosenRow{"LowerCaseExtension", "SCRIPTS/NEW.scr", "SCRIPTS/NEW"},
                      ChosenRow{"TwoDots", "SCRIPTS/A.B.SCR", "SCRIPTS/A.B"},
                      ChosenRow{"AnotherExtension", "SCRIPTS/PLAN.TXT", "SCRIPTS/PLAN"},
                      ChosenRow{"NoExtensionInADottedFolder", "a.b/NEW", "a.b/NEW"}),
    test::RowName<ChosenRow>);

TEST_F(OverWriteTest, OnlyTheScriptPathChangesInTheWrittenRecord) {
  std::string image = ReadBytes(ConfigPath());
  // This name is longer than the one chosen below, so part of it stays in the field behind the new
  // text.
  const std::string oldPath = dir / "SCRIPTS/MYSCRIPT-WITH-A-LONGER-NAME";
  WriteText(image, 0, 260, oldPath);
  // These 276 bytes count up from 108, which is 5484 modulo 256, and wrap after 255. A write that
  // cleared or shifted them would show in the final comparison.
  for (std::size_t i = 5484; i < 5760; ++i) image[i] = static_cast<char>(i);
  WriteBytes(ConfigPath(), image);
  Touch(oldPath + ".SCR");

  prompter.saveAnswers.push_back({Result::Ok, dir / "SCRIPTS/N.scr"});
  EXPECT_EQ(COverWrite(session).GetFileName(), 1);
  WriteText(image, 0, 260, dir / "SCRIPTS/N");  // later bytes of the field stay as read
  EXPECT_EQ(ReadBytes(ConfigPath()), image);
}

TEST_F(OverWriteTest, CancelStopsTheWriterAndAnotherEndKeepsTheName) {
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  const std::string before = ReadBytes(ConfigPath());
  prompter.saveAnswers.push_back({Result::Cancel, {}});
  EXPECT_EQ(COverWrite(session).GetFileName(), 0);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);

  // Nothing changed in the first run, so the script still exists and the question comes again.
  // Only the way the dialog ends differs.
  prompter.saveAnswers.push_back({Result::Other, {}});
  EXPECT_EQ(COverWrite(session).GetFileName(), 1);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(OverWriteTest, AShortRecordIsWrittenBackWholeWithZeros) {
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  // The first 600 bytes still hold the whole 260-byte path field, so the path can be read from the
  // short record.
  const std::string head = ReadBytes(ConfigPath()).substr(0, 600);
  WriteBytes(ConfigPath(), head);
  prompter.saveAnswers.push_back({Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  EXPECT_EQ(COverWrite(session).GetFileName(), 1);
  const std::string written = ReadBytes(ConfigPath());
  EXPECT_EQ(written, head + std::string(kRecordSize - head.size(), '\0'));
}

TEST_F(OverWriteTest, AChosenPathTooLongForTheRecordIsRefused) {
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  const std::string before = ReadBytes(ConfigPath());
  // Without .scr this is 261 characters, two over the limit. The 260-byte field takes 259 and a
  // terminator.
  prompter.saveAnswers.push_back({Result::Ok, "/" + std::string(260, 'p') + ".scr"});
  EXPECT_EQ(COverWrite(session).GetFileName(), 0);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].caption, "TALVEN Error");
  EXPECT_TRUE(prompter.messages[0].text.ends_with("is too long: no more than 259 characters fit."));
}

TEST_F(OverWriteTest, AMissingRecordIsReportedWithItsCaption) {
  fs::remove(ConfigPath());
  EXPECT_EQ(COverWrite(session).GetFileName(), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(test::ToldWithPath(prompter.messages[0].text,
                                 "TALVEN.CFG !opened.  Check COverWrite:: GetFileName",
                                 ConfigPath()))
      << prompter.messages[0].text;
  EXPECT_EQ(prompter.messages[0].caption, "TALVEN Error");
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

TEST_F(OverWriteTest, ARecordWriteThatFailsPartWayLeavesTheRecordWhole) {
  Touch(dir / "SCRIPTS/MYSCRIPT.SCR");
  const std::string before = ReadBytes(ConfigPath());
  prompter.saveAnswers.push_back({Result::Ok, dir / "SCRIPTS/OTHER.scr"});
  int result = -1;
  {
    // The room of 2000 bytes runs out inside the record, and the block ends the shortage before
    // the file is read back.
    test::DiskFull full(2000);
    result = COverWrite(session).GetFileName();
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "TALVEN.CFG could not be written (" +
                                           test::DiskFullReason() +
                                           "). The previous settings are kept.");
}

TEST(CutExtension, CutsOnlyInTheFileName) {
  EXPECT_EQ(CutExtension("/a.b/NEW"), "/a.b/NEW");
  EXPECT_EQ(CutExtension("/a.b/NEW.scr"), "/a.b/NEW");
  // A backslash also separates folders here, whatever system the test runs on.
  EXPECT_EQ(CutExtension(R"(C:\A.B\PLAN.TXT)"), R"(C:\A.B\PLAN)");
  EXPECT_EQ(CutExtension("NOEXT"), "NOEXT");
}

}  // namespace
}  // namespace talven
