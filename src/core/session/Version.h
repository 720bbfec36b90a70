// SPDX-License-Identifier: MIT
#pragma once

namespace talven {

// The one version of the program, taken from the build's project version.
inline constexpr const char* kVersion = TALVEN_VERSION;

}  // namespace talven
