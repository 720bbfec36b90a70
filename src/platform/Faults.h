#pragma once

// A test seam of the file-system layer: the Nth call of those that change files (open,
// write, fsync, rename, link, close) fails, to prove that every save survives any failure.
// With no plan set, each call costs one comparison.

#include <string>

namespace talven::platform {

struct FaultPlan {
  long failAt = 0;          // the call that fails, from 1; 0 for none
  int error = 0;            // the errno it fails with
  bool shortWrite = false;  // a failing write first writes part of its bytes
  // A disk that fills: the writes past this many bytes fail with ENOSPC, after writing
  // what fits; 0 for a disk without end.
  unsigned long long diskBytes = 0;
};

// Starts counting the calls anew under the plan.
void SetFaultPlan(const FaultPlan& plan);
// The calls counted since the plan was set.
long FaultCalls();
// The words the layer gives as the reason of a failure with that errno.
std::string FaultReason(int error);

}  // namespace talven::platform
