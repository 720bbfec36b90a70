// SPDX-License-Identifier: MIT
#include "core/folders/PathCompact.h"

#include <gtest/gtest.h>

#include "core/folders/PathCompare.h"
#include "core/folders/SameFolderWarning.h"

namespace talven {
namespace {

struct CompactCase {
  std::string input;
  std::size_t width;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompactCase. Without it a failing parameter is printed as raw bytes.
void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.input << " at " << c.width; }

class CompactTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactTest, GivesTheDisplayForm) {
  const CompactCase& c = GetParam();
  EXPECT_EQ(CPathCompact::Compacted(c.input, c.width), c.expected)
      << c.input << " at width " << c.width;
}

// A path that fits is left alone: the one ending in "Harbour bridge survey plans" is exactly 40
// characters and stays whole, while one letter more brings in the marker. The drive and first
// folder, or the server and share, are kept in front, then as many trailing folders as there is
// room for. The marker form may run slightly past the width: the one ending in Drawings\Converted
// has 41 characters at width 40. When even the last name does not fit behind the marker, the name
// stands alone.
INSTANTIATE_TEST_SUITE_P(
    DriveAndNetworkPaths, CompactTest,
    ::testing::Values(
        CompactCase{R"(D:\DWG\X)", 40, R"(D:\DWG\X)"},
        CompactCase{R"(C:\Program Files\AutoCAD R14\Drawings\Converted)", 40,
                    R"(C:\Program Files\. . .\Drawings\Converted)"},
        CompactCase{R"(C:\Program Files\AutoCAD R14\Drawings\Converted)", 30,
                    R"(C:\Program Files\. . .\Converted)"},
        CompactCase{R"(C:\PROJECTS\CLIENTS\2000\SITE PLANS\ARCHIVE\FINAL)", 40,
                    R"(C:\PROJECTS\. . .\SITE PLANS\ARCHIVE\FINAL)"},
        CompactCase{R"(\\SERVER\SHARE\DRAWINGS\PROJECT 2000\RELEASE 14 OUTPUT)", 40,
                    R"(\\SERVER\SHARE\. . .\RELEASE 14 OUTPUT)"},
        CompactCase{R"(\\SERVER\SHARE\DRAWINGS\PROJECT 2000\RELEASE 14 OUTPUT)", 30,
                    "RELEASE 14 OUTPUT"},
        CompactCase{R"(C:\Documents and Settings\AVeryLongFolderNameIndeed01234)", 40,
                    "AVeryLongFolderNameIndeed01234"},
        CompactCase{R"(C:\JOBS\2000\Harbour bridges survey plans)", 40,
                    R"(C:\JOBS\. . .\Harbour bridges survey plans)"},
        CompactCase{R"(C:\JOBS\2000\Harbour bridge survey plans)", 40,
                    R"(C:\JOBS\2000\Harbour bridge survey plans)"},
        // A name longer than the width is all that is left.
        CompactCase{R"(C:\A\AVeryLongNameThatIsWiderThanTheWidth)", 10,
                    "AVeryLongNameThatIsWiderThanTheWidth"},
        // A server with no share after it leaves only the name.
        CompactCase{R"(\\SERVER)", 7, "SERVER"}));

// Here the part kept in front is the first folder, such as /home/. The marker takes the path's own
// separator, and a backslash inside a name does not split it. For /home/u/a/b, 11 characters at
// width 10, the marker form would be /home/. . ./b with 13, so just b is left.
INSTANTIATE_TEST_SUITE_P(
    PosixPaths, CompactTest,
    ::testing::Values(
        CompactCase{"/home/u/a/b", 40, "/home/u/a/b"},
        CompactCase{"/home/user/projects/2000/site plans/final", 30,
                    "/home/. . ./site plans/final"},
        CompactCase{"/home/user/Program Files/AutoCAD R14/Drawings/Converted", 40,
                    "/home/. . ./AutoCAD R14/Drawings/Converted"},
        // Too narrow for the volume part, the marker and the name.
        CompactCase{"/home/u/a/b", 10, "b"},
        CompactCase{"/averyveryverylongname", 10, "averyveryverylongname"},
        CompactCase{"/srv/x/name", 10, "name"},
        // The last name is kept whole whatever it holds.
        CompactCase{"/home/user/projects/a:b", 12, "a:b"},
        CompactCase{"/home/user/projects/a:b", 18, "/home/. . ./a:b"},
        CompactCase{"/home/user/projects/back\\slash", 21, "/home/. . ./back\\slash"}));

// In a path with a drive letter and backslashes, a slash is part of the name. At width 5 the
// result is therefore a/b and not b.
INSTANTIATE_TEST_SUITE_P(
    DrivePathsWithSlashes, CompactTest,
    ::testing::Values(CompactCase{R"(C:\PROJECTS\CLIENTS\2000\a/b)", 20, R"(C:\PROJECTS\. . .\a/b)"},
                      CompactCase{R"(C:\PROJECTS\CLIENTS\2000\a/b)", 5, "a/b"}));

// A colon ends the drive part even with no separator after it, so C:PLAN gives PLAN. A path that
// ends in a separator has an empty file name.
TEST(FileNamePart, IsTheTextAfterTheLastSeparatorOrColon) {
  EXPECT_EQ(CPathCompact::FileNamePart(R"(C:\DWG\PLAN.DWG)"), "PLAN.DWG");
  EXPECT_EQ(CPathCompact::FileNamePart("/home/u/plan.dwg"), "plan.dwg");
  EXPECT_EQ(CPathCompact::FileNamePart("C:PLAN"), "PLAN");
  EXPECT_EQ(CPathCompact::FileNamePart("PLAN"), "PLAN");
  EXPECT_EQ(CPathCompact::FileNamePart(R"(C:\DWG\)"), "");
}

// The result is -1, 0 or 1. No case folding and no trimming takes place: C is 0x43 and c is 0x63,
// so the capital path comes first, and a trailing separator makes a path the greater one. Read as
// a signed char, 0xE9 would be negative and sort before z.
TEST(PathCompare, ComparesBytesExactlyAndUnsigned) {
  EXPECT_EQ(CPathCompare::Compare(R"(C:\DWG)", R"(C:\DWG)"), 0);
  EXPECT_EQ(CPathCompare::Compare(R"(C:\DWG)", R"(c:\dwg)"), -1);
  EXPECT_EQ(CPathCompare::Compare(R"(C:\DWG\)", R"(C:\DWG)"), 1);
  EXPECT_EQ(CPathCompare::Compare("/a", "/a/"), -1);
  EXPECT_EQ(CPathCompare::Compare("\xE9", "z"), 1);  // a byte above 127 is large
}

// The warning takes the result of Compare, and 0 is what makes it visible, so /d and /D raise
// none. The release and the copy and paste texts are separate: the latter has two spaces before
// its last word.
TEST(SameFolderWarning, ShowsTheDialogsTextsOnlyForEqualFolders) {
  const auto shown = SameFolderWarning(CPathCompare::Compare("/d", "/d"), kReleaseWarning);
  EXPECT_TRUE(shown.visible);
  EXPECT_EQ(shown.texts.line2, "The before and after directories are the same. The");
  EXPECT_EQ(shown.texts.line3, "orginal Dwg's will be replaced with the new Dwg's.");
  EXPECT_FALSE(SameFolderWarning(CPathCompare::Compare("/d", "/D"), kReleaseWarning).visible);
  EXPECT_EQ(kCopyPasteWarning.line2, "The before and after directories are the same.  The");
}

}  // namespace
}  // namespace talven
