#include "core/folders/PathCompact.h"

namespace talven {

std::string_view CPathCompact::FileNamePart(std::string_view path) {
  const auto last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

void CPathCompact::Compact(std::string& path, std::size_t width) {
  const std::size_t length = path.size();
  if (width >= length) return;
  const std::string name(FileNamePart(path));
  if (width < name.size()) {
    path = name;
    return;
  }

  // A POSIX path's volume part is the root and its first folder; a drive or network
  // path's starts after "C:" or after the two leading backslashes.
  const bool posix = path.front() == '/';
  const char separator = posix ? '/' : '\\';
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
