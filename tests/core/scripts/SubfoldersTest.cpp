// SPDX-License-Identifier: MIT
// Drawings in the subfolders of the input folder: listed folder by folder by their paths
// under it, renamed as at the top, and written with their outputs under the same paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CoreTest.h"
#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#ifndef _WIN32
#include <unistd.h>
#endif

namespace talven {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::ReadBytes;
using test::Touch;

class SubfoldersTest : public test::CoreTest {
 protected:
  void SetUp() override {
    for (const char* file : {"in/A.DWG", "in/Level 1/PLAN.DWG", "in/Level 1/Deep/X Y.DWG",
                             "in/B sub/C.DWG", "in/Level 1/notes.txt"}) {
      fs::create_directories(fs::path(dir / file).parent_path());
      Touch(dir / file);
    }
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "SCRIPTS");
  }
  std::string In() const { return dir / "in"; }
  // A relative name as the listing gives it, with the system's separator.
  static std::string Rel(std::string path) {
    for (char& c : path)
      if (c == '/') c = test::kSep[0];
    return path;
  }
};

TEST_F(SubfoldersTest, OneFolderOnlyUnlessSubfoldersAreAskedFor) {
  EXPECT_EQ(FillDrawingList(In(), 1, RenamingPass::Never).names, Names{"A.DWG"});
  EXPECT_EQ(FillDrawingList(In(), 1, RenamingPass::Never, /*includeSubfolders=*/false).names,
            Names{"A.DWG"});
}

TEST_F(SubfoldersTest, TheTreeIsListedFolderByFolderAndRenamedAsTheTopIs) {
  const DrawingList list = FillDrawingList(In(), 1, RenamingPass::WhenLongFilenames, true);
  // The top's drawings, then each subfolder in sorted order, its drawings before the
  // folders in it.
  EXPECT_EQ(list.names, (Names{"A.DWG", Rel("B sub/C.DWG"), Rel("Level 1/PLAN.DWG"),
                               Rel("Level 1/Deep/X_Y.DWG")}));
  EXPECT_TRUE(fs::exists(dir / "in/Level 1/Deep/X_Y.DWG"));  // the drawing renamed
  EXPECT_TRUE(fs::exists(dir / "in/Level 1"));               // its folder not
  EXPECT_EQ(list.renamed, (std::vector<std::pair<std::string, std::string>>{
                              {Rel("Level 1/Deep/X Y.DWG"), Rel("Level 1/Deep/X_Y.DWG")}}));
  EXPECT_EQ(LeftOutNote(list), "");
}

#ifndef _WIN32  // links, unreadable folders and names Windows cannot hold
TEST_F(SubfoldersTest, NoLinkIsFollowedAndFoldersThatCannotBeListedAreTold) {
  fs::create_directory_symlink(dir / "in/Level 1", dir / "in/loop");
  fs::create_directory_symlink("/", dir / "in/root");
  fs::create_directory_symlink(dir / "in", dir / "in/Level 1/up");
  fs::create_directory(dir / "in/bad\nname");
  Touch(dir / "in/bad\nname/D.DWG");
  const DrawingList list = FillDrawingList(In(), 1, RenamingPass::Never, true);
  EXPECT_EQ(list.names.size(), 4u);
  EXPECT_TRUE(list.unreadableFolders.empty());
  EXPECT_EQ(list.unsafeFolders, Names{"bad\nname/"});
  EXPECT_EQ(list.linkedFolders, (Names{"loop/", "root/", "Level 1/up/"}));
  EXPECT_EQ(LeftOutNote(list),
            "1 subfolder(s) not listed: their names cannot stand in a script line. 3 link(s) to "
            "folders not followed.");
  Names told;
  for (const LeftOut& item : LeftOutItems(list))
    told.push_back(item.path + ": " + std::string(item.why));
  EXPECT_EQ(told, (Names{"bad\nname/: a subfolder whose name cannot stand in a script line",
                         "loop/: a link to a folder, not followed",
                         "root/: a link to a folder, not followed",
                         "Level 1/up/: a link to a folder, not followed"}));
  EXPECT_FALSE(UnreadableFoldersQuestion(list));

  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::permissions(dir / "in/B sub", fs::perms::none);
  const DrawingList closed = FillDrawingList(In(), 1, RenamingPass::Never, true);
  fs::permissions(dir / "in/B sub", fs::perms::owner_all);
  EXPECT_EQ(closed.names.size(), 3u);
  EXPECT_EQ(closed.unreadableFolders, Names{"B sub/"});
  const auto question = UnreadableFoldersQuestion(closed);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text,
            "1 subfolder(s) cannot be read: write the script without their drawings?\nB sub/");
}

