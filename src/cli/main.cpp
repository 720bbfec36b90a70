// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cli/Cli.h"

namespace {

// Output that did not reach its file (a full disk, a closed pipe) is a failure, not a
// success: a script reading the list would otherwise take a part for the whole.
int CheckOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  int error = errno;
  if (error == 0) {
    // The write that failed came earlier and its errno is gone: one more byte, to an output
    // that has failed already, tells the system's reason.
    std::clearerr(stdout);
    if (std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) error = errno;
  }
  const std::string reason = error != 0 ? std::string(" (") + std::strerror(error) + ")" : "";
  // The command's own work is done by now: say so, as a script or a setting it wrote stands.
  std::fprintf(stderr, "talven-cli: the output could not be written%s.%s\n", reason.c_str(),
               status == talven::cli::kExitSuccess
                   ? " The command's work was done all the same: what it wrote stands."
                   : "");
  return status == talven::cli::kExitSuccess ? talven::cli::kExitFailure : status;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Blocks of up to a mebibyte come from the heap and are used again once freed: a run's
  // tables and the script's pieces would else each be mapped afresh, to fault in a page at
  // a time. Larger ones, a large listing's, are still mapped and grow without a copy.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    talven::cli::Output out(stdout), err(stderr);
    return CheckOutput(talven::cli::RunCli(args, out, err));
  } catch (const std::bad_alloc&) {
    // A file or folder too large for this machine's memory; nothing was written.
    std::fputs(
        "talven-cli: out of memory: the file or folder is too large to be read here. "
        "Nothing was written.\n",
        stderr);
    return talven::cli::kExitFailure;
  }
}
