// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RowName.h"
#include "TempDir.h"
#include "core/scripts/FillDrawingList.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test::ReadBytes;
using test::Touch;
using test::WriteBytes;

#ifndef _WIN32  // 8.3 names and control characters in names: PlatformWindowsTest
struct RenamingRow {
  std::string name;
  int longFilenames;
  RenamingPass renaming;
  std::string listed;
};

class FillDrawingListRenaming : public ::testing::TestWithParam<RenamingRow> {};

TEST_P(FillDrawingListRenaming, RenamesBlanksOnlyForARenamingStepWithLongFilenames) {
  const RenamingRow& row = GetParam();
  test::TempDir dir;
  Touch(dir / "MY PLAN 2.DWG");
  const DrawingList list = FillDrawingList(dir.Path().string(), row.longFilenames, row.renaming);
  EXPECT_EQ(list.names, Names{row.listed});
  EXPECT_TRUE(fs::exists(dir / row.listed));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FillDrawingListRenaming,
    ::testing::Values(RenamingRow{"RenamingWithLongFilenames", 1, RenamingPass::WhenLongFilenames,
                                  "MY_PLAN_2.DWG"},
                      RenamingRow{"RenamingWithoutLongFilenames", 0,
                                  RenamingPass::WhenLongFilenames, "MY PLAN 2.DWG"},
                      RenamingRow{"NeverRenaming", 1, RenamingPass::Never, "MY PLAN 2.DWG"}),
    test::RowName<RenamingRow>);
#endif

TEST(FillDrawingList, ARenameNeverReplacesAnExistingDrawing) {
  test::TempDir dir;
  WriteBytes(dir / "A B.DWG", "with blank");
  WriteBytes(dir / "A_B.DWG", "with underscore");
  const DrawingList list = FillDrawingList(dir.Path().string(), 1, RenamingPass::WhenLongFilenames);
  EXPECT_EQ(list.names, (Names{"A B.DWG", "A_B.DWG"}));
  EXPECT_EQ(ReadBytes(dir / "A B.DWG"), "with blank");
  EXPECT_EQ(ReadBytes(dir / "A_B.DWG"), "with underscore");
}

TEST(FillDrawingList, ListsDrawingsOfAnyCaseSortedAsAListBoxSkippingFolders) {
  test::TempDir dir;
  for (const char* name : {"b.dwg", "A.DWG", "C.Dwg", "notes.txt", "x.dwg.bak", "DWG", ".DWG"})
    Touch(dir / name);
  fs::create_directory(dir / "SUB DIR.DWG");
  const DrawingList list = FillDrawingList(dir.Path().string(), 1, RenamingPass::WhenLongFilenames);
  EXPECT_EQ(list.names, (Names{".DWG", "A.DWG", "b.dwg", "C.Dwg"}));
  EXPECT_TRUE(fs::is_directory(dir / "SUB DIR.DWG"));  // a folder is never renamed
  EXPECT_TRUE(list.leftOut.empty());
}

#ifndef _WIN32  // 8.3 names and control characters in names: PlatformWindowsTest
TEST(FillDrawingList, NamesThatWouldBreakAScriptLineAreLeftOutCountedAndNotRenamed) {
  test::TempDir dir;
  Touch(dir / "GOOD.DWG");
  Touch(dir / "two\nlines.DWG");
  Touch(dir / "tab\t.DWG");
  Touch(dir / "say \"x\".DWG");
  for (const RenamingPass renaming : {RenamingPass::Never, RenamingPass::WhenLongFilenames}) {
    const DrawingList list = FillDrawingList(dir.Path().string(), 1, renaming);
    EXPECT_EQ(list.names, Names{"GOOD.DWG"});
    EXPECT_EQ(list.leftOut.size(), 3u);
  }
  EXPECT_TRUE(fs::exists(dir / "say \"x\".DWG"));
  EXPECT_TRUE(fs::exists(dir / "two\nlines.DWG"));
}
#endif

TEST(SortNames, SortsAsSortedListsDoPunctuationDigitsLettersThenHighBytes) {
  Names names{"PLANA.DWG", "Plan\xE9.DWG", "PLAN1.DWG", "plan_1.DWG", "PLAN-2.DWG",
              "plana.DWG", "PLAN 3.DWG",   "PLAN~.DWG", "PLANZ.DWG"};
  NameList packed(names);
  const Names expected{"PLAN 3.DWG", "PLAN-2.DWG", "plan_1.DWG", "PLAN~.DWG",   "PLAN1.DWG",
                       "PLANA.DWG",  "plana.DWG",  "PLANZ.DWG",  "Plan\xE9.DWG"};
  SortNames(names);
  EXPECT_EQ(names, expected);
  SortNames(packed);
  EXPECT_EQ(packed, expected);
}

