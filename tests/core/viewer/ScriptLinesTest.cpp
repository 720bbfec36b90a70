// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "RowName.h"
#include "SameBytes.h"
#include "core/config/Save14.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Touch;
using test::WriteBytes;
using Names = std::vector<std::string>;

class ScriptLinesTest : public test::CoreTest {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "S");
    record = FirstRunRecord(dir.Home());
    record.scriptFolder = dir / "S";
    record.scriptPath = dir / "S/JOB";
    StoreRecord(record);
  }
  // The record holds the path without an extension, S/JOB, while the file on disk is S/JOB.SCR.
  // Tests write and compare this full name.
  std::string Script() const { return dir / "S/JOB.SCR"; }

  // Stays as SetUp stored it, so a test can compare a freshly loaded record with it to see which
  // fields a call left alone.
  ConfigRecord record;
};

// A script as it is read, and as it is saved with some of its lines marked.
struct RoundTrip {
  const char* name;
  std::string file;
  // The expected lines without their line ends. A CR directly before the LF belongs to the end,
  // and any other CR is part of the line.
  Names lines;
  // One flag for each line from the first, true to remove it. It may be shorter than the lines;
  // those beyond its end count as unmarked, so {} removes nothing.
  std::vector<bool> marked;
  // The expected bytes after saving. When the last line is kept, its break is dropped and it ends
  // in a space, which is added only if it is not there: "A\nEND" becomes "A\nEND ", but "_RESUME "
  // stays as it is. When the last line is removed, the line before it keeps its break, as in
  // "A\r\nB\r\n".
  std::string saved;
};

// GoogleTest finds this through the namespace of RoundTrip, so it has to stay in that namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RoundTrip& row, std::ostream* out) { *out << row.name; }

class RoundTripTest : public ScriptLinesTest, public ::testing::WithParamInterface<RoundTrip> {};

// Runs each row through both ways of removing lines, first from the script held in memory with
// flags and then straight from the file with line numbers. Both must leave the same bytes.
TEST_P(RoundTripTest, ReadsEveryLineWholeAndSavesTheKeptOnesUnchanged) {
  const RoundTrip& row = GetParam();
  WriteBytes(Script(), row.file);
  const auto script = ReadScriptLines(session);
  ASSERT_TRUE(script);
  EXPECT_EQ(script->Path(), Script());
  Names lines;
  std::vector<LineEnd> ends;
  for (std::size_t i = 0; i < script->LineCount(); ++i) {
    lines.emplace_back(script->Line(i));
    ends.push_back(script->End(i));
  }
  EXPECT_EQ(lines, row.lines);
  // Splitting the text directly must give the same lines and the same kinds of line end as reading
  // the file through the session.
  std::vector<LineEnd> splitEnds;
  EXPECT_EQ(SplitScriptLines(row.file, &splitEnds), row.lines);
  EXPECT_EQ(ends, splitEnds);

  ASSERT_EQ(SaveScriptWithoutMarked(session, *script, row.marked), ScriptSave::Saved);
  EXPECT_EQ(ReadBytes(Script()), row.saved);
  EXPECT_EQ(prompter.Texts().back(), "Created [ " + Script() + " ] file");

  // The same lines removed from the file as it streams by.
  WriteBytes(Script(), row.file);
  // Line numbers start at 1 while the flags start at index 0. Inserting at the front puts the
  // numbers in descending order, so the call can't rely on getting them sorted.
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < row.marked.size(); ++i)
    if (row.marked[i]) numbers.insert(numbers.begin(), i + 1);  // in any order
  // Receives the number of lines the file had before the removal, not the number left.
  std::size_t count = 0;
  ASSERT_EQ(SaveScriptWithoutLines(session, Script(), numbers, &count), 1);
  EXPECT_EQ(ReadBytes(Script()), row.saved);
  EXPECT_EQ(count, row.lines.size());
}

