// SPDX-License-Identifier: MIT
#include "core/scripts/DrawingRelease.h"

#include "platform/Platform.h"

namespace talven {
namespace {

constexpr DrawingRelease kReleases[] = {
    {"AC1009", "Release 11/12", 12}, {"AC1012", "Release 13", 13}, {"AC1014", "Release 14", 14},
    {"AC1015", "2000", 2000},        {"AC1018", "2004", 2004},     {"AC1021", "2007", 2007},
    {"AC1024", "2010", 2010},        {"AC1027", "2013", 2013},     {"AC1032", "2018", 2018},
};

}  // namespace

std::span<const DrawingRelease> DrawingReleases() { return kReleases; }

ReleaseOfFile ReadDrawingRelease(const std::string& path) {
  const auto head = platform::ReadFilePrefix(path, 6);
  if (!head) return {ReleaseOfFile::Kind::Unreadable};
  for (const DrawingRelease& release : kReleases)
    if (*head == release.code) return {ReleaseOfFile::Kind::Drawing, &release};
  return {ReleaseOfFile::Kind::NotADrawing};
}

std::string ReleaseText(const ReleaseOfFile& release) {
  switch (release.kind) {
    case ReleaseOfFile::Kind::Drawing:
      return std::string(release.release->name) + " (" + std::string(release.release->code) + ")";
    case ReleaseOfFile::Kind::NotADrawing:
      return "not a drawing";
    case ReleaseOfFile::Kind::Unreadable:
      break;
  }
  return "cannot be read";
}

bool IsNewerThan(const ReleaseOfFile& release, int rank) {
  return release.kind == ReleaseOfFile::Kind::Drawing && release.release->rank > rank;
}

}  // namespace talven