// Many names in a scrambled order, some differing only in case: for letters, digits and
// full stops the order is that of the names in capitals, then of their bytes. Enough of
// them, or long enough ones, are put in order in parts that are then merged.
TEST(SortNames, PutsManyScrambledNamesInOrder) {
  struct Case {
    int count;  // a prime, which the step scrambles
    std::size_t padding;
  };
  for (const Case& row : {Case{10007, 0}, Case{150001, 8}, Case{5003, 300}}) {
    SCOPED_TRACE(row.count);
    Names names;
    for (int i = 0; i < row.count; ++i) {
      const std::string name = std::string(1, "NM"[i % 2]) + std::string(row.padding, 'x') +
                               std::to_string((static_cast<long long>(i) * 7919) % row.count) +
                               ".DWG";
      names.push_back(name);
      if (i % 5 == 0) {
        std::string lower = name;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        names.push_back(lower.replace(lower.size() - 4, 4, ".dwg"));
      }
    }
    Names expected = names;
    const auto capitals = [](std::string name) {
      for (char& c : name) c = FoldCase(c);
      return name;
    };
    std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
      return std::pair(capitals(a), a) < std::pair(capitals(b), b);
    });
    NameList packed(names);
    SortNames(names);
    EXPECT_TRUE(names == expected);
    SortNames(packed);
    EXPECT_TRUE(packed == expected);
  }
}

// Compared letter case aside wherever the difference falls: in the first eight bytes,
// past them, or after a byte that differs in case only.
TEST(SortNames, ComparesNamesCaseAsideAtAnyPlace) {
  struct Row {
    std::string_view a, b;
    int sign;
  };
  for (const Row& row :
       {Row{"PLAN-0001-A.DWG", "plan-0001-a.dwg", 0}, Row{"", "", 0},
        Row{"ABCDEFGH1", "ABCDEFGH2", -1}, Row{"abcdefghijk", "ABCDEFGHIJ", 1},
        Row{"ABCDEFGHIJKLMNOPq", "abcdefghijklmnopR", -1},
        Row{"aBCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQR", 1}, Row{"A_B", "A1B", -1},
        Row{"", "A", -1}, Row{"A\xE9", "Az", 1}, Row{"x2345678Y", "X2345678y", 0}}) {
    const int order = CompareCaseAside(row.a, row.b);
    EXPECT_EQ((order > 0) - (order < 0), row.sign) << row.a << " " << row.b;
    EXPECT_EQ((CompareCaseAside(row.b, row.a) > 0) - (CompareCaseAside(row.b, row.a) < 0),
              -row.sign)
        << row.b << " " << row.a;
  }
}

TEST(NameList, KeepsEachNamesBytesAndDropsNamesInPlace) {
  NameList names{"A.DWG", "", "sub/B.DWG"};
  names.push_back("sub/", std::string_view("C\0\xE9.DWG", 8));
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[1], "");
  EXPECT_EQ(names[3], std::string_view("sub/C\0\xE9.DWG", 12));
  // A name of the list itself, added as the list grows.
  for (int i = 0; i < 12; ++i) names.push_back(names[0], names[3]);
  EXPECT_EQ(names[15], std::string_view("A.DWGsub/C\0\xE9.DWG", 17));
  names.EraseIf([](std::string_view name) { return name.size() > 12; });
  names.EraseIf([](std::string_view name) { return name.starts_with("A") || name.empty(); });
  EXPECT_EQ(names, (Names{"sub/B.DWG", std::string("sub/C\0\xE9.DWG", 12)}));
  EXPECT_EQ(names.Bytes(), 21u);
  names.EraseIf([](std::string_view) { return true; });
  EXPECT_TRUE(names.IsEmpty());
  names.push_back("D.DWG");
  EXPECT_EQ(names, Names{"D.DWG"});
}

TEST(FillDrawingList, AFolderWithOrWithoutTrailingSeparatorListsTheSame) {
  test::TempDir dir;
  Touch(dir / "P.DWG");
  EXPECT_EQ(FillDrawingList(dir.Path().string(), 0, RenamingPass::Never).names, Names{"P.DWG"});
  EXPECT_EQ(FillDrawingList(dir.Home(), 0, RenamingPass::Never).names, Names{"P.DWG"});
  EXPECT_TRUE(FillDrawingList(dir / "missing", 1, RenamingPass::WhenLongFilenames).names.IsEmpty());
}

TEST(IsDrawingName, MatchesTheExtensionInAnyCase) {
  EXPECT_TRUE(IsDrawingName("plan.dwg"));
  EXPECT_TRUE(IsDrawingName("PLAN.DwG"));
  EXPECT_FALSE(IsDrawingName("plan.dwgx"));
  EXPECT_FALSE(IsDrawingName("plandwg"));
  EXPECT_FALSE(IsDrawingName(""));
}

}  // namespace
}  // namespace talven
