// SPDX-License-Identifier: MIT
#include "platform/TempNames.h"

#include <algorithm>
#include <charconv>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace talven::platform {

namespace {
constexpr std::string_view kProgramMark = ".talven-";
constexpr std::string_view kRecoveryMagic = "TALVEN in-place save 1\n";

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string MachineName() {
  char name[256] = {};
#ifdef _WIN32
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size)) return "localhost";
#else
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
#endif
  std::string tag(name);
  for (char& c : tag) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) c = '_';
  }
  return tag.empty() ? "localhost" : tag;
}

// A decimal number up to a line feed, which it consumes.
std::optional<std::size_t> ReadSize(std::string_view& bytes) {
  const auto end = bytes.find('\n');
  if (end == std::string_view::npos || !AllDigits(bytes.substr(0, end))) return std::nullopt;
  std::size_t value = 0;
  const auto [stop, error] = std::from_chars(bytes.data(), bytes.data() + end, value);
  if (error != std::errc() || stop != bytes.data() + end) return std::nullopt;
  bytes.remove_prefix(end + 1);
  return value;
}

}  // namespace

const std::string& HostTag() {
  static const std::string tag = MachineName();
  return tag;
}

std::string TempName(const std::string& base, unsigned long pid, unsigned attempt,
                     std::string_view suffix) {
  return "." + base + std::string(kProgramMark) + HostTag() + "-" + std::to_string(pid) + "-" +
         std::to_string(attempt) + std::string(suffix);
}

unsigned long TempOwner(std::string_view name, std::string_view suffix) {
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(suffix)) return 0;
  name.remove_suffix(suffix.size());
  const auto attemptDash = name.rfind('-');
  if (attemptDash == std::string_view::npos || !AllDigits(name.substr(attemptDash + 1))) return 0;
  const auto pidDash = name.rfind('-', attemptDash - 1);
  if (pidDash == std::string_view::npos) return 0;
  const std::string_view pid = name.substr(pidDash + 1, attemptDash - pidDash - 1);
  const std::string mark = std::string(kProgramMark) + HostTag();
  const std::string_view before = name.substr(0, pidDash);
  // A base name of at least one character before the mark.
  if (!AllDigits(pid) || before.size() < mark.size() + 2 || !before.ends_with(mark)) return 0;
  unsigned long owner = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
  return error == std::errc() && end == pid.data() + pid.size() ? owner : 0;
}

std::string EncodeRecovery(const RecoveryRecord& record) {
  std::string bytes(kRecoveryMagic);
  for (const std::string* part : {&record.target, &record.previous, &record.next})
    bytes += std::to_string(part->size()) + "\n";
  bytes += record.target;
  bytes += record.previous;
  bytes += record.next;
  return bytes;
}

std::optional<RecoveryRecord> DecodeRecovery(std::string_view bytes) {
  if (!bytes.starts_with(kRecoveryMagic)) return std::nullopt;
  bytes.remove_prefix(kRecoveryMagic.size());
  std::size_t sizes[3];
  for (std::size_t& size : sizes) {
    const auto read = ReadSize(bytes);
    if (!read) return std::nullopt;
    size = *read;
  }
  if (sizes[0] == 0 || sizes[0] > bytes.size() || sizes[1] > bytes.size() - sizes[0] ||
      sizes[2] != bytes.size() - sizes[0] - sizes[1])
    return std::nullopt;
  RecoveryRecord record;
  record.target = std::string(bytes.substr(0, sizes[0]));
  record.previous = std::string(bytes.substr(sizes[0], sizes[1]));
  record.next = std::string(bytes.substr(sizes[0] + sizes[1]));
  return record;
}

std::optional<std::string> RecoveryTarget(std::string_view bytes) {
  if (!bytes.starts_with(kRecoveryMagic)) return std::nullopt;
  bytes.remove_prefix(kRecoveryMagic.size());
  std::optional<std::size_t> target;
  for (int part = 0; part < 3; ++part) {
    const auto read = ReadSize(bytes);
    if (!read) return std::nullopt;
    if (part == 0) target = read;
  }
  if (*target == 0 || *target > bytes.size()) return std::nullopt;
  return std::string(bytes.substr(0, *target));
}

bool IsTornBetween(std::string_view file, std::string_view previous, std::string_view next) {
  const std::size_t shared = static_cast<std::size_t>(
      std::mismatch(file.begin(), file.end(), next.begin(), next.end()).first - file.begin());
  const std::string_view rest =
      shared < previous.size() ? previous.substr(shared) : std::string_view();
  return file.substr(shared) == rest;
}

}  // namespace talven::platform
