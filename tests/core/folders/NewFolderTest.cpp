// SPDX-License-Identifier: MIT
#include "core/folders/NewFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CoreTest.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

class NewFolderTest : public test::CoreTest {};

// Blanks and tabs around the name are dropped before the folder is made, so the first two calls
// lead to the same path. The second finds the folder already there and still returns its path, and
// the empty message list at the end covers that call too.
TEST_F(NewFolderTest, TheNameIsTrimmedAndAnExistingFolderIsTakenSilently) {
  const std::string parent = dir.Path().string();
  EXPECT_EQ(CreateNewFolder(session, parent, "  Site plans \t"), dir / "Site plans");
  EXPECT_TRUE(fs::is_directory(dir / "Site plans"));
  EXPECT_EQ(CreateNewFolder(session, parent, "Site plans"), dir / "Site plans");
  EXPECT_EQ(CreateNewFolder(session, dir.Home(), "Other"), dir / "Other");  // one separator
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(NewFolderTest, AFolderThatCannotBeMadeIsReported) {
  test::WriteBytes(dir / "taken", "a file");
  // A name of nothing but blanks trims to the empty one, and both are reported with the parent
  // folder, ending in its separator as Home gives it. In the last case the folder above does not
  // exist, so one call does not make two levels.
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {{"", dir.Home()}, {"   ", dir.Home()}, {"taken", dir / "taken"},
               {"missing" + test::kSep + "deeper", dir / "missing/deeper"}};
  for (const auto& c : cases) {
    // Messages pile up in the prompter; without this the count of one would fail from the second
    // case on.
    prompter.messages.clear();
    EXPECT_EQ(CreateNewFolder(session, dir.Path().string(), c.name), std::nullopt) << c.name;
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Can't create directory <" + c.shown + ">.\nReason");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "taken"));
}

// A missing path and a path that is now a file get different texts, and the call for the real
// folder adds none.
TEST_F(NewFolderTest, TheCurrentFolderMustStillBeAFolder) {
  EXPECT_TRUE(CheckCurrentFolder(session, dir.Path().string()));
  EXPECT_FALSE(CheckCurrentFolder(session, dir / "gone"));
  test::WriteBytes(dir / "file", "");
  EXPECT_FALSE(CheckCurrentFolder(session, dir / "file"));
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                "Folder <" + (dir / "gone") +
                    ">, although is still visible in the control, doesn't exist any more.\n"
                    "Please select another folder.",
                "Path <" + (dir / "file") +
                    ">, although is still visible in the control, doesn't represent a folder any "
                    "more.\nPlease select another folder."}));
}

}  // namespace
}  // namespace talven
