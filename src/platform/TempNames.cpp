#include "platform/TempNames.h"

#include <algorithm>
#include <charconv>

namespace talven::platform {

namespace {
constexpr std::string_view kTempSuffix = ".tmp";

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::string TempName(const std::string& base, unsigned long pid, unsigned attempt) {
  return "." + base + "." + std::to_string(pid) + "." + std::to_string(attempt) +
         std::string(kTempSuffix);
}

unsigned long TempOwner(std::string_view name) {
  if (name.size() < 8 || name.front() != '.' || !name.ends_with(kTempSuffix)) return 0;
  name.remove_suffix(kTempSuffix.size());
  const auto attemptDot = name.rfind('.');
  if (attemptDot == std::string_view::npos || attemptDot + 1 == name.size()) return 0;
  const auto pidDot = name.rfind('.', attemptDot - 1);
  if (pidDot == std::string_view::npos || pidDot == 0) return 0;
  const std::string_view pid = name.substr(pidDot + 1, attemptDot - pidDot - 1);
  if (!AllDigits(pid) || !AllDigits(name.substr(attemptDot + 1))) return 0;
  unsigned long owner = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
  return error == std::errc() && end == pid.data() + pid.size() ? owner : 0;
}

}  // namespace talven::platform
