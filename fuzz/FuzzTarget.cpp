// SPDX-License-Identifier: MIT
// One libFuzzer target per property, chosen when the target is built.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A property that fails throws, and the uncaught exception ends the run as a crash.
  TALVEN_FUZZ_PROPERTY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
