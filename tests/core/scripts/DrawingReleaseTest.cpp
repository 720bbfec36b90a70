// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "RowName.h"
#include "TempDir.h"
#include "core/scripts/DrawingRelease.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

struct HeaderRow {
  std::string name;
  std::string bytes;     // the file's content
  std::string released;  // as ReleaseText names it
};

class DrawingReleaseTest : public ::testing::TestWithParam<HeaderRow> {};

// A drawing is told by its first six bytes; the rest of the file is never read.
TEST_P(DrawingReleaseTest, IsNamedByTheSixBytesItStartsWith) {
  test::TempDir dir;
  test::WriteBytes(dir / "PLAN.DWG", GetParam().bytes);
  EXPECT_EQ(ReleaseText(ReadDrawingRelease(dir / "PLAN.DWG")), GetParam().released);
}

const std::string kPadding(122, '\x5A');

INSTANTIATE_TEST_SUITE_P(
    Headers, DrawingReleaseTest,
    ::testing::Values(HeaderRow{"Release12", "AC1009" + kPadding, "Release 11/12 (AC1009)"},
                      HeaderRow{"Release13", "AC1012" + kPadding, "Release 13 (AC1012)"},
                      HeaderRow{"Release14", "AC1014" + kPadding, "Release 14 (AC1014)"},
                      HeaderRow{"A2000", "AC1015" + kPadding, "2000 (AC1015)"},
                      HeaderRow{"A2004", "AC1018" + kPadding, "2004 (AC1018)"},
                      HeaderRow{"A2007", "AC1021" + kPadding, "2007 (AC1021)"},
                      HeaderRow{"A2010", "AC1024" + kPadding, "2010 (AC1024)"},
                      HeaderRow{"A2013", "AC1027" + kPadding, "2013 (AC1027)"},
                      HeaderRow{"A2018", "AC1032" + kPadding, "2018 (AC1032)"},
                      HeaderRow{"Release1_1", "MC0.0" + kPadding, "Release 1.1 (MC0.0)"},
                      HeaderRow{"Release1_4", "AC1.40" + kPadding, "Release 1.4 (AC1.40)"},
                      HeaderRow{"Release2_0", "AC1.50" + kPadding, "Release 2.0 (AC1.50)"},
                      HeaderRow{"Release2_10", "AC2.10" + kPadding, "Release 2.10 (AC2.10)"},
                      HeaderRow{"Release2_4", "AC1001" + kPadding, "Release 2.4 (AC1001)"},
                      HeaderRow{"Release9", "AC1004" + kPadding, "Release 9 (AC1004)"},
                      HeaderRow{"Release10", "AC1006" + kPadding, "Release 10 (AC1006)"},
                      HeaderRow{"Release13c3", "AC1013" + kPadding, "Release 13c3 (AC1013)"},
                      HeaderRow{"ABetaOfRelease11", "AC1007" + kPadding, "not a drawing"},
                      HeaderRow{"JustTheSixBytes", "AC1032", "2018 (AC1032)"},
                      HeaderRow{"Empty", "", "not a drawing"},
                      HeaderRow{"ShorterThanSix", "AC10", "not a drawing"},
                      HeaderRow{"AnUnknownCode", "AC1099" + kPadding, "not a drawing"},
                      HeaderRow{"LowerCase", "ac1015" + kPadding, "not a drawing"},
                      HeaderRow{"AScriptNamedDwg", "_OPEN A.DWG\r\n", "not a drawing"}),
    test::RowName<HeaderRow>);

TEST(DrawingRelease, WhatCannotBeOpenedAsAFileCannotBeRead) {
  test::TempDir dir;
  fs::create_directory(dir / "FOLDER.DWG");
  EXPECT_EQ(ReleaseText(ReadDrawingRelease(dir / "FOLDER.DWG")), "cannot be read");
  EXPECT_EQ(ReleaseText(ReadDrawingRelease(dir / "MISSING.DWG")), "cannot be read");
}

TEST(DrawingRelease, NewerIsByTheOrderOfTheReleases) {
  test::TempDir dir;
  test::WriteBytes(dir / "A.DWG", "AC1014");
  const ReleaseOfFile release14 = ReadDrawingRelease(dir / "A.DWG");
  EXPECT_TRUE(IsNewerThan(release14, 13));
  EXPECT_FALSE(IsNewerThan(release14, 14));
  EXPECT_FALSE(IsNewerThan(release14, 2000));
  EXPECT_FALSE(IsNewerThan(ReadDrawingRelease(dir / "NONE.DWG"), 0));
  // A release 10 drawing is older than every target a conversion saves in.
  test::WriteBytes(dir / "OLD.DWG", "AC1006");
  EXPECT_FALSE(IsNewerThan(ReadDrawingRelease(dir / "OLD.DWG"), 12));
  for (std::size_t i = 1; i < DrawingReleases().size(); ++i)
    EXPECT_LE(DrawingReleases()[i - 1].rank, DrawingReleases()[i].rank);
}

}  // namespace
}  // namespace talven