// Lines removed from a script of several pieces, and a number it does not have.
TEST_F(ScriptLinesTest, LinesAreRemovedFromAScriptOfAnySizeOrNoneWhenOneIsMissing) {
  std::string file, saved;
  for (int i = 1; i <= 60000; ++i) {
    const std::string line = "_OPEN /DWG/DRAWING_" + std::to_string(i) + ".DWG _QUIT _Y";
    file += line + (i % 7 ? "\r\n" : "\n");
    if (i % 1000 != 0) saved += line + (i % 7 ? "\r\n" : "\n");
  }
  // The last line has no break, so the saved text gains a space after it. It also makes 60001
  // lines in all.
  file += "_RESUME";
  saved += "_RESUME ";
  ASSERT_GT(file.size(), 2u << 20);
  std::vector<std::size_t> numbers;
  // The unsigned counter ends at 0, which fails the test against 1000, so it never wraps below
  // zero.
  for (std::size_t i = 60000; i >= 1000; i -= 1000) numbers.push_back(i);
  WriteBytes(Script(), file);

  std::size_t lines = 0;
  // One past the last line. This single bad number makes the whole call return -1 and leaves the
  // file as it was, though the other sixty are valid; the line count is still reported.
  numbers.push_back(60002);
  EXPECT_EQ(SaveScriptWithoutLines(session, Script(), numbers, &lines), -1);
  EXPECT_EQ(lines, 60001u);
  EXPECT_TRUE(test::SameBytes(ReadBytes(Script()), file));
  // Only the script itself is in the folder, so the refused save left no extra file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "S"), {}), 1);

  numbers.back() = 2000;  // twice is once
  ASSERT_EQ(SaveScriptWithoutLines(session, Script(), numbers), 1);
  EXPECT_TRUE(test::SameBytes(ReadBytes(Script()), saved));
  // A script that is not there gives 0, distinct from the -1 for a missing line, and is not
  // created.
  EXPECT_EQ(SaveScriptWithoutLines(session, dir / "S/NONE.SCR", {1}), 0);
  EXPECT_FALSE(fs::exists(dir / "S/NONE.SCR"));
}

// Must stay above the table, whose initialiser uses it. Objects in one source file are initialised
// in the order they are defined.
const std::string kLong(2000, 'x');

const RoundTrip kRoundTrips[] = {
    {"AWritersScriptWithNothingMarked",
     "A\r\nB\r\n_RESUME ",
     {"A", "B", "_RESUME "},
     {},
     "A\r\nB\r\n_RESUME "},
    {"TheLastLineMarked",
     "A\r\nB\r\n_RESUME ",
     {"A", "B", "_RESUME "},
     {false, false, true},
     "A\r\nB\r\n"},
    {"EveryLineMarked", "A\r\nB\r\n_RESUME ", {"A", "B", "_RESUME "}, {true, true, true}, ""},
    {"AMiddleLineMarked", "A\nB\nC", {"A", "B", "C"}, {false, true, false}, "A\nC "},
    {"ALastLineWithoutABreakKeepsItsLastCharacter", "A\nEND", {"A", "END"}, {}, "A\nEND "},
    {"ALastLineWithABreakLosesOnlyTheBreak", "A\r\nEND\r\n", {"A", "END"}, {}, "A\r\nEND "},
    {"ACarriageReturnBeforeTheLineEndStaysInItsLine", "A\r\r\nB ", {"A\r", "B "}, {}, "A\r\r\nB "},
    {"EachLineKeepsItsOwnLineEnd",
     "A\r\nB\nC\r\nD ",
     {"A", "B", "C", "D "},
     {false, false, true},
     "A\r\nB\nD "},
    {"ALoneCarriageReturnStaysInItsLine", "A\rB\nC ", {"A\rB", "C "}, {}, "A\rB\nC "},
    {"EmptyLinesStay", "A\n\n\nB ", {"A", "", "", "B "}, {}, "A\n\n\nB "},
    {"ALineOfTwoThousandCharacters",
     kLong + "\r\n_RESUME ",
     {kLong, "_RESUME "},
     {},
     kLong + "\r\n_RESUME "},
};

INSTANTIATE_TEST_SUITE_P(Viewer, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         test::RowName<RoundTrip>);

TEST_F(ScriptLinesTest, AnUnreadableOrEmptyScriptIsTold) {
  // Nothing has written JOB.SCR yet, so the read returns nothing and tells the user once. An empty
  // file, below, does give a script, one with no lines, along with a different message.
  EXPECT_FALSE(ReadScriptLines(session));
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_TRUE(test::ToldWithPath(prompter.Texts()[0],
                                 "Script file !opened. Check CSpView::OnInitDialog", Script()))
      << prompter.Texts()[0];

  WriteBytes(Script(), "");
  prompter.messages.clear();
  const auto script = ReadScriptLines(session);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->Empty());
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "No Script file(s) found in " + Script());
  EXPECT_EQ(prompter.messages[0].caption, "TALVEN - ACAD Script Utility");
}

