// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "RowName.h"
#include "TempDir.h"
#include "core/config/Save14.h"
#include "core/scripts/Writers.h"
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
                                   " zoom e\r\n_SAVE " + P("in/A.DWG") + " _Y\r\n_RESUME "));
  EXPECT_TRUE(check.problems.empty()) << ProblemLine(check.problems.front());
  EXPECT_EQ(check.drawings, 3u);
  EXPECT_TRUE(check.notChecked.empty());
}

TEST_F(ScriptCheckTest, AnOutputBesideOrBelowTheFolderOfTheOneBeforeIsLookedForInItsOwn) {
  // Each after one saved in out/: in a folder below it, in one whose name begins alike,
  // beside it as a file whose name begins alike, and in out/ again, where B.DWG exists.
  fs::create_directories(dir / "out/sub");
  test::WriteBytes(dir / "out/sub/B.DWG", "AC1012 converted before");
  test::WriteBytes(dir / "outB.DWG", "AC1012 converted before");
  const std::string in = P("in/"), out = P("out");
  const auto saves = [&](const std::string& output) {
    return "_OPEN " + in + "A.DWG _SAVEAS _R13 " + output + " _QUIT _Y\r\n";
  };
  EXPECT_EQ(Problems(saves(out + "/A.DWG") + saves(out + "/gone/A.DWG") + saves(out + "/A.DWG") +
                     saves(out + "er/A.DWG") + saves(out + "/A.DWG") + saves(out + "/sub/B.DWG") +
                     saves(out + "/B.DWG") + saves(out + "B.DWG") + "_RESUME "),
            (std::vector<std::string>{
                "2: the output folder does not exist",
                "3: an earlier pass of this line saves this file, and the line does not answer "
                "AutoCAD's replace question",
                "4: the output folder does not exist",
                "5: an earlier pass of this line saves this file, and the line does not answer "
                "AutoCAD's replace question",
                "6: the output exists already, and the line does not answer AutoCAD's replace "
                "question",
                "7: the output exists already, and the line does not answer AutoCAD's replace "
                "question",
                "8: the output exists already, and the line does not answer AutoCAD's replace "
                "question"}));
  // The same beside a folder whose names are read once it has had many outputs.
  std::string many;
  for (int i = 0; i < 70; ++i) many += saves(out + "/N" + std::to_string(i) + ".DWG");
  EXPECT_EQ(Problems(many + saves(out + "B.DWG") + "_RESUME "),
            (std::vector<std::string>{
                "71: the output exists already, and the line does not answer AutoCAD's replace "
                "question"}));
}

