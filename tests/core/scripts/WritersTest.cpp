// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"
#include "DiskFull.h"
#include "RowName.h"
#include "core/config/Save14.h"
#include "core/scripts/ScriptWriter.h"
#include "core/scripts/Writers.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;
using Names = std::vector<std::string>;

class WriterTest : public test::CoreTest {
 protected:
  void SetUp() override {
    fs::create_directory(dir / "SCRIPTS");
    record = FirstRunRecord(dir.Home());
    record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
    record.inputFolder = "/DWG/";
    record.r14OutputFolder = "/R14/";
    record.r13OutputFolder = "/R13/";
    record.r12OutputFolder = "/R12/";
    record.a2kOutputFolder = "/A2K/";
    record.outputFolder = "/OUT14/";
    record.dxfOutputFolder = "/DXF/";
    StoreRecord(record);
  }
  std::string Script() const { return ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"); }
  std::string ScriptFile() const { return dir / "SCRIPTS/MYSCRIPT.SCR"; }

  ConfigRecord record;
};

// One row of a writer's line format: the settings it is given and the script it writes.
struct LineFormat {
  const char* name;
  std::string_view writer;  // the selection step whose writer runs
  void (*settings)(ConfigRecord&);
  Names drawings;
  std::string script;
};

void PrintTo(const LineFormat& row, std::ostream* out) { *out << row.name; }

class LineFormatTest : public WriterTest, public ::testing::WithParamInterface<LineFormat> {};

TEST_P(LineFormatTest, WritesItsLinesThenResumeAndReportsTheScript) {
  const LineFormat& row = GetParam();
  row.settings(record);
  StoreRecord(record);

  EXPECT_EQ(test::Write(row.writer, session, row.drawings), 1);
  EXPECT_EQ(Script(), row.script);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "Created [ " + ScriptFile() + " ] file");
  EXPECT_EQ(prompter.messages[0].caption, "Verification Information Message");
  EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Information);
}

void Differ(ConfigRecord& record) { record.foldersDiffer = 1; }
void Same(ConfigRecord& record) { record.foldersDiffer = 0; }
template <int year, int foldersDiffer = 1>
void NewRelease(ConfigRecord& record) {
  record.newReleaseFormat = year;
  record.newReleaseOutputFolder = "/NEW/";
  record.foldersDiffer = foldersDiffer;
}
template <int type, int includeName, int output>
void Purge(ConfigRecord& record) {
  record.purgeMode = 0;
  record.purgeType = type;
  record.includeEntityName = includeName;
  record.entityName = "BORDER";
  record.outputRelease = output;
}
template <int format, int zoom>
void CopyPaste(ConfigRecord& record) {
  record.copyPasteOutputType = format;
  record.zoomMode = zoom;
}

