#include "platform/TempNames.h"

#include <gtest/gtest.h>

namespace talven::platform {
namespace {

TEST(TempNames, AreKnownByTheirPatternAndNoOtherName) {
  EXPECT_EQ(TempOwner(TempName("TALVEN.CFG", 4321, 7)), 4321u);
  const struct {
    const char* name;
    unsigned long owner;
  } cases[] = {
      {".MYSCRIPT.SCR.12.0.tmp", 12},
      {".A.1.0.tmp", 1},
      {".notes.tmp", 0},                          // no process number
      {"MYSCRIPT.SCR.12.0.tmp", 0},               // not hidden
      {".MYSCRIPT.SCR.12.0.TMP", 0},              // another ending
      {".MYSCRIPT.SCR.12x.0.tmp", 0},             // not a number
      {".MYSCRIPT.SCR.12..tmp", 0},               // no attempt
      {".A.99999999999999999999999999.0.tmp", 0},  // larger than any process number
  };
  for (const auto& c : cases) EXPECT_EQ(TempOwner(c.name), c.owner) << c.name;
}

}  // namespace
}  // namespace talven::platform
