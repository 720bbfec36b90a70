// SPDX-License-Identifier: MIT
#pragma once

// The platform layer's side of the fault seam: each file-system call asks it first.

#include <cstddef>

#include "platform/Faults.h"

namespace talven::platform::seam {

extern bool g_active;  // a plan is set

int Decide(FileCall kind, const char* path);

// The errno this call is to fail with, 0 to make it; counts the call.
inline int Check(FileCall kind, const char* path = "") { return g_active ? Decide(kind, path) : 0; }

// What a write of `size` bytes does: write `bytes` of them, then fail with `error` when
// that is nonzero (a disk that fills, or a failure after a part).
struct WritePlan {
  std::size_t bytes;
  int error;
};
WritePlan DecideWrite(std::size_t size);
inline WritePlan PlanWrite(std::size_t size) {
  return g_active ? DecideWrite(size) : WritePlan{size, 0};
}
// Counts bytes written, for the disk that fills.
void Wrote(std::size_t bytes);

}  // namespace talven::platform::seam