const LineFormat kLineFormats[] = {
    {"Release13",
     "r13",
     Differ,
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVEAS _R13 /R13/PLAN_1.DWG _QUIT _Y\r\n_RESUME "},
    {"Release13SameFolders",
     "r13",
     Same,
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVEAS _R13 /R13/PLAN_1.DWG _Y _QUIT _Y\r\n_RESUME "},
    {"Release12",
     "r12",
     Differ,
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVEAS _R12 /R12/PLAN_1.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2000",
     "newrelease",
     NewRelease<2000>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVEAS 2000 /NEW/A.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2004",
     "newrelease",
     NewRelease<2004>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVEAS 2004 /NEW/A.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2007",
     "newrelease",
     NewRelease<2007>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVEAS 2007 /NEW/A.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2010",
     "newrelease",
     NewRelease<2010>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVEAS 2010 /NEW/A.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2013",
     "newrelease",
     NewRelease<2013>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVEAS 2013 /NEW/A.DWG _QUIT _Y\r\n_RESUME "},
    {"NewRelease2018QuotedAndSameFolders",
     "newrelease",
     NewRelease<2018, 0>,
     {"MY PLAN.DWG"},
     "_OPEN \"/DWG/MY PLAN.DWG\" _SAVEAS 2018 \"/NEW/MY PLAN.DWG\" _Y _QUIT _Y\r\n_RESUME "},
    {"Release12SameFoldersWhateverTheSaveVerb",
     "r12",
     [](ConfigRecord& record) {
       record.foldersDiffer = 0;
       record.r14SaveVerb = 1;
     },
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVEAS _R12 /R12/PLAN_1.DWG _Y _QUIT _Y\r\n_RESUME "},
    {"Release14Save",
     "r14",
     Differ,
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVE /R14/PLAN_1.DWG _QUIT _Y\r\n_RESUME "},
    {"Release14SaveAs",
     "r14",
     [](ConfigRecord& record) { record.r14SaveVerb = 1; },
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVEAS _R14 /R14/PLAN_1.DWG _QUIT _Y\r\n_RESUME "},
    {"Release14SaveOnlyForOne",
     "r14",
     [](ConfigRecord& record) {
       record.foldersDiffer = 0;
       record.r14SaveVerb = 2;
     },
     {"PLAN_1.DWG"},
     "_OPEN /DWG/PLAN_1.DWG _SAVE /R14/PLAN_1.DWG _Y _QUIT _Y\r\n_RESUME "},
    {"A2000", "a2000", Differ, {"A.DWG"}, "_OPEN /DWG/A.DWG _SAVE /A2K/A.DWG _QUIT _Y\r\n_RESUME "},
    {"A2000SameFoldersWhateverTheSaveVerb",
     "a2000",
     [](ConfigRecord& record) {
       record.foldersDiffer = 0;
       record.r14SaveVerb = 1;
     },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG _SAVE /A2K/A.DWG _Y _QUIT _Y\r\n_RESUME "},
    {"A2000LongNamesWithBlanksQuoted",
     "a2000",
     Differ,
     {"MY PLAN.DWG"},
     "_OPEN \"/DWG/MY PLAN.DWG\" _SAVE \"/A2K/MY PLAN.DWG\" _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel14ZoomAll",
     "copypaste",
     CopyPaste<0, 0>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVE "
     "/OUT14/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel14ZoomExtents",
     "copypaste",
     CopyPaste<0, 1>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVE "
     "/OUT14/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel14ZoomNone",
     "copypaste",
     CopyPaste<0, 2>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVE /OUT14/PLAN.DWG "
     "_QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel13ZoomAll",
     "copypaste",
     CopyPaste<1, 0>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVEAS _R13 "
     "/R13/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel13ZoomExtents",
     "copypaste",
     CopyPaste<1, 1>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVEAS _R13 "
     "/R13/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel13ZoomNone",
     "copypaste",
     CopyPaste<1, 2>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVEAS _R13 "
     "/R13/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel12ZoomAll",
     "copypaste",
     CopyPaste<2, 0>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVEAS _R12 "
     "/R12/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel12ZoomExtents",
     "copypaste",
     CopyPaste<2, 1>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVEAS _R12 "
     "/R12/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel12ZoomNone",
     "copypaste",
     CopyPaste<2, 2>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVEAS _R12 "
     "/R12/PLAN.DWG _QUIT _Y\r\n_RESUME "},
    {"CopyPasteDxfZoomAll",
     "copypaste",
     CopyPaste<3, 0>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _DXFOUT "
     "/DXF/PLAN.dxf 16 _QUIT _Y\r\n_RESUME "},
    {"CopyPasteDxfZoomExtents",
     "copypaste",
     CopyPaste<3, 1>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _DXFOUT "
     "/DXF/PLAN.dxf 16 _QUIT _Y\r\n_RESUME "},
    {"CopyPasteDxfZoomNone",
     "copypaste",
     CopyPaste<3, 2>,
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _DXFOUT /DXF/PLAN.dxf 16 "
     "_QUIT _Y\r\n_RESUME "},
    {"CopyPasteRel14SameFolders",
     "copypaste",
     [](ConfigRecord& record) {
       CopyPaste<0, 2>(record);
       record.foldersDiffer = 0;
     },
     {"PLAN.DWG"},
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVE /OUT14/PLAN.DWG "
     "_Y _QUIT _Y\r\n_RESUME "},
    {"CopyPasteDxfNamesNeverAnswerTheReplace",
     "copypaste",
     [](ConfigRecord& record) {
       CopyPaste<3, 2>(record);
       record.foldersDiffer = 0;
       record.dxfOutputFolder = "/w/My DXF/";
     },
     {"A.B.DWG", "NODOT", "PLAN.DWG"},
     "_OPEN /DWG/A.B.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _DXFOUT "
     "\"/w/My DXF/A.B.dxf\" 16 _QUIT _Y\r\n"
     "_OPEN /DWG/NODOT _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _DXFOUT "
     "\"/w/My DXF/NODOT.dxf\" 16 _QUIT _Y\r\n"
     "_OPEN /DWG/PLAN.DWG _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _DXFOUT "
     "\"/w/My DXF/PLAN.dxf\" 16 _QUIT _Y\r\n_RESUME "},
    {"TwoLineDefaultCommandsTwoDrawings",
     "twoline",
     [](ConfigRecord& record) { record.foldersDiffer = 0; },
     {"A.DWG", "B.DWG"},
     "_OPEN /DWG/A.DWG projectname project1\r\n_SAVE /DWG/A.DWG _Y\r\n"
     "_OPEN /DWG/B.DWG projectname project1\r\n_SAVE /DWG/B.DWG _Y\r\n_RESUME "},
    {"TwoLineEmptyCommands",
     "twoline",
     [](ConfigRecord& record) { record.twoLineCommands.clear(); },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG\r\n_SAVE /DWG/A.DWG _Y\r\n_RESUME "},
    {"TwoLineCommandsWithoutABlankAreNotGluedToThePath",
     "twoline",
     [](ConfigRecord& record) { record.twoLineCommands = "zoom e"; },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG zoom e\r\n_SAVE /DWG/A.DWG _Y\r\n_RESUME "},
    {"TwoLineFolderWithBlanks",
     "twoline",
     [](ConfigRecord& record) {
       record.inputFolder = "/My DWG/";
       record.twoLineCommands = "  _ZOOM _E";
     },
     {"A.DWG"},
     "_OPEN \"/My DWG/A.DWG\"  _ZOOM _E\r\n_SAVE \"/My DWG/A.DWG\" _Y\r\n_RESUME "},
    {"PurgeAllWithoutName",
     "purge",
     Purge<0, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _All  _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeAllWithName",
     "purge",
     Purge<0, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _ALL BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeBlocksWithoutName",
     "purge",
     Purge<1, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Blocks  _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeBlocksWithName",
     "purge",
     Purge<1, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Blocks BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeDimstylesWithoutName",
     "purge",
     Purge<2, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Dimstyles  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeDimstylesWithName",
     "purge",
     Purge<2, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Dimstyles BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeLayersWithoutName",
     "purge",
     Purge<3, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Layers  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeLayersWithName",
     "purge",
     Purge<3, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Layers BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeLtypesWithoutName",
     "purge",
     Purge<4, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Ltypes  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeLtypesWithName",
     "purge",
     Purge<4, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Ltypes BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeShapesWithoutName",
     "purge",
     Purge<5, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Shapes  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeShapesWithName",
     "purge",
     Purge<5, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Shapes BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeStylesWithoutName",
     "purge",
     Purge<6, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Styles  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeStylesWithName",
     "purge",
     Purge<6, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Styles BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeMlinestylesWithoutName",
     "purge",
     Purge<7, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Mlinestyles  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeMlinestylesWithName",
     "purge",
     Purge<7, 1, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Mlinestyles BORDER _n _resume _SAVEAS _R13 /OUT14/A.DWG _QUIT "
     "_Y\r\n_RESUME "},
    {"PurgeSaveRel14",
     "purge",
     Purge<3, 0, 0>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Layers  _n _SAVE /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeSaveRel13",
     "purge",
     Purge<3, 0, 1>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Layers  _n _SAVEAS _R13 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeSaveRel12",
     "purge",
     Purge<3, 0, 2>,
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Layers  _n _SAVEAS _R12 /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeManualWritesNeitherTypeNorSave",
     "purge",
     [](ConfigRecord& record) {
       Purge<9, 1, 7>(record);
       record.purgeMode = 1;
     },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeRepeatedPassesOverTheSelection",
     "purge",
     [](ConfigRecord& record) {
       Purge<0, 0, 0>(record);
       record.purgeRepeat = 3;
     },
     {"A.DWG", "B.DWG"},
     "_OPEN /DWG/A.DWG purge _All  _n _resume _SAVE /OUT14/A.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/B.DWG purge _All  _n _resume _SAVE /OUT14/B.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/A.DWG purge _All  _n _resume _SAVE /OUT14/A.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/B.DWG purge _All  _n _resume _SAVE /OUT14/B.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/A.DWG purge _All  _n _resume _SAVE /OUT14/A.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/B.DWG purge _All  _n _resume _SAVE /OUT14/B.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeAnEmptyNameIncludedDiffersOnlyInTheCaseOfAll",
     "purge",
     [](ConfigRecord& record) {
       Purge<0, 1, 0>(record);
       record.entityName.clear();
     },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _ALL  _n _resume _SAVE /OUT14/A.DWG _QUIT _Y\r\n_RESUME "},
    {"PurgeSameFoldersAnswerTheReplace",
     "purge",
     [](ConfigRecord& record) {
       Purge<2, 0, 2>(record);
       record.outputFolder = "/DWG/";
       record.foldersDiffer = 0;
     },
     {"A.DWG"},
     "_OPEN /DWG/A.DWG purge _Dimstyles  _n _SAVEAS _R12 /DWG/A.DWG _Y _QUIT _Y\r\n_RESUME "},
    {"Release13TwoDrawingsInTheirOrder",
     "r13",
     Differ,
     {"B.DWG", "A.DWG"},
     "_OPEN /DWG/B.DWG _SAVEAS _R13 /R13/B.DWG _QUIT _Y\r\n"
     "_OPEN /DWG/A.DWG _SAVEAS _R13 /R13/A.DWG _QUIT _Y\r\n_RESUME "},
};

INSTANTIATE_TEST_SUITE_P(Writers, LineFormatTest, ::testing::ValuesIn(kLineFormats),
                         test::RowName<LineFormat>);

TEST_F(WriterTest, FoldersGetOneSeparatorAndPathsWithBlanksAreQuoted) {
  record.inputFolder = "/home/u/My Drawings";
  record.r13OutputFolder = "/R13";
  StoreRecord(record);
  ASSERT_EQ(test::Write("r13", session, Names{"A.DWG", "MY PLAN.DWG"}), 1);
  const std::string& s = test::kSep;
  EXPECT_EQ(Script(), "_OPEN \"/home/u/My Drawings" + s + "A.DWG\" _SAVEAS _R13 /R13" + s +
                          "A.DWG _QUIT _Y\r\n_OPEN \"/home/u/My Drawings" + s +
                          "MY PLAN.DWG\" _SAVEAS _R13 \"/R13" + s +
                          "MY PLAN.DWG\" _QUIT _Y\r\n_RESUME ");
}

// More lines than one piece holds: the pieces join to the whole script.
TEST_F(WriterTest, EverySelectedDrawingIsWrittenInTheGivenOrder) {
  Names names;
  std::string expected;
  for (int i = 0; i < 30001; ++i) {
    names.push_back("D" + std::to_string((i * 7919) % 30011) + ".DWG");
    expected +=
        "_OPEN /DWG/" + names.back() + " _SAVEAS _R12 /R12/" + names.back() + " _QUIT _Y\r\n";
  }
  ASSERT_GT(expected.size(), ScriptText::kPiece);
  ASSERT_EQ(test::Write("r12", session, names), 1);
  EXPECT_EQ(Script(), expected + "_RESUME ");
}

TEST_F(WriterTest, NothingSelectedIsReportedAfterTheNameStepAndWritesNothing) {
  WriteBytes(ScriptFile(), "existing");
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  EXPECT_EQ(test::Write("r13", session, Names{}), 0);
  EXPECT_EQ(prompter.saveRequests.size(), 1u);
  EXPECT_EQ(prompter.Texts(), Names{"No Files Selected!"});
  EXPECT_EQ(Script(), "existing");
}

TEST_F(WriterTest, AnExistingScriptIsReplacedOnceTheNameStepLetsTheWriterGoOn) {
  WriteBytes(ScriptFile(), "existing");
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  ASSERT_EQ(test::Write("r14", session, Names{"A.DWG"}), 1);
  EXPECT_EQ(Script(), "_OPEN /DWG/A.DWG _SAVE /R14/A.DWG _QUIT _Y\r\n_RESUME ");

  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Cancel, {}});
  EXPECT_EQ(test::Write("r14", session, Names{"B.DWG"}), 0);
  EXPECT_EQ(Script(), "_OPEN /DWG/A.DWG _SAVE /R14/A.DWG _QUIT _Y\r\n_RESUME ");
}

TEST_F(WriterTest, TheScriptGoesWhereTheNameStepPointsIt) {
  WriteBytes(ScriptFile(), "existing");
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/NEW.scr"});
  ASSERT_EQ(test::Write("r13", session, Names{"A.DWG"}), 1);
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/NEW.SCR"),
            "_OPEN /DWG/A.DWG _SAVEAS _R13 /R13/A.DWG _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(Script(), "existing");
}

TEST_F(WriterTest, AMissingScriptFolderIsReportedAndNotCreated) {
  record.scriptPath = dir / "NOFOLDER/MYSCRIPT";
  StoreRecord(record);
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  // The Part's words, then the file and the system's reason.
  EXPECT_TRUE(prompter.messages[0].text.starts_with(
      "Cannot create script file. Please correct error in path and or filename (" +
      (dir / "NOFOLDER/MYSCRIPT.SCR") + ": "))
      << prompter.messages[0].text;
  EXPECT_FALSE(fs::exists(dir / "NOFOLDER"));
}

TEST_F(WriterTest, AFolderOrNameThatWouldBreakTheLineIsRefused) {
  record.r13OutputFolder = "/R13\n_ERASE _ALL";
  StoreRecord(record);
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  EXPECT_EQ(prompter.Texts(),
            Names{"The folder /R13?_ERASE _ALL cannot be named in a script: it holds a line "
                  "break, another control character or a double quote. Choose another folder."});

  record.r13OutputFolder = "/R13";
  StoreRecord(record);
  prompter.messages.clear();
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG", "B\".DWG"}), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.starts_with("The drawing B\".DWG cannot be named"));
  EXPECT_FALSE(fs::exists(ScriptFile()));
}

TEST_F(WriterTest, TwoDrawingsSavedToOneFileAreRefusedByTheFirstPairInListOrder) {
  // Names that differ only in letter case are one file where AutoCAD runs.
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG", "B.DWG", "b.dwg", "a.dwg"}), 0);
  EXPECT_EQ(prompter.Texts(),
            Names{"The drawings B.DWG and b.dwg would both be saved as /R13/b.dwg, since AutoCAD "
                  "on Windows does not tell letter case apart in file names. Rename one of them "
                  "or leave it out. No script was written."});
  EXPECT_FALSE(fs::exists(ScriptFile()));

  // A large selection, whose outputs are compared by sorted fingerprints.
  NameList many;
  for (int i = 0; i < 6000; ++i) many.push_back("D" + std::to_string(i) + ".DWG");
  EXPECT_FALSE(ScriptRefusal(record, many, Release13Format()));
  many.push_back("d4711.dwg");
  many.push_back("d17.DWG");
  const auto refusal = ScriptRefusal(record, many, Release13Format());
  ASSERT_TRUE(refusal);
  EXPECT_TRUE(
      refusal->starts_with("The drawings D4711.DWG and d4711.dwg would both be saved as "
                           "/R13/d4711.dwg"))
      << *refusal;

  // The same in the list's order, where names alike stand together: the first pair of
  // three alike, and no pair among names that only sort alike in part.
  SortNames(many);
  const auto listed = ScriptRefusal(record, many, Release13Format());
  ASSERT_TRUE(listed);
  EXPECT_TRUE(
      listed->starts_with("The drawings D17.DWG and d17.DWG would both be saved as "
                          "/R13/d17.DWG"))
      << *listed;
  EXPECT_FALSE(ScriptRefusal(record, NameList{"A.DWG", "A.DWG1", "A_.DWG", "a1.DWG", "B.DWG"},
                             Release13Format()));
  many.EraseIf([](std::string_view name) { return name.front() == 'd'; });
  EXPECT_FALSE(ScriptRefusal(record, many, Release13Format()));
  // Out of that order at the end: the pair is found all the same.
  many.push_back("d17.dwg");
  const auto late = ScriptRefusal(record, many, Release13Format());
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->starts_with("The drawings D17.DWG and d17.dwg would both")) << *late;

  // DXF outputs drop the extension, and the lines of two-line scripts save in place.
  record.copyPasteOutputType = 3;
  const auto dxf = ScriptRefusal(record, NameList{"A.DWG", "a.Dwg"}, CopyPasteFormat());
  ASSERT_TRUE(dxf);
  EXPECT_TRUE(dxf->starts_with("The drawings A.DWG and a.Dwg would both be saved as /DXF/a.dxf"))
      << *dxf;
  EXPECT_FALSE(ScriptRefusal(record, NameList{"A.DWG", "a.dwg"}, TwoLineFormat()));
}

// A stored setting a writer cannot write: refused with its message, and no script.
struct Refusal {
  const char* name;
  std::string_view writer;  // the selection step whose writer runs
  void (*settings)(ConfigRecord&);
  const char* message;
};

void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class WriterRefusalTest : public WriterTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WriterRefusalTest, StoredSettingsThatWouldLeaveLinesWithoutTheirEndAreRefused) {
  const Refusal& row = GetParam();
  row.settings(record);
  StoreRecord(record);
  EXPECT_EQ(test::Write(row.writer, session, Names{"A.DWG"}), 0);
  EXPECT_EQ(prompter.Texts(), Names{row.message});
  EXPECT_FALSE(fs::exists(ScriptFile()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, WriterRefusalTest,
    ::testing::Values(
        Refusal{"TwoLineCommandsWithALineBreak", "twoline",
                [](ConfigRecord& stored) { stored.twoLineCommands = " zoom e\r\n_ERASE _ALL"; },
                "The two-line commands hold a line break or another control character, which would "
                "break the script's lines. No script was written."},
        Refusal{"NewReleaseWithoutAFormat", "newrelease", NewRelease<0>,
                "The format kept for the newer release is none of 2000, 2004, 2007, 2010, 2013, "
                "2018: choose one in its dialog. No script was written."},
        Refusal{"PurgeTypeOutOfRange", "purge", Purge<8, 0, 0>,
                "The automatic purge type kept is none of All, Blocks, Dimstyles, Layers, Ltypes, "
                "Shapes, "
                "Styles or Mlinestyles: choose one in the purge dialog. No script was written."},
        Refusal{"PurgeOutputOutOfRange", "purge", Purge<0, 0, 3>,
                "The output file type kept for purge is none of Rel 14, Rel 13 or Rel 12: choose "
                "one in the "
                "purge dialog. No script was written."},
        Refusal{"EntityNameWithALineBreak", "purge",
                [](ConfigRecord& stored) {
                  Purge<1, 1, 0>(stored);
                  stored.entityName = "A\nB";
                },
                "The entity name holds a line break or another control character, which would "
                "break the "
                "script's lines. No script was written."},
        Refusal{
            "CopyPasteFormatAboveTheRange", "copypaste", CopyPaste<4, 0>,
            "The output file format kept for copy/paste is none of Rel 14, Rel 13, Rel 12 or DXF: "
            "choose "
            "one in the copy/paste dialog. No script was written."},
        Refusal{
            "CopyPasteFormatBelowTheRange", "copypaste", CopyPaste<-1, 0>,
            "The output file format kept for copy/paste is none of Rel 14, Rel 13, Rel 12 or DXF: "
            "choose "
            "one in the copy/paste dialog. No script was written."},
        Refusal{"CopyPasteZoomOutOfRange", "copypaste", CopyPaste<0, 3>,
                "The zoom kept for copy/paste is none of All, Extents or None: choose one in the "
                "copy/paste "
                "dialog. No script was written."},
        // No pass writes a script that does nothing; a huge count fills the disk.
        Refusal{"NoPurgePass", "purge", [](ConfigRecord& stored) { stored.purgeRepeat = 0; },
                "The number of purge passes kept, 0, is not between 1 and 99: set Repeat purge in "
                "the purge "
                "dialog. No script was written."},
        Refusal{
            "ANegativeNumberOfPasses", "purge",
            [](ConfigRecord& stored) { stored.purgeRepeat = -5; },
            "The number of purge passes kept, -5, is not between 1 and 99: set Repeat purge in the "
            "purge "
            "dialog. No script was written."},
        Refusal{"AHugeNumberOfPasses", "purge",
                [](ConfigRecord& stored) { stored.purgeRepeat = 2147483647; },
                "The number of purge passes kept, 2147483647, is not between 1 and 99: set Repeat "
                "purge in "
                "the purge "
                "dialog. No script was written."}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST_F(WriterTest, AScriptPathWithoutANameWritesNoHiddenScript) {
  record.scriptPath = dir / "SCRIPTS/";
  StoreRecord(record);
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  EXPECT_EQ(prompter.Texts(), Names{"The script path " + (dir / "SCRIPTS/") +
                                    " names no script file: give the script a name."});
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/.SCR"));

  // Nor when the save dialog is given an empty name.
  record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
  StoreRecord(record);
  WriteBytes(ScriptFile(), "existing");
  prompter.messages.clear();
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/.scr"});
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.ends_with("names no script file: give the script a name."));
  EXPECT_EQ(LoadRecord().scriptPath, dir / "SCRIPTS/MYSCRIPT");
}

TEST_F(WriterTest, TheReplaceQuestionIsAboutTheFileThatWillBeWritten) {
  WriteBytes(ScriptFile(), "existing");
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Cancel, {}});
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  ASSERT_EQ(prompter.saveRequests.size(), 1u);
  ASSERT_TRUE(prompter.saveRequests[0].finalPath);
  EXPECT_EQ(prompter.saveRequests[0].finalPath(dir / "SCRIPTS/MYSCRIPT.scr"), ScriptFile());
  EXPECT_EQ(prompter.saveRequests[0].finalPath("/x/PLAN.TXT"), "/x/PLAN.SCR");
}

TEST_F(WriterTest, AnUnreadableRecordStopsTheWriterWithItsMessage) {
  fs::remove(ConfigPath());
  EXPECT_EQ(test::Write("r13", session, Names{"A.DWG"}), 0);
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_TRUE(test::ToldWithPath(
      prompter.Texts()[0], "TALVEN.CFG !opened.  Check COverWrite:: GetFileName", ConfigPath()))
      << prompter.Texts()[0];
  EXPECT_FALSE(fs::exists(ScriptFile()));
}

TEST_F(WriterTest, AWriteThatFailsPartWayKeepsThePreviousScriptAndReportsNoSuccess) {
  WriteBytes(ScriptFile(), "previous");
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  Names names;
  for (int i = 0; i < 40000; ++i)
    names.push_back("LONG_DRAWING_NAME_" + std::to_string(i) + ".DWG");
  int result = -1;
  {
    // Room for the record and the first piece of the script, not the second.
    test::DiskFull full(kRecordSize + ScriptText::kPiece + 100);
    result = test::Write("r13", session, names);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Script(), "previous");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "The script file " + ScriptFile() +
                                           " could not be written (" + test::DiskFullReason() +
                                           "). No script was created; an earlier file "
                                           "of that name is kept.");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "SCRIPTS"), {}), 1);
}

}  // namespace
}  // namespace talven
