// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace talven::test {

// Two texts compared byte for byte; when they differ, the sizes and the first differing
// offset with a short excerpt of each around it, rather than both texts whole: printing a
// diff of megabytes takes the machine's memory.
inline ::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto mismatch =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(mismatch.first - actual.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  const auto excerpt = [&](std::string_view text) {
    return ::testing::PrintToString(std::string(text.substr(std::min(from, text.size()), 80)));
  };
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
         << at << ":\n  actual:   " << excerpt(actual) << "\n  expected: " << excerpt(expected);
}

}  // namespace talven::test