TEST_F(ScriptLinesTest, AFailedSaveKeepsTheOldFileWholeAndReportsNoSuccess) {
  const std::string old = "_OPEN A\r\n" + std::string(4000, 'x') + "\r\n_RESUME ";
  WriteBytes(Script(), old);
  const auto script = ReadScriptLines(session);
  ASSERT_TRUE(script);
  // Starts at a value the test does not expect, so NotSaved can only have come from the call.
  ScriptSave saved = ScriptSave::ReadAgain;
  {
    // Lives only in this block, so the shortage is over before the file is read back and compared.
    const test::DiskFull full(100);
    saved = SaveScriptWithoutMarked(session, *script, {true});
  }
  EXPECT_EQ(saved, ScriptSave::NotSaved);
  EXPECT_EQ(ReadBytes(Script()), old);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "The script file " + Script() + " could not be written (" +
                                           test::DiskFullReason() +
                                           "). The previous "
                                           "file is kept.");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "S"), {}), 1);

  // The script goes first because fs::remove does not delete a folder that still has something in
  // it. With the folder gone too, saving fails even after the user agrees to write the script
  // again.
  fs::remove(Script());
  fs::remove(dir / "S");
  prompter.messages.clear();
  prompter.yesNoAnswers = {true};  // to save it again
  EXPECT_EQ(SaveScriptWithoutMarked(session, *script, {}), ScriptSave::NotSaved);
  EXPECT_EQ(prompter.messages.at(0).text, Script());
  EXPECT_EQ(prompter.messages.at(0).caption, "Cannot Open SCR file");
}

// A script another run changed or deleted after the editor read it is not written over
// nor made again unasked; read again, the lines keep their marks where their bytes are
// unchanged.
TEST_F(ScriptLinesTest, AScriptChangedOrDeletedSinceItWasReadIsAskedAbout) {
  WriteBytes(Script(), "_OPEN A\r\n_OPEN B\r\n_RESUME \r\n_OPEN C\r\n_RESUME ");
  const auto script = ReadScriptLines(session);
  ASSERT_TRUE(script);
  // Marks B, the first _RESUME and C. The last _RESUME has the same text as the first but no line
  // break, and is not marked.
  const std::vector<bool> marked{false, true, true, true, false};

  const std::string changed = "_OPEN B\r\n_OPEN NEW\r\n_RESUME \r\n_OPEN C\r\n_RESUME ";
  WriteBytes(Script(), changed);
  // The answer decides only the result. In both cases the changed file stays as it is, and after
  // ReadAgain it is the caller who reads the script again, as the test does below.
  for (const bool readAgain : {false, true}) {
    prompter.yesNoAnswers = {readAgain};
    EXPECT_EQ(SaveScriptWithoutMarked(session, *script, marked),
              readAgain ? ScriptSave::ReadAgain : ScriptSave::NotSaved);
    EXPECT_EQ(ReadBytes(Script()), changed);
    ASSERT_FALSE(prompter.questions.empty());
    EXPECT_FALSE(prompter.questions.back().defaultNo) << "reading again writes nothing";
  }
  const auto again = ReadScriptLines(session);
  ASSERT_TRUE(again);
  // B keeps its mark at its new place; the first _RESUME, C and the last _RESUME come as
  // often before them as they did, and NEW was never marked.
  EXPECT_EQ(CarriedMarks(*script, marked, *again),
            (std::vector<bool>{true, false, true, true, false}));
  // With no marks to carry, the result still has one flag for each line of the newly read script.
  EXPECT_EQ(CarriedMarks(*script, {}, *again), std::vector<bool>(5, false));

  fs::remove(Script());
  prompter.questions.clear();
  prompter.yesNoAnswers = {false};
  EXPECT_EQ(SaveScriptWithoutMarked(session, *again, {true}), ScriptSave::NotSaved);
  EXPECT_FALSE(fs::exists(Script()));
  ASSERT_EQ(prompter.questions.size(), 1u);
  EXPECT_TRUE(prompter.questions[0].defaultNo);
  EXPECT_EQ(prompter.questions[0].text, "The script file " + Script() +
                                            " was deleted after it was read. Save it again "
                                            "without the lines marked?");
  prompter.yesNoAnswers = {true};
  // The file is gone, so its text comes from the lines held in memory, less the marked first line,
  // _OPEN B.
  EXPECT_EQ(SaveScriptWithoutMarked(session, *again, {true}), ScriptSave::Saved);
  EXPECT_EQ(ReadBytes(Script()), "_OPEN NEW\r\n_RESUME \r\n_OPEN C\r\n_RESUME ");
}

