// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>

#include "cli/Output.h"

namespace talven::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// check: the script could not be read, so nothing is known of it.
inline constexpr int kExitCannotCheck = 2;

// talven-cli with its arguments (without the program name).
int RunCli(std::span<const std::string> args, Output& out, Output& err);

}  // namespace talven::cli
