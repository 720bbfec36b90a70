#pragma once

// A test seam of the file-system layer: the Nth call of those that change files (open,
// write, fsync, rename, link, close) fails, to prove that every save survives any failure.
// With no plan set, each call costs one comparison.

namespace talven::platform {

struct FaultPlan {
  long failAt = 0;          // the call that fails, from 1; 0 for none
  int error = 0;            // the errno it fails with
  bool shortWrite = false;  // a failing write first writes part of its bytes
};

// Starts counting the calls anew under the plan.
void SetFaultPlan(const FaultPlan& plan);
// The calls counted since the plan was set.
long FaultCalls();

}  // namespace talven::platform