TEST_F(ScriptLinesTest, TheListingTakesWritableVisibleScriptsInAnyCaseSorted) {
  for (const char* name : {"b.scr", "A.SCR", "c.Scr", ".hidden.SCR", "notes.txt", "locked.SCR"})
    Touch(dir / ("S/" + std::string(name)));
  // A folder is left out even when its name ends like a script's.
  fs::create_directory(dir / "S/folder.SCR");
  fs::permissions(dir / "S/locked.SCR", fs::perms::owner_read | fs::perms::group_read);
  Names expected{"A.SCR", "b.scr", "c.Scr"};
  // Whoever may write a read-only file sees it too.
  if (platform::IsWritable(dir / "S/locked.SCR")) expected.push_back("locked.SCR");
  EXPECT_EQ(ListScripts(dir / "S/"), expected);
  // A folder that does not exist gives an empty list, as one without scripts would.
  EXPECT_EQ(ListScripts(dir / "missing"), Names{});
  EXPECT_EQ(NoScriptsMessage("/x").text, "No Script file(s) found in /x");
}

TEST_F(ScriptLinesTest, AChosenScriptIsStoredWithoutItsLastExtensionAndFoundInAnyCase) {
  std::string file;
  // Only the last extension is cut, so A.B.scr is stored as A.B. The full name with its own letter
  // case comes back through the pointer.
  ASSERT_EQ(StoreChosenScript(session, dir / "S", "A.B.scr", &file), 1);
  EXPECT_EQ(file, dir / "S/A.B.scr");
  EXPECT_EQ(LoadRecord().scriptPath, dir / "S/A.B");
  EXPECT_EQ(LoadRecord().scriptFolder, dir / "S");
  WriteBytes(dir / "S/A.B.scr", "X");
#ifdef _WIN32
  EXPECT_EQ(ScriptFileOf(dir / "S/A.B"), dir / "S/A.B.SCR");  // the same file, letter case aside
#else
  EXPECT_EQ(ScriptFileOf(dir / "S/A.B"), dir / "S/A.B.scr");
#endif
  // When no file matches in any letter case, the answer is the stored path with .SCR added.
  EXPECT_EQ(ScriptFileOf(dir / "S/NONE"), dir / "S/NONE.SCR");
#ifndef _WIN32
  // Where both are there, the name as stored wins, whatever order the folder lists them in.
  for (int i = 0; i < 8; ++i) {
    // The lower case file is made first in each pair, and eight pairs are used, so a lookup that
    // took whichever name the folder listed first would be likely to fail for one of them.
    const std::string stem = dir / ("S/X" + std::to_string(i));
    WriteBytes(stem + ".scr", "lower");
    WriteBytes(stem + ".SCR", "UPPER");
  }
  for (int i = 0; i < 8; ++i) {
    const std::string stem = dir / ("S/X" + std::to_string(i));
    EXPECT_EQ(ScriptFileOf(stem), stem + ".SCR");
  }
#endif

  ASSERT_EQ(StoreScriptFolder(session, "/other"), 1);
  EXPECT_EQ(LoadRecord().scriptFolder, "/other");
  // Storing the folder must leave the display field of the record as it was.
  EXPECT_EQ(LoadRecord().scriptFolderDisplay, record.scriptFolderDisplay);
}

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// A script read in two pieces, cut at any byte (inside a CR LF too), splits as it does
// read whole.
TEST(ScriptLineSplitter, SplitsInPiecesAsTheWholeTextSplits) {
  for (const std::string& text : {std::string("_OPEN A\r\n_OPEN B\n\r\r\n_RESUME "),
                                  std::string("\n\n"), std::string("x\r"), std::string("")}) {
    std::vector<LineEnd> wholeEnds;
    const std::vector<std::string> whole = SplitScriptLines(text, &wholeEnds);
    // Both ends are included, so one piece may be empty. For the first text, a cut at 8 leaves
    // "_OPEN A\r" in the first piece and the LF at the start of the second, and the two must still
    // count as one CR LF.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      std::vector<std::string> lines;
      std::vector<LineEnd> ends;
      // Copies each line as it is handed over, so the comparison does not depend on how long the
      // view stays valid.
      const auto keep = [&](std::string_view line, LineEnd end) {
        lines.emplace_back(line);
        ends.push_back(end);
      };
      // A new splitter for each cut, since it carries an unfinished line from one Feed to the
      // next. Finish comes last, when no more text can follow, to hand over what is still held.
      ScriptLineSplitter splitter;
      splitter.Feed(std::string_view(text).substr(0, cut), keep);
      splitter.Feed(std::string_view(text).substr(cut), keep);
      splitter.Finish(keep);
      EXPECT_EQ(lines, whole) << "cut at " << cut;
      EXPECT_EQ(ends, wholeEnds) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace talven