// What AutoCAD asks or does with lines that look right: a replace question for a file
// that exists in another letter case, for the output of the pass before, and for the
// opened drawing's own file; Enter for an empty line; more commands for a name with a
// blank; AutoLISP for a word that starts with a parenthesis.
TEST_F(ScriptCheckTest, WhatAutoCadAsksOrRunsWhereTheLinesLookRight) {
  const std::string a = P("in/A.DWG"), out = P("out/");
  const std::string exists =
      "the output exists already, and the line does not answer AutoCAD's replace question";
  const struct {
    const char* name;
    std::string script;
    std::vector<std::string> problems;
  } rows[] = {
      {"AnOutputThatExistsInAnotherLetterCase",
       "_OPEN " + a + " _SAVEAS _R13 " + out + "b.dwg _QUIT _Y\r\n",
       {"1: " + exists}},
      {"APurgePassSavingOverThePassBefore",
       "_OPEN " + a + " purge _ALL  _n _resume _SAVE " + out + "P.DWG _QUIT _Y\r\n" + "_OPEN " + a +
           " purge _ALL  _n _resume _SAVE " + out + "P.DWG _QUIT _Y\r\n",
       {"2: an earlier pass of this line saves this file, and the line does not answer "
        "AutoCAD's replace question"}},
      {"PurgePassesThatAnswer",
       "_OPEN " + a + " purge _ALL  _n _resume _SAVE " + a + " _Y _QUIT _Y\r\n" + "_OPEN " + a +
           " purge _ALL  _n _resume _SAVE " + a + " _Y _QUIT _Y\r\n",
       {}},
      {"EmptyAndBlankLines",
       "_OPEN " + a + " _QUIT _Y\r\n\r\n   \r\n\r\n_OPEN " + a + " _QUIT _Y\r\n",
       {"2: the line is empty, and AutoCAD takes it for Enter, which runs the last command again",
        "3: the line is empty, and AutoCAD takes it for Enter, which runs the last command again",
        "4: the line is empty, and AutoCAD takes it for Enter, which runs the last command "
        "again"}},
      {"AnEntityNameWithABlank",
       "_OPEN " + a + " purge _Blocks OLD BORDER _n _resume _SAVE " + out + "P.DWG _QUIT _Y\r\n",
       {"1: the purge's entity name holds a blank, and AutoCAD takes what follows it for further "
        "commands"}},
      {"AWordThatIsAutoLisp",
       "_OPEN " + a + " (princ) _QUIT _Y\r\n_OPEN \"" + P("in/(A).DWG") + "\" _QUIT _Y\r\n",
       {"1: a word starts with a parenthesis, and AutoCAD runs it as AutoLISP",
        "2: the drawing to open is missing"}},
      {"SavingOverTheOpenedDrawingUnanswered",
       "_OPEN " + a + " _SAVE " + a + " _QUIT _Y\r\n_OPEN " + P("in/B.DWG") +
           " _ZOOM _E\r\n_SAVE " + P("in/B.DWG") + "\r\n",
       {"1: " + exists, "3: " + exists}},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Problems(row.script + "_RESUME "), row.problems) << row.name;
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

TEST_F(ScriptCheckTest, CommandsAreReadInAnyLetterCaseAndOnlyWhole) {
  // out/B.DWG exists: a line read as saving it there, without answering, has a problem.
  const std::string saves = " " + P("in/A.DWG") + " ", to = " " + P("out/B.DWG") + " _QUIT _Y\r\n";
  struct Row {
    std::string line;
    std::vector<std::string> problems;
  };
  const std::string exists =
      "1: the output exists already, and the line does not answer AutoCAD's replace question";
  const std::vector<Row> rows{
      {"_OPEN" + saves + "_SAVEAS _R13" + to, {exists}},
      {"_open" + saves + "_saveas _r13" + to, {exists}},
      {"_Open" + saves + "_SaveAs R14" + to, {exists}},
      {"_oPEN" + saves + "_dxfOUT" + to, {exists}},
      {"_OPEN" + saves + "_save" + to, {exists}},
      {"_OPEN" + saves + "_SAVEAS 2018" + to, {exists}},
      {"_OPEN" + saves + "_SAVEAS _dxf" + to, {exists}},
      // Near misses, and quoted words, are no commands: nothing is saved.
      {"_OPEN" + saves + "_SAVEAZ _R13" + to, {}},
      {"_OPEN" + saves + "_SAVEA _R13" + to, {}},
      {"_OPEN" + saves + "_SAVEAS _R13X" + to, {}},
      {"_OPEN" + saves + "_SAVEAS _R1" + to, {}},
      {"_OPEN" + saves + "_SAVEAS 2019" + to, {}},
      {"_OPEN" + saves + "\"_SAVEAS\" _R13" + to, {}},
      {"_OPEN" + saves + "_S\xc1VEAS _R13" + to, {}},
      {"_OPEN" + saves + "_SAVE\x7f" + to,
       {"1: the line holds a control character, which ends it early for AutoCAD"}},
  };
  for (const Row& row : rows) EXPECT_EQ(Problems(row.line + "_RESUME "), row.problems) << row.line;
}

// What a check finds, line by line, to compare two checks with.
std::vector<std::string> Findings(const ScriptCheck& check) {
  std::vector<std::string> found;
  for (const ScriptProblem& problem : check.problems)
    found.push_back(ProblemLine(problem) + " of " + std::to_string(static_cast<int>(problem.of)));
  for (const std::size_t line : check.notChecked)
    found.push_back("not checked: " + std::to_string(line));
  found.push_back("drawings: " + std::to_string(check.drawings));
  return found;
}

TEST_F(ScriptCheckTest, AScriptFedInPiecesOfAnySizeIsCheckedAsTheWholeScript) {
  const std::string in = P("in/"), out = P("out/");
  const std::string line = "_OPEN " + in + "A.DWG _SAVEAS _R13 " + out + "X.DWG _QUIT _Y\r\n";
  const std::string tail = "_OPEN " + in + "GONE.DWG _SAVE " + out + "x.dwg _Y _QUIT _Y\n" +
                           "_OPEN " + in + "B.DWG _SAVEAS _R13 " + out + "B.DWG _QUIT _Y\r\n" +
                           "_OPEN " + in + "A.DWG zoom e\r\n_SAVE " + in + "a.dwg\r\n" +
                           "_OPEN \"" + in + "A.DWG\r\n_resume";
  const std::string text = "_ZOOM _E\n" + line + "_RESUME\r\n" + line + tail;  // a pass again
  const std::vector<std::string> whole = Findings(CheckScript(ParseScriptFile("T.SCR", text)));
  ASSERT_GT(whole.size(), 5u);
  // A writer's script, whose lines all differ, is checked without looking lines up; its
  // lines are split as their ends are found, and those with a CR that ends nothing, a
  // control character or DEL are split again.
  const std::string odd = "_OPEN " + in + "C.DWG\r _SAVEAS _R13 " + out + "C.DWG _QUIT _Y\r\n" +
                          "_OPEN " + in + "D.DWG _SAVEAS _R13 " + out + "D.DWG _QUIT _Y\r\r\n" +
                          "  _OPEN   " + in + "E.DWG  _SAVEAS _R13 " + out + "E.DWG _QUIT _Y \r\n" +
                          "_OPEN " + in + "F\x7F.DWG _SAVEAS _R13 " + out + "F.DWG\n\r\n\n" +
                          "_OPEN " + in + "G\t.DWG _SAVEAS _R13 " + out + "G.DWG _QUIT _Y\r\n" +
                          "_OPEN " + in + "H.DWG\r _SAVEAS _R13 " + out + "H.DWG _QUIT _Y\n";
  const std::string distinct = "_ZOOM _E\n" + line + odd + tail + "\r\n_OPEN " + in + "B.DWG _QUIT";
  const std::vector<std::string> wholeDistinct =
      Findings(CheckScript(ParseScriptFile("T.SCR", distinct)));
  for (const std::size_t size : {1u, 2u, 3u, 7u, 15u, 16u, 17u, 33u, 64u, 4096u}) {
    ScriptChecker checker(CheckScope::Everything);
    for (std::size_t at = 0; at < text.size(); at += size)
      checker.Feed(std::string_view(text).substr(at, size));
    EXPECT_EQ(Findings(checker.Finish()), whole) << "pieces of " << size;
    ScriptChecker known(CheckScope::Everything, 0, {.linesDistinct = true});
    for (std::size_t at = 0; at < distinct.size(); at += size)
      known.Feed(std::string_view(distinct).substr(at, size));
    EXPECT_EQ(Findings(known.Finish()), wholeDistinct) << "distinct lines, pieces of " << size;
  }
  // Told as found, in the same order, and not kept.
  ScriptCheck told;
  ScriptChecker checker(CheckScope::Everything);
  checker.TellAsFound([&told](ScriptProblem&& problem) { told.problems.push_back(problem); });
  checker.Feed(text);
  const ScriptCheck rest = checker.Finish();
  EXPECT_TRUE(rest.problems.empty());
  told.notChecked = rest.notChecked;
  told.drawings = rest.drawings;
  EXPECT_EQ(Findings(told), whole);
}

TEST_F(ScriptCheckTest, APassAgainCountsItsDrawingsAndTellsOnlyTheProblemsOfItsLines) {
  // Purge's passes: the drawings were looked at with the first pass, but a line that
  // breaks breaks each time it comes, and a pass that saves without the replace answer
  // meets the output of the pass before.
  const std::string pass = "_OPEN " + P("in/A.DWG") + " _SAVEAS _R13 " + P("out/A.DWG") +
                           " _QUIT _Y\r\n" + "_OPEN " + P("in/GONE.DWG") + " _SAVE " +
                           P("out/G.DWG") + " _QUIT _Y\r\n" + "_OPEN " + P("in/A\x01.DWG") +
                           " _SAVE x\r\n" + "_OPEN\r\n";
  const ScriptCheck check =
      CheckScript(ParseScriptFile("T.SCR", "_ZOOM _E\r\n" + pass + pass + pass + "_RESUME "));
  const std::string kEarlierPass =
      "an earlier pass of this line saves this file, and the line does not answer AutoCAD's "
      "replace question: ";
  EXPECT_EQ(Findings(check),
            (std::vector<std::string>{
                "3: the drawing to open is missing: " + P("in/GONE.DWG") + " of 0",
                "4: the line holds a control character, which ends it early for AutoCAD of 2",
                "6: " + kEarlierPass + P("out/A.DWG") + " of 1",
                "7: " + kEarlierPass + P("out/G.DWG") + " of 1",
                "8: the line holds a control character, which ends it early for AutoCAD of 2",
                "10: " + kEarlierPass + P("out/A.DWG") + " of 1",
                "11: " + kEarlierPass + P("out/G.DWG") + " of 1",
                "12: the line holds a control character, which ends it early for AutoCAD of 2",
                "not checked: 1", "not checked: 5", "drawings: 6"}));
}

TEST_F(ScriptCheckTest, WordsAndBadBytesAreFoundWhereverTheyFallAndHighBytesAreNoneOfThem) {
  // Bytes from 0x80 whose low seven bits would be a blank, a quote, DEL or a control
  // character are letters of a name; the words are found at any place in the line.
  const std::string name = "GONE\xA0\xA2\xFF\x9F\x80_";
  for (std::size_t shift = 0; shift < 16; ++shift) {
    // Relative, so that a byte just after a blank is the path's first ("!" is one above the
    // blank, "#" one above the quote).
    const std::string path = (shift % 2 ? "!" : "#") + name + std::to_string(shift) + ".DWG";
    const std::string line = std::string(shift, ' ') + "_OPEN" + std::string(1 + shift % 3, ' ') +
                             path + "  _SAVEAS _R13 " + P("out/X.DWG") + " _QUIT _Y\r\n";
    EXPECT_EQ(Findings(CheckScript(ParseScriptFile("T.SCR", line))),
              (std::vector<std::string>{"1: the drawing to open is missing: " + path + " of 0",
                                        "drawings: 1"}))
        << shift;
  }
  const std::string line =
      "_OPEN " + P("in/A.DWG") + " _SAVEAS _R13 " + P("out/A.DWG") + " _QUIT _Y _QUIT _Y";
  for (std::size_t place = 0; place < line.size(); ++place) {
    for (const char bad : {'\x01', '\x1F', '\x7F', '"'}) {
      std::string broken = line;
      broken[place] = bad;
      EXPECT_EQ(
          Problems(broken + "\r\n"),
          std::vector<std::string>{bad == '"' ? "1: the line has a double quote without its pair"
                                              : "1: the line holds a control character, which ends "
                                                "it early for AutoCAD"})
          << place << " " << int(bad);
    }
  }
}

TEST_F(ScriptCheckTest, TheWordsOfALineAreFoundWhereverItsLengthEndsThem) {
  // Short words, so that the last sixteen bytes of the line hold several, after names of
  // every length. Only the output is looked at: "B", in the folder the check runs in, where
  // the answer _Y is right only when it is there.
  std::vector<std::string> expected;
  if (!fs::exists("B"))
    expected.push_back(
        "the line answers _Y to a replace question that will not come, and AutoCAD takes it "
        "for a command");
  // Then a line of more words than any before it.
  std::string many;
  for (int word = 0; word < 40; ++word) many += " _QUIT";
  for (const std::string& rest : {std::string(" _QUIT"), many}) {
    for (std::size_t length = 1; length <= 20; ++length) {
      const std::string line = "_OPEN " + std::string(length, 'A') + " _SAVE B _Y" + rest + "\r\n";
      std::vector<std::string> found;
      for (const ScriptProblem& problem :
           CheckScript(ParseScriptFile("T.SCR", line), CheckScope::Outputs).problems)
        found.push_back(problem.what);
      EXPECT_EQ(found, expected) << line;
    }
  }
}

TEST_F(ScriptCheckTest, TheLookBeforeWritingFindsWhatTheCheckOfTheWrittenScriptFinds) {
  // The look takes what it knows of a writer's script (no two outputs alike, and no line
  // again but in purge's passes) and skips that work: it must find all the same.
  ConfigRecord record = FirstRunRecord(P(""));
  record.inputFolder = P("in");
  record.r14OutputFolder = record.r13OutputFolder = record.r12OutputFolder = P("out");
  record.a2kOutputFolder = record.outputFolder = record.newReleaseOutputFolder = P("out");
  record.dxfOutputFolder = P("gone");
  const NameList names{"A.DWG", "B.DWG", "GONE.DWG", "NOTES.DWG", "x y.DWG"};
  const std::pair<const char*, ScriptFormat (*)()> formats[] = {
      {"r14", Release14Format},   {"r13", Release13Format},  {"r12", Release12Format},
      {"a2k", A2000Format},       {"new", NewReleaseFormat}, {"copy", CopyPasteFormat},
      {"twoline", TwoLineFormat}, {"purge", PurgeFormat}};
  std::size_t problems = 0;
  for (const auto& [name, make] : formats) {
    for (const std::int32_t passes : {1, 3}) {
      record.purgeRepeat = passes;
      record.copyPasteOutputType = passes == 1 ? 1 : 3;  // a release, or DXF into no folder
      const ScriptFormat format = make();
      std::string text;
      ASSERT_FALSE(ScriptRefusal(record, names, format)) << name;
      ComposeScript(record, names, format, [&text](std::string_view piece) {
        text.append(piece);
        return true;
      });
      const ScriptCheck whole = CheckScript(ParseScriptFile("T.SCR", text));
      const ScriptLook look = LookAtScript(record, names, format, CheckScope::Everything);
      EXPECT_EQ(Findings(look.check), Findings(whole)) << name << ", " << passes << " pass(es)";
      problems += whole.problems.size();
    }
  }
  EXPECT_GT(problems, 20u);
}

TEST(OutputProblems, AskAboutTheOutputsOnlyShowingTheFirstFiveOfThem) {
  OutputProblems outputs;
  EXPECT_FALSE(outputs.Question(3));
  outputs.Take({1, "the line holds a control character, which ends it early for AutoCAD", {}});
  EXPECT_FALSE(outputs.Question(3));  // the list shows the drawings' own problems already
  for (std::size_t line = 2; line <= 8; ++line)
    outputs.Take({line, "the output folder does not exist", "/OUT", ScriptProblem::Of::Output});
  const auto question = outputs.Question(9);
  ASSERT_TRUE(question);
  EXPECT_EQ(
      question->text,
      "7 of 9 drawing(s) would stop AutoCAD at their output:\n"
      "2: the output folder does not exist: /OUT\n3: the output folder does not exist: /OUT\n"
      "4: the output folder does not exist: /OUT\n5: the output folder does not exist: /OUT\n"
      "6: the output folder does not exist: /OUT\n... and 2 more\n\nWrite the script anyway?");
}

TEST_F(ScriptCheckTest, ManyOutputsInOneFolderAreFoundAsOneByOne) {
  // The files of a folder of outputs are looked at one by one, or the folder is read (at
  // once for a long script's first folder, else after its first files): each way finds
  // what a look at each file would (a link to nothing is no file there).
  const std::string out = P("out/");
  for (int i = 1; i <= 150; ++i) {
    const std::string name = "OUT" + std::to_string(i) + ".DWG";
    if (i % 3 == 0) test::WriteBytes(fs::path(P("out")) / name, "AC1015");
#ifndef _WIN32
    if (i == 100) fs::create_symlink(P("in/A.DWG"), fs::path(P("out")) / name);
    if (i == 101) fs::create_symlink(P("nothing"), fs::path(P("out")) / name);
#endif
  }
  // The lines saving outputs FIRST to LAST, after `before` lines that save elsewhere.
  const auto check = [&](int first, int last, int before) {
    std::string text;
    std::vector<std::string> expected;
    for (int b = 0; b < before; ++b)
      text += "_OPEN " + P("in/A.DWG") + " _SAVEAS _R13 " + P("in/NEW") + std::to_string(b) +
              ".DWG _QUIT _Y\r\n";
    for (int i = first; i <= last; ++i) {
#ifndef _WIN32
      const bool linked = i == 100;
#else
      const bool linked = false;  // links need a privilege there
#endif
      const bool answered = i % 2 == 0;
      text += "_OPEN " + P("in/A.DWG") + " _SAVEAS _R13 " + out + "OUT" + std::to_string(i) +
              ".DWG" + (answered ? " _Y" : "") + " _QUIT _Y\r\n";
      const bool exists = i % 3 == 0 || linked;
      const std::string line = std::to_string(before + i - first + 1);
      if (exists && !answered)
        expected.push_back(line +
                           ": the output exists already, and the line does not answer "
                           "AutoCAD's replace question");
      if (!exists && answered)
        expected.push_back(line +
                           ": the line answers _Y to a replace question that will not come, "
                           "and AutoCAD takes it for a command");
    }
    EXPECT_EQ(Problems(text + "_RESUME "), expected)
        << "lines " << first << " to " << last << " after " << before;
  };
  check(1, 150, 0);   // read at once
  check(95, 105, 0);  // looked at one by one
  check(1, 150, 1);   // a second folder: read after its first files
}

TEST_F(ScriptCheckTest, AProblemLineNamesItsPathShowingControlCharacters) {
  EXPECT_EQ(ProblemLine({3, "the drawing to open is missing", "/in/A\nB.DWG"}),
            "3: the drawing to open is missing: /in/A?B.DWG");
  EXPECT_EQ(ProblemLine({9, "the line has a double quote without its pair", {}}),
            "9: the line has a double quote without its pair");
}

}  // namespace
}  // namespace talven
