#pragma once

// The names of the temporary files that saves write beside their target, shared by the
// platform implementations so that each finds the ones a killed run left behind.

#include <string>
#include <string_view>

namespace talven::platform {

// ".NAME.PID.N.tmp": the temporary file of a save in progress.
std::string TempName(const std::string& base, unsigned long pid, unsigned attempt);

// The process that made a temporary file of that pattern; 0 for another name, or for
// a process number too large to be one.
unsigned long TempOwner(std::string_view name);

}  // namespace talven::platform
