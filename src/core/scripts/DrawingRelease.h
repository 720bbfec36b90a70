// SPDX-License-Identifier: MIT
#pragma once

// The release of a drawing file, from the six bytes a drawing starts with.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace talven {

struct DrawingRelease {
  std::string_view code;  // the bytes the file starts with: six, five for the first releases
  std::string_view name;  // as users call the release
  // Ordered as the releases came: 12, 13, 14, 2000, 2004, ...; those before 11 at 0 and
  // below. Revisions of one release share its rank.
  int rank;
};

// Every release AutoCAD has written, oldest first.
std::span<const DrawingRelease> DrawingReleases();

struct ReleaseOfFile {
  enum class Kind { Drawing, NotADrawing, Unreadable } kind;
  const DrawingRelease* release = nullptr;  // for a drawing
};

// Reads the first six bytes of a file (never more, never writing) and names its release;
// a file that starts with no release's code is not a drawing AutoCAD opens.
ReleaseOfFile ReadDrawingRelease(const std::string& path);
// The same of the first bytes read of a regular file.
ReleaseOfFile ReleaseOfHead(std::string_view head);
// The same of a file by its name in a folder held open (a name with a separator, or a
// folder that is not open, by its path): three calls a drawing, not four.
ReleaseOfFile ReadDrawingRelease(const platform::FolderHandle& folder,
                                 const std::string& folderPath, const std::string& name);
// How many bytes ReleaseOfHead needs.
inline constexpr std::size_t kReleaseHeadBytes = 6;

// "2013 (AC1027)", "not a drawing" or "cannot be read".
std::string ReleaseText(const ReleaseOfFile& release);

// Whether a file is a drawing of a release newer than the rank given.
bool IsNewerThan(const ReleaseOfFile& release, int rank);

}  // namespace talven
