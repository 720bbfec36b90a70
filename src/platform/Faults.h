// SPDX-License-Identifier: MIT
#pragma once

// A test seam of the file-system layer: every call that reads or changes files is counted
// and can be made to fail, to prove that every save survives any failure. With no plan
// set, each call costs one comparison.

#include <functional>
#include <string>

namespace talven::platform {

// The kinds of file-system call the seam counts.
enum class FileCall {
  Open,        // any open, for reading, writing, locking or syncing a folder
  Read,        // a read of a file, or the next entry of a folder
  ReadFolder,  // opening a folder's listing
  Write,
  Sync,  // of a file or a folder
  Close,
  Rename,  // plain, or without replacing
  Link,
  Unlink,
  Truncate,
  Seek,
  Chmod,
  Chown,
  Lock,
  MakeFolder,
};

enum class FaultMode {
  Once,        // the call numbered `failAt` fails
  From,        // every call from `failAt` on fails, as a disk that has gone
  ShortWrite,  // the call numbered `failAt`, when a write, writes part and reports no error
};

struct FaultPlan {
  long failAt = 0;  // from 1; 0 for none
  int error = 0;    // the errno a failing call fails with
  FaultMode mode = FaultMode::Once;
  bool partialWrite = false;  // a failing write first writes part of its bytes
  // A disk that fills: the writes past this many bytes fail with ENOSPC, after writing
  // what fits; 0 for a disk without end.
  unsigned long long diskBytes = 0;
  // Called before each counted call with its number, kind and path (empty for a call on
  // an open file): a nonzero errno fails the call. Tests use it to fail one call they
  // pick by its path, or to pause at a racy call and run another program meanwhile.
  std::function<int(long call, FileCall kind, const std::string& path)> before = nullptr;
};

// Starts counting the calls anew under the plan.
void SetFaultPlan(FaultPlan plan);
// The calls counted since the plan was set.
long FaultCalls();
// The words the layer gives as the reason of a failure with that errno.
std::string FaultReason(int error);

}  // namespace talven::platform
