// SPDX-License-Identifier: MIT
#include "core/folders/PathCompact.h"

namespace talven {

std::string_view CPathCompact::FileNamePart(std::string_view path) {
  const auto last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

void CPathCompact::Compact(std::string& path, std::size_t width) {
  const std::size_t length = path.size();
  if (width >= length) return;

  // A drive path ("C:...") or a network path ("\\\\server\\share...") has backslashes
  // between its folders; any other path is a POSIX one, with slashes. The last name is
  // what follows the last of those, whatever else it holds, so that it is always kept.
  const bool drive = length >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  const bool posix = !drive && !path.starts_with("\\\\");
  const char separator = posix ? '/' : '\\';
  const std::size_t nameStart = [&] {
    const auto last = path.find_last_of(separator);
    if (last != std::string::npos) return last + 1;
    return drive ? std::size_t{2} : std::size_t{0};
  }();
  const std::string name = path.substr(nameStart);
  if (width < name.size()) {
    path = name;
    return;
  }

  // A POSIX path's volume part is the root and its first folder; a drive or network
  // path's starts after "C:" or after the two leading backslashes.
  const std::size_t rootLength = posix ? 1 : 3;
  std::size_t end = posix ? 0 : 2;

  const auto toNextSeparator = [&](std::size_t from) {
    const auto found = path.find(separator, from);
    return found == std::string::npos ? length : found;
  };
  if (!posix && path.starts_with("\\\\")) end = toNextSeparator(end);
  if (end < length && length - name.size() > rootLength) end = toNextSeparator(end + 1);
  if (end >= length || width < end + 5 + name.size()) {
    path = name;
    return;
  }

  // Drop whole folders from the left of the tail until the result fits. The fit test
  // counts the marker as four characters, so the result may overshoot by two.
  std::size_t tail = end;
  while (end + 4 + (length - tail) > width) tail = toNextSeparator(tail + 1);

  std::string result = path.substr(0, end);
  result += separator;
  result += ". . .";
  result += std::string_view(path).substr(tail);
  path = std::move(result);
}

}  // namespace talven