TEST_F(SubfoldersTest, AVeryDeepTreeIsWalkedToItsEnd) {
  fs::path deep = dir / "in";
  for (int level = 0; level < 1000; ++level) deep /= "d";  // within PATH_MAX
  fs::create_directories(deep);
  Touch(deep / "LAST.DWG");
  const DrawingList list = FillDrawingList(In(), 1, RenamingPass::Never, true);
  const std::string last = (deep / "LAST.DWG").string().substr(In().size() + 1);
  EXPECT_NE(std::find(list.names.begin(), list.names.end(), last), list.names.end());
  EXPECT_TRUE(list.unreadableFolders.empty());
}
#endif

TEST_F(SubfoldersTest, OutputsKeepTheirPathsAndTheMissingOutputFoldersAreMade) {
  ConfigRecord record = FirstRunRecord(dir.Home());
  record.inputFolder = In();
  record.r13OutputFolder = dir / "out";
  record.includeSubfolders = 1;
  record.foldersDiffer = 1;
  record.scriptPath = dir / "SCRIPTS/TREE";
  StoreRecord(record);
  const Names names{"A.DWG", Rel("B sub/C.DWG"), Rel("Level 1/PLAN.DWG"),
                    Rel("Level 1/Deep/X_Y.DWG")};
  ASSERT_EQ(test::Write("r13", session, names), 1);

  const std::string in = In() + test::kSep, out = dir / "out" + test::kSep;
  const auto word = [](const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
  };
  std::string expected;
  for (const std::string& name : names)
    expected += "_OPEN " + word(in + name) + " _SAVEAS _R13 " + word(out + name) + " _QUIT _Y\r\n";
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/TREE.SCR"), expected + "_RESUME ");
  EXPECT_TRUE(fs::is_directory(dir / "out/B sub"));
  EXPECT_TRUE(fs::is_directory(dir / "out/Level 1/Deep"));
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text,
            "Created [ " + (dir / "SCRIPTS/TREE.SCR") +
                " ] file\n3 output folder(s) made for the drawings of subfolders.");
}

TEST_F(SubfoldersTest, TheSameInputAndOutputFolderAnswersTheReplaceQuestionOnEveryLine) {
  ConfigRecord record = FirstRunRecord(dir.Home());
  record.inputFolder = record.r12OutputFolder = In();
  record.foldersDiffer = 0;
  record.scriptPath = dir / "SCRIPTS/TREE";
  StoreRecord(record);
  ASSERT_EQ(test::Write("r12", session, Names{Rel("B sub/C.DWG")}), 1);
  const std::string drawing = "\"" + In() + test::kSep + Rel("B sub/C.DWG") + "\"";
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/TREE.SCR"),
            "_OPEN " + drawing + " _SAVEAS _R12 " + drawing + " _Y _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(prompter.messages.back().text, "Created [ " + (dir / "SCRIPTS/TREE.SCR") + " ] file");
}

TEST_F(SubfoldersTest, OutputFoldersInTheTreeAreNotListedButTheInputFolderItselfIs) {
  // One output inside the tree, one outside, one spelt another way, and the input itself.
  const std::vector<std::string> outputs{dir / "in/Level 1/Deep", dir / "out",
                                         dir / "in/B sub/../B sub", In()};
  const DrawingList list = FillDrawingList(In(), 1, RenamingPass::Never, true, outputs);
  EXPECT_EQ(list.names, (Names{"A.DWG", Rel("Level 1/PLAN.DWG")}));
  EXPECT_EQ(list.outputFolders, (Names{Rel("B sub/"), Rel("Level 1/Deep/")}));
  EXPECT_NE(LeftOutNote(list).find("2 output folder(s) in the tree not listed"), std::string::npos);
  // Without subfolders the input folder's own drawings are listed as always.
  EXPECT_EQ(FillDrawingList(In(), 1, RenamingPass::Never, false, outputs).names, Names{"A.DWG"});
}

TEST(MatchesPattern, StarsAndQuestionMarksInEitherLetterCase) {
  EXPECT_TRUE(MatchesPattern("Level 1/PLAN.DWG", "level*"));
  EXPECT_TRUE(MatchesPattern("Level 1/PLAN.DWG", "*plan.dwg"));
  EXPECT_TRUE(MatchesPattern("A101.DWG", "A1?1.*"));
  EXPECT_TRUE(MatchesPattern("A.DWG", "*"));
  EXPECT_FALSE(MatchesPattern("AB.DWG", "*B*B*G"));
  EXPECT_TRUE(MatchesPattern("ABBA.DWG", "*B*A.DWG"));
  EXPECT_FALSE(MatchesPattern("A.DWG", "B*"));
  EXPECT_FALSE(MatchesPattern("A.DWG", "A.DW"));
  EXPECT_FALSE(MatchesPattern("A.DWG", ""));
  EXPECT_TRUE(MatchesPattern("", "*"));
}

}  // namespace
}  // namespace talven
