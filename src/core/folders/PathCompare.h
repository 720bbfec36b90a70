// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace talven {

// Exact comparison of two paths: no folding of case, no trailing-separator rule.
class CPathCompare {
 public:
  virtual ~CPathCompare() = default;

  // 0 when equal byte for byte; -1 when the first is smaller at the first differing
  // byte (bytes compared unsigned), 1 otherwise.
  static int Compare(std::string_view first, std::string_view second) {
    const int order = first.compare(second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
};

}  // namespace talven
