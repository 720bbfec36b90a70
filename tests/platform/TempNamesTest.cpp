// SPDX-License-Identifier: MIT
#include "platform/TempNames.h"

#include <gtest/gtest.h>

namespace talven::platform {
namespace {

// Checks the names of temporaries and the records kept for recovery, without touching a file.
// TempOwner must find a process number only in names of this host's exact pattern, because the
// answer decides whose files may be treated as leftovers. The recovery tests encode and decode a
// record, then tell a half-written file from one that was saved again later.
struct OwnerCase {
  const char* name;
  std::string file;
  // Zero means that the name belongs to no process of this host.
  unsigned long owner;
};

void PrintTo(const OwnerCase& row, std::ostream* out) { *out << row.name; }

class TempOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(TempOwnerTest, IsThisHostsProcessOnlyForItsOwnPattern) {
  EXPECT_EQ(TempOwner(GetParam().file), GetParam().owner) << GetParam().file;
}

// The base name has a dot of its own, so splitting at the first dot would go wrong.
const std::string kMine = ".MYSCRIPT.SCR.talven-" + HostTag();

// The refused rows mostly break one part of the pattern each. The other host's tag ends in this
// host's own, so comparing only the tail would be fooled. The 26-digit number does not fit an
// unsigned long and must be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Names, TempOwnerTest,
    ::testing::Values(
        OwnerCase{"OfThisHost", TempName("TALVEN.CFG", 4321, 7), 4321},
        OwnerCase{"ADotInTheBase", kMine + "-12-0.tmp", 12},
        OwnerCase{"AUsersFileOfTheOldShape", ".budget.20241224.1.tmp", 0},
        OwnerCase{"AnotherHostsSaveInProgress", ".MYSCRIPT.SCR.talven-other" + HostTag() + "-12-0.tmp", 0},
        OwnerCase{"NoBaseName", ".talven-" + HostTag() + "-12-0.tmp", 0},
        OwnerCase{"NotHidden", kMine.substr(1) + "-12-0.tmp", 0},
        OwnerCase{"AnotherEnding", kMine + "-12-0.TMP", 0},
        OwnerCase{"NotANumber", kMine + "-12x-0.tmp", 0},
        OwnerCase{"NoAttempt", kMine + "-12-.tmp", 0},
        OwnerCase{"LargerThanAnyProcessNumber", kMine + "-99999999999999999999999999-0.tmp", 0}),
    [](const ::testing::TestParamInfo<OwnerCase>& row) { return std::string(row.param.name); });

TEST(TempNames, TellRecoveryFilesApartFromTemporaries) {
  const std::string recovery = TempName("inplace", 77, 0, kRecoverySuffix);
  EXPECT_EQ(TempOwner(recovery, kRecoverySuffix), 77u);
  EXPECT_EQ(TempOwner(recovery), 0u);
}

TEST(RecoveryRecord, RoundTripsAndRefusesACutRecord) {
  // The length 9 is given because a plain literal would stop at the zero byte and leave just
  // "old".
  const RecoveryRecord record{"/a/B.SCR", std::string("old\0bytes", 9), "new\r\nbytes"};
  const std::string bytes = EncodeRecovery(record);
  const auto back = DecodeRecovery(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->target, record.target);
  EXPECT_EQ(back->previous, record.previous);
  EXPECT_EQ(back->next, record.next);
  // Tries every shorter prefix, the empty one included; only the full length may decode.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(DecodeRecovery(std::string_view(bytes).substr(0, cut))) << cut;
}

TEST(RecoveryRecord, KnowsATornFileFromOneSavedSince) {
  // Writing in place lays next over previous from the start and then cuts the file to length, so a
  // torn file is a run of B followed by what remains of A.
  const std::string previous = "AAAAAAAA", next = "BBBBBB";
  EXPECT_TRUE(IsTornBetween(previous, previous, next));     // killed before the first write
  EXPECT_TRUE(IsTornBetween("BBBAAAAA", previous, next));   // part-way
  EXPECT_TRUE(IsTornBetween("BBBBBBAA", previous, next));   // written, not yet cut
  EXPECT_FALSE(IsTornBetween("CCCCCCCC", previous, next));  // another save since
  // The start fits a torn file, but the C comes from neither version.
  EXPECT_FALSE(IsTornBetween("BBBAAC", previous, next));
  EXPECT_TRUE(IsTornBetween("BBBBBBBBBB", "AAA", "BBBBBBBBBBBB"));  // a longer file part-way
}

}  // namespace
}  // namespace talven::platform
