// SPDX-License-Identifier: MIT
// The plain floors of talven-cli's check and list --releases, as a C programmer would
// write them, for bench/against-floors.
//   talven_floor check SCRIPT      on a script of "_OPEN DRAWING _SAVEAS FORMAT OUTPUT _QUIT
//                                  _Y" lines: each drawing opened by its path, six bytes
//                                  read and closed; each output folder looked at once; the
//                                  outputs kept in a hash set, letter case aside, to find
//                                  two lines saving to one file. Prints what it found.
//   talven_floor releases FOLDER   the *.DWG names of the folder, sorted letter case
//                                  aside, each opened, its six bytes read and printed
//                                  before its name.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

int Releases(const char* folder) {
  DIR* listing = ::opendir(folder);
  if (!listing) return 2;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::size_t size = std::strlen(entry->d_name);
    if (size > 4 && ::strcasecmp(entry->d_name + size - 4, ".dwg") == 0)
      names.emplace_back(entry->d_name, size);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  const std::string prefix = std::string(folder) + "/";
  for (const std::string& name : names) {
    char head[7] = {};
    const int fd = ::open((prefix + name).c_str(), O_RDONLY | O_NONBLOCK);
    const bool read = fd >= 0 && ::read(fd, head, 6) == 6;
    if (fd >= 0) ::close(fd);
    std::printf("%s\t%s\n", read ? head : "-", name.c_str());
  }
  return 0;
}

int Check(const char* path) {
  std::FILE* script = std::fopen(path, "rb");
  if (!script) return 2;
  std::unordered_set<std::string> outputs, folders;
  std::size_t lines = 0, bad = 0, missingFolders = 0, twice = 0;
  std::string line, folded;
  char* buffer = nullptr;
  std::size_t room = 0;
  for (ssize_t got; (got = ::getline(&buffer, &room, script)) > 0;) {
    ++lines;
    std::string_view text(buffer, static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.starts_with("_OPEN ")) continue;
    text.remove_prefix(6);
    const std::size_t end = text.find(' ');
    const std::string drawing(text.substr(0, end));
    char head[6];
    const int fd = ::open(drawing.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0 || ::read(fd, head, sizeof head) != 6 || std::memcmp(head, "AC", 2) != 0) ++bad;
    if (fd >= 0) ::close(fd);
    // The output: the word after _SAVEAS and its format.
    const std::size_t save = text.find(" _SAVEAS ");
    if (save == std::string_view::npos) continue;
    std::string_view rest = text.substr(save + 9);
    rest.remove_prefix(rest.find(' ') + 1);
    const std::string_view output = rest.substr(0, rest.find(' '));
    const std::string folder(output.substr(0, output.rfind('/')));
    if (folders.insert(folder).second) {
      struct stat info {};
      if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) ++missingFolders;
    }
    folded.assign(output);
    for (char& c : folded)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!outputs.insert(folded).second) ++twice;
  }
  std::free(buffer);
  std::fclose(script);
  std::printf("%zu lines, %zu bad drawings, %zu missing folders, %zu saved twice\n", lines, bad,
              missingFolders, twice);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode == "check") return Check(argv[2]);
  if (mode == "releases") return Releases(argv[2]);
  std::fprintf(stderr, "usage: talven_floor check SCRIPT | talven_floor releases FOLDER\n");
  return 2;
}
