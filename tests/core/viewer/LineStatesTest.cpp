// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "RowName.h"
#include "TempDir.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/Writers.h"
#include "core/viewer/LineStates.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using State = LineState;

// When the drawings were last changed; outputs and scripts are set a minute around it.
const fs::file_time_type kDrawingTime = fs::file_time_type::clock::now() - 24h;

void WriteAt(const fs::path& path, const std::string& bytes, fs::file_time_type time) {
  fs::create_directories(path.parent_path());
  test::WriteBytes(path, bytes);
  fs::last_write_time(path, time);
}

// A function's lines, as its writer composes them from the settings of the row.
struct LineFormat {
  const char* name;
  std::string_view step;
  void (*settings)(ConfigRecord&);
  std::string right, wrong;  // the first bytes of an output of its format, and of another
  bool inPlace = false;      // it saves each drawing over itself
};

void PrintTo(const LineFormat& row, std::ostream* out) { *out << row.name; }

// What the files are when the state is read.
enum class Files {
  OutputMissing,
  OutputOlder,
  OutputNewer,
  OutputNewerOfAnotherFormat,
  OutputIsAFolder,
  DrawingGone,
  ChangedAfterTheScript,
  ChangedBeforeTheScript,
  ChangedAfterTheScriptInAnotherFormat,
};

class LineStatesTest : public ::testing::TestWithParam<LineFormat> {
 protected:
  void SetUp() override {
    record = FirstRunRecord(dir.Home());
    record.inputFolder = dir / "in";
    for (TextField folder :
         {&ConfigRecord::r14OutputFolder, &ConfigRecord::r13OutputFolder,
          &ConfigRecord::r12OutputFolder, &ConfigRecord::a2kOutputFolder,
          &ConfigRecord::newReleaseOutputFolder, &ConfigRecord::outputFolder,
          &ConfigRecord::dxfOutputFolder})
      record.*folder = dir / "out";
    record.foldersDiffer = 1;
    record.purgeRepeat = 1;
    GetParam().settings(record);
  }

  // The states of the script the row's writer composes for one drawing, the files made
  // as `files` says.
  std::vector<State> StatesOf(const std::string& name, Files files) {
    const ScriptFormat format = FindSelectionStep(GetParam().step)->format();
    const NameList names{name};
    std::string text;
    EXPECT_TRUE(ComposeScript(record, names, format, [&](std::string_view piece) {
      text += piece;
      return true;
    }));
    const LineFormat& row = GetParam();
    const bool after = files == Files::ChangedAfterTheScript ||
                       files == Files::ChangedAfterTheScriptInAnotherFormat;
    const std::string script = dir / "T.SCR";
    WriteAt(script, text, after ? kDrawingTime - 2min : kDrawingTime + 2min);
    const fs::path drawing = dir / ("in/" + name);
    if (files != Files::DrawingGone) {
      const bool other = files == Files::ChangedAfterTheScriptInAnotherFormat;
      WriteAt(drawing, row.inPlace ? (other ? row.wrong : row.right) : "AC1018 drawing",
              kDrawingTime);
    }
    if (!row.inPlace) {
      const std::string output =
          OutputOf(record, format.outputs(record), name);
      switch (files) {
        case Files::OutputMissing:
          break;
        case Files::OutputIsAFolder:
          fs::create_directories(output);
          break;
        case Files::OutputOlder:
          WriteAt(output, row.right, kDrawingTime - 1min);
          break;
        case Files::OutputNewerOfAnotherFormat:
          WriteAt(output, row.wrong, kDrawingTime + 1min);
          break;
        default:
          WriteAt(output, row.right, kDrawingTime + 1min);
      }
    }
    return ReadLineStates(ParseScriptFile(script, text), ScriptWritten(script));
  }

  test::TempDir dir;
  ConfigRecord record;
};

