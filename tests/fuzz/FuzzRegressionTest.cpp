// SPDX-License-Identifier: MIT
// Every seed of the fuzz targets and every input that once broke a property, checked
// again on every run of the suite.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Properties.h"

namespace talven::fuzz {
namespace {

namespace fs = std::filesystem;

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, KeepTheirProperty) {
  const Target& target = GetParam();
  std::size_t checked = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    // The sources' inputs, or a copy's named by TALVEN_FUZZ_INPUTS.
    const char* named = std::getenv("TALVEN_FUZZ_INPUTS");
    const fs::path folder =
        fs::path(named && *named ? named : TALVEN_FUZZ_DIR) / kind / target.name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string data(std::istreambuf_iterator<char>(in), {});
      try {
        target.check(data);
      } catch (const PropertyFailure& failure) {
        ADD_FAILURE() << entry.path() << ": " << failure.what();
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u) << "no seed for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzInputs, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const ::testing::TestParamInfo<Target>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace talven::fuzz
