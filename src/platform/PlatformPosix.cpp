#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace talven::platform {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all bytes, resuming after signals and short writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A new file beside the target, created exclusively so that no other file is touched.
int CreateSiblingTemp(const std::string& target, std::string& tempPath) {
  const std::string folder = ParentFolder(target);
  const std::string base = target.substr(target.find_last_of('/') + 1);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(attempt) + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

struct CloseDir {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: not every file system syncs folders
  ::close(fd);
}

}  // namespace

std::optional<std::string> CurrentFolder() {
  std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  if (!folder) return std::nullopt;
  return std::string(folder.get());
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  const auto current = CurrentFolder();
  if (!current) return path;
  if (path.empty() || path == ".") return *current;
  return *current + (current->back() == '/' ? "" : "/") + path;
}

std::vector<std::string> RootFolders() { return {"/"}; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

std::string ShortPath(const std::string& path) { return path; }

std::vector<DirEntry> ListFolder(const std::string& folder) {
  std::vector<DirEntry> entries;
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
  if (!dir) return entries;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // A link counts as what it points to, as the Windows file finder reports it.
      struct stat info {};
      isFolder = ::stat((prefix + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    entries.push_back(DirEntry{name, {}, isFolder, name.front() == '.'});
  }
  return entries;
}

PathKind Status(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
  return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
}

bool CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool IsWritable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // The file system lacks the flag: a hard link fails on an existing target too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    ::unlink(to.c_str());
    return false;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  // Neither is supported (FAT and some network file systems): look before renaming.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes(maxBytes, '\0');
  std::size_t filled = 0;
  while (filled < maxBytes) {
    const ssize_t got = ::read(fd, bytes.data() + filled, maxBytes - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes) {
  using Outcome = ReplaceResult::Outcome;
  std::string target = path;
  struct stat info {};
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return {Outcome::NotOpened, ErrorText(EISDIR)};
    // A read-only file stays as it is, as it would for a plain open for writing.
    if (::access(path.c_str(), W_OK) != 0) return {Outcome::NotOpened, ErrorText(errno)};
    // Replace what a link points to, not the link.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (real) target = real.get();
  }

  std::string tempPath;
  const int fd = CreateSiblingTemp(target, tempPath);
  if (fd < 0) return {Outcome::NotOpened, ErrorText(errno)};

  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    return ReplaceResult{Outcome::NotWritten, ErrorText(error)};
  };
  if (exists && ::fchmod(fd, info.st_mode & 07777) != 0) return fail(errno);
  if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  SyncFolder(ParentFolder(target));
  return {};
}

}  // namespace talven::platform
