// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace talven::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// talven-cli with its arguments (without the program name).
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace talven::cli
