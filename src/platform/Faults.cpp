// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/FaultSeam.h"

namespace talven::platform {
namespace {

FaultPlan g_plan;
long g_calls = 0;
unsigned long long g_written = 0;

}  // namespace

namespace seam {

bool g_active = false;

int Decide(FileCall kind, const char* path) {
  const long call = ++g_calls;
  if (g_plan.before) {
    // The test's own work must not leave an errno that the call's caller would read.
    const int saved = errno;
    const int error = g_plan.before(call, kind, path);
    errno = saved;
    if (error != 0) return error;
  }
  if (g_plan.failAt == 0 || g_plan.mode == FaultMode::ShortWrite) return 0;
  const bool fails = g_plan.mode == FaultMode::From ? call >= g_plan.failAt : call == g_plan.failAt;
  return fails ? g_plan.error : 0;
}

WritePlan DecideWrite(std::size_t size) {
  if (g_plan.diskBytes != 0 && g_written + size > g_plan.diskBytes) {
    // A full disk: what fits is written, then the writes fail.
    const auto room =
        static_cast<std::size_t>(g_plan.diskBytes - std::min(g_written, g_plan.diskBytes));
    return room > 0 ? WritePlan{room, 0} : WritePlan{0, ENOSPC};
  }
  if (const int error = Decide(FileCall::Write, ""))
    return {g_plan.partialWrite ? size / 2 : 0, error};
  if (g_plan.mode == FaultMode::ShortWrite && g_calls == g_plan.failAt && size > 1)
    return {size / 2, 0};
  return {size, 0};
}

void Wrote(std::size_t bytes) { g_written += bytes; }

}  // namespace seam

void SetFaultPlan(FaultPlan plan) {
  g_plan = std::move(plan);
  g_calls = 0;
  g_written = 0;
  seam::g_active = g_plan.failAt != 0 || g_plan.diskBytes != 0 || g_plan.before;
}

long FaultCalls() { return g_calls; }

}  // namespace talven::platform
