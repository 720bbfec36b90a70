#include <gtest/gtest.h>

#include <filesystem>

#include "RowName.h"
#include "TempDir.h"
#include "core/viewer/ScriptCheck.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

// A small tree: two drawings, a file that is none, an output that exists and one folder
// for the outputs.
class ScriptCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "in");
    fs::create_directories(dir / "out");
    test::WriteBytes(dir / "in/A.DWG", "AC1015 a drawing");
    test::WriteBytes(dir / "in/B.DWG", "AC1018 a drawing");
    test::WriteBytes(dir / "in/NOTES.DWG", "a text");
    test::WriteBytes(dir / "out/B.DWG", "AC1012 converted before");
  }
  std::string P(const char* relative) const { return dir / relative; }
  // The problems of a script, as "LINE: what" without the paths.
  std::vector<std::string> Problems(const std::string& text) const {
    std::vector<std::string> found;
    for (const ScriptProblem& problem : CheckScript(ParseScriptFile("T.SCR", text)).problems)
      found.push_back(std::to_string(problem.line) + ": " + problem.what);
    return found;
  }

  test::TempDir dir;
};

TEST_F(ScriptCheckTest, TalvensOwnLinesOverExistingDrawingsPass) {
  const ScriptCheck check = CheckScript(
      ParseScriptFile("T.SCR", "_OPEN " + P("in/A.DWG") + " _SAVEAS _R13 " + P("out/A.DWG") +
                                   " _QUIT _Y\r\n" + "_OPEN " + P("in/B.DWG") + " _SAVEAS 2013 " +
                                   P("out/B.DWG") + " _Y _QUIT _Y\r\n" + "_OPEN " + P("in/A.DWG") +
                                   " zoom e\r\n_SAVE " + P("in/A.DWG") + "\r\n_RESUME "));
  EXPECT_TRUE(check.problems.empty()) << ProblemLine(check.problems.front());
  EXPECT_EQ(check.drawings, 3u);
  EXPECT_TRUE(check.notChecked.empty());
}

TEST_F(ScriptCheckTest, EachProblemIsToldWithItsLineAndPath) {
  const std::string in = P("in/"), out = P("out/");
  const std::vector<std::string> found =
      Problems("_OPEN " + in + "GONE.DWG _SAVEAS _R13 " + out + "GONE.DWG _QUIT _Y\r\n" +      // 1
               "_OPEN " + in + "NOTES.DWG _SAVEAS _R13 " + out + "N.DWG _QUIT _Y\r\n" +        // 2
               "_OPEN " + in + "B.DWG _SAVEAS _R13 " + out + "B.DWG _QUIT _Y\r\n" +            // 3
               "_OPEN " + in + "A.DWG _SAVEAS _R13 " + out + "NEW.DWG _Y _QUIT _Y\r\n" +       // 4
               "_OPEN " + in + "A.DWG _SAVEAS _R13 " + out + "X.DWG _QUIT _Y\r\n" +            // 5
               "_OPEN " + in + "B.DWG _SAVEAS _R13 " + out + "x.dwg _QUIT _Y\r\n" +            // 6
               "_OPEN " + in + "A.DWG _SAVEAS _R13 " + P("nowhere/A.DWG") + " _QUIT _Y\r\n" +  // 7
               "_OPEN " + in + "My Plan.DWG _SAVEAS _R13 " + out + "M.DWG _QUIT _Y\r\n" +      // 8
               "_OPEN \"" + in + "A.DWG _QUIT _Y\r\n" +                                        // 9
               "_OPEN " + in + "A\x01.DWG _QUIT _Y\r\n" +                                      // 10
               "_OPEN " + in + std::string(260, 'L') + ".DWG _QUIT _Y\r\n" +                   // 11
               "_ZOOM _E\r\n" +                                                                // 12
               "_OPEN " + in + "A.DWG _QUIT _Y");                                              // 13
  EXPECT_EQ(found,
            (std::vector<std::string>{
                "1: the drawing to open is missing", "2: the file to open is not a drawing",
                "3: the output exists already, and the line does not answer AutoCAD's replace "
                "question",
                "4: the line answers _Y to a replace question that will not come, and AutoCAD "
                "takes it for a command",
                "6: line 5 saves to this file too", "7: the output folder does not exist",
                "8: a name with a blank is not in double quotes, and AutoCAD reads it as two",
                "9: the line has a double quote without its pair",
                "10: the line holds a control character, which ends it early for AutoCAD",
                "11: the path is longer than AutoCAD on Windows opens",
                "13: the last line has no line end, so AutoCAD does not run it"}));
  EXPECT_EQ(CheckScript(ParseScriptFile("T.SCR", "_ZOOM _E\r\n_RESUME ")).notChecked,
            std::vector<std::size_t>{1});
}

TEST_F(ScriptCheckTest, AProblemLineNamesItsPathShowingControlCharacters) {
  EXPECT_EQ(ProblemLine({3, "the drawing to open is missing", "/in/A\nB.DWG"}),
            "3: the drawing to open is missing: /in/A?B.DWG");
  EXPECT_EQ(ProblemLine({9, "the line has a double quote without its pair", {}}),
            "9: the line has a double quote without its pair");
}

}  // namespace
}  // namespace talven
