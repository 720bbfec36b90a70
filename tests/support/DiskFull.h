// SPDX-License-Identifier: MIT
#pragma once

#include <cerrno>
#include <string>

#include "platform/Faults.h"

namespace talven::test {

// Makes the file-system layer's writes fail past so many bytes, as on a disk that fills,
// for one scope.
class DiskFull {
 public:
  explicit DiskFull(unsigned long long bytes) { platform::SetFaultPlan({.diskBytes = bytes}); }
  ~DiskFull() { platform::SetFaultPlan({}); }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;
};

// The reason the layer gives for a full disk.
inline std::string DiskFullReason() { return platform::FaultReason(ENOSPC); }

}  // namespace talven::test