TEST_P(LineStatesTest, EachDrawingLineIsDoneToDoOrGoneByItsFiles) {
  const LineFormat& row = GetParam();
  struct Case {
    Files files;
    State state;
  };
  const std::vector<Case> cases =
      row.inPlace
          ? std::vector<Case>{{Files::ChangedAfterTheScript, State::Done},
                              {Files::ChangedBeforeTheScript, State::ToDo},
                              {Files::ChangedAfterTheScriptInAnotherFormat, State::ToDo},
                              {Files::DrawingGone, State::Gone}}
          : std::vector<Case>{{Files::OutputNewer, State::Done},
                              {Files::OutputMissing, State::ToDo},
                              {Files::OutputOlder, State::ToDo},
                              {Files::OutputNewerOfAnotherFormat, State::ToDo},
                              {Files::OutputIsAFolder, State::ToDo},
                              {Files::DrawingGone, State::Gone}};
  // A drawing of the input folder, and one of a subfolder whose names need quotes.
  for (const std::string name : {"A.DWG", "S U B/B C.DWG"}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(name + ", files " + std::to_string(static_cast<int>(test.files)));
      fs::remove_all(dir / "in");
      fs::remove_all(dir / "out");
      fs::create_directories(dir / "out/S U B");
      const std::vector<State> states = StatesOf(name, test.files);
      // Every line of the drawing has its state; "_RESUME " has none.
      ASSERT_GE(states.size(), 2u);
      for (std::size_t i = 0; i + 1 < states.size(); ++i) EXPECT_EQ(states[i], test.state) << i;
      EXPECT_EQ(states.back(), State::None);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryLineFormat, LineStatesTest,
    ::testing::Values(
        LineFormat{"Release14SaveAs", "r14", [](ConfigRecord& r) { r.r14SaveVerb = 1; },
                   "AC1014", "AC1012"},
        LineFormat{"Release14Save", "r14", [](ConfigRecord& r) { r.r14SaveVerb = 0; }, "AC1014",
                   "a text"},
        LineFormat{"Release13", "r13", [](ConfigRecord&) {}, "AC1012", "AC1014"},
        LineFormat{"Release13c3", "r13", [](ConfigRecord&) {}, "AC1013", "AC1015"},
        LineFormat{"Release12", "r12", [](ConfigRecord&) {}, "AC1009", "AC1012"},
        LineFormat{"A2000", "a2000", [](ConfigRecord&) {}, "AC1015", "a text"},
        LineFormat{"NewRelease2013", "newrelease",
                   [](ConfigRecord& r) { r.newReleaseFormat = 2013; }, "AC1027", "AC1032"},
        LineFormat{"CopyPasteRelease13", "copypaste",
                   [](ConfigRecord& r) { r.copyPasteOutputType = 1; }, "AC1012", "AC1015"},
        LineFormat{"CopyPasteDxf", "copypaste", [](ConfigRecord& r) { r.copyPasteOutputType = 3; },
                   "  0\r\nSECTION\r\n", "AC1015"},
        LineFormat{"CopyPasteBinaryDxf", "copypaste",
                   [](ConfigRecord& r) { r.copyPasteOutputType = 3; },
                   std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "AC1015"},
        LineFormat{"PurgeIntoAnotherFolder", "purge",
                   [](ConfigRecord& r) { r.outputRelease = 1; }, "AC1012", "AC1009"},
        LineFormat{"PurgeInPlace", "purge",
                   [](ConfigRecord& r) {
                     r.outputFolder = r.inputFolder;
                     r.foldersDiffer = 0;
                     r.outputRelease = 2;
                   },
                   "AC1009", "AC1012", true},
        LineFormat{"Release13InPlace", "r13",
                   [](ConfigRecord& r) {
                     r.r13OutputFolder = r.inputFolder;
                     r.foldersDiffer = 0;
                   },
                   "AC1012", "AC1015", true},
        LineFormat{"TwoLine", "twoline", [](ConfigRecord& r) { r.twoLineCommands = "_ZOOM _E"; },
                   "AC1015", "a text", true}),
    test::RowName<LineFormat>);

// Lines of the user's own, and the counts.
class LineStatesOfOtherLinesTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(LineStatesOfOtherLinesTest, OnlyLinesThatOpenAndSaveADrawingHaveAState) {
  WriteAt(dir / "A.DWG", "AC1015", kDrawingTime);
  WriteAt(dir / "OUT.DWG", "AC1012", kDrawingTime + 1min);
  const std::string a = dir / "A.DWG", out = dir / "OUT.DWG";
  const std::string text = "; a comment\r\n_ZOOM _E\r\n_OPEN " + a + " _ZOOM _E\r\n_OPEN " + a +
                           " _SAVEAS _R13 " + out + " _QUIT _Y\r\n_OPEN " + a +
                           " _SAVEAS _R13 " + dir / "NONE.DWG" + "\r\n_OPEN " + a +
                           "\r\n_SAVE " + out + " _Y\r\n_OPEN " + dir / "My" +
                           " Drawing.DWG _SAVEAS _R13 " + out + "\r\n_RESUME ";
  const std::vector<State> states =
      ReadLineStates(ParseScriptFile(dir / "T.SCR", text), kNeverWritten);
  EXPECT_EQ(states,
            (std::vector<State>{State::None, State::None, State::None, State::Done, State::ToDo,
                                State::Done, State::Done, State::None, State::None}));
  LineStateCounts counts;
  for (const State state : states) counts.Count(state);
  EXPECT_EQ(LineStateSummary(counts), "3 done, 1 to do, 0 gone");
}

TEST_F(LineStatesOfOtherLinesTest, TheDrawingsFoundDoneAreThoseWhoseOutputsAreDone) {
  ConfigRecord record = FirstRunRecord(dir.Home());
  record.inputFolder = dir / "in";
  record.outputFolder = dir / "out";
  record.purgeRepeat = 3;
  record.outputRelease = 1;
  record.foldersDiffer = 1;
  for (const std::string name : {"A.DWG", "B.DWG", "C.DWG"})
    WriteAt(dir / ("in/" + name), "AC1015", kDrawingTime);
  WriteAt(dir / "out/A.DWG", "AC1012", kDrawingTime + 1min);
  WriteAt(dir / "out/C.DWG", "AC1012", kDrawingTime - 1min);
  const NameList names{"A.DWG", "B.DWG", "C.DWG"};
  EXPECT_EQ(DoneDrawings(record, names, PurgeFormat(), kNeverWritten),
            (std::vector<bool>{true, false, false}));
  // A script that cannot be written finds nothing done.
  record.purgeRepeat = 0;
  EXPECT_EQ(DoneDrawings(record, names, PurgeFormat(), kNeverWritten),
            (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace talven
