// SPDX-License-Identifier: MIT
#include "core/scripts/DrawingRelease.h"

#include <algorithm>

#include "core/folders/FolderPath.h"
#include "platform/Platform.h"

namespace talven {
namespace {

// The releases before 11 are not written by SAVEAS any more, but offices still keep such
// drawings, and AutoCAD opens them. The first three codes are five bytes long.
constexpr DrawingRelease kReleases[] = {
    {"MC0.0", "Release 1.1", -13},  {"AC1.2", "Release 1.2", -12},  {"AC1.3", "Release 1.3", -11},
    {"AC1.40", "Release 1.4", -10}, {"AC1.50", "Release 2.0", -9},  {"AC2.10", "Release 2.10", -8},
    {"AC2.21", "Release 2.21", -7}, {"AC2.22", "Release 2.22", -6}, {"AC1001", "Release 2.4", -5},
    {"AC1002", "Release 2.5", -4},  {"AC1003", "Release 2.6", -3},  {"AC1004", "Release 9", -2},
    {"AC1005", "Release 9c1", -1},  {"AC1006", "Release 10", 0},    {"AC1009", "Release 11/12", 12},
    {"AC1012", "Release 13", 13},   {"AC1013", "Release 13c3", 13}, {"AC1014", "Release 14", 14},
    {"AC1015", "2000", 2000},       {"AC1018", "2004", 2004},       {"AC1021", "2007", 2007},
    {"AC1024", "2010", 2010},       {"AC1027", "2013", 2013},       {"AC1032", "2018", 2018},
};

}  // namespace

std::span<const DrawingRelease> DrawingReleases() { return kReleases; }

ReleaseOfFile ReadDrawingRelease(const std::string& path) {
  const auto head = platform::ReadFilePrefix(path, kReleaseHeadBytes);
  if (!head) return {ReleaseOfFile::Kind::Unreadable};
  return ReleaseOfHead(*head);
}

ReleaseOfFile ReadDrawingRelease(const platform::FolderHandle& folder,
                                 const std::string& folderPath, const std::string& name) {
  const bool bare = std::none_of(name.begin(), name.end(), platform::IsSeparator);
  if (!bare || !folder.IsOpen()) return ReadDrawingRelease(PathIn(folderPath, name));
  char head[kReleaseHeadBytes];
  const long got = folder.ReadHead(name, head, sizeof head);
  if (got < 0) return {ReleaseOfFile::Kind::Unreadable};
  return ReleaseOfHead(std::string_view(head, static_cast<std::size_t>(got)));
}

ReleaseOfFile ReleaseOfHead(std::string_view head) {
  for (const DrawingRelease& release : kReleases)
    if (head.starts_with(release.code)) return {ReleaseOfFile::Kind::Drawing, &release};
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
