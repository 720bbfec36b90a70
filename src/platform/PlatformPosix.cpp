#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/Faults.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven::platform {
namespace {

// The calls that change files, counted for the fault plan of the tests.
FaultPlan g_plan;
long g_calls = 0;
unsigned long long g_written = 0;

bool Fails() { return g_plan.failAt != 0 && ++g_calls == g_plan.failAt; }

int Open(const char* path, int flags, mode_t mode = 0) {
  if (Fails()) {
    errno = g_plan.error;
    return -1;
  }
  return ::open(path, flags, mode);
}

ssize_t Write(int fd, const char* data, std::size_t size) {
  if (g_plan.diskBytes != 0 && g_written + size > g_plan.diskBytes) {
    // A full disk: what fits is written, then the write fails.
    const auto room = static_cast<std::size_t>(g_plan.diskBytes - std::min(g_written, g_plan.diskBytes));
    if (room > 0) {
      const ssize_t part = ::write(fd, data, room);
      if (part > 0) g_written += static_cast<unsigned long long>(part);
      return part;
    }
    errno = ENOSPC;
    return -1;
  }
  if (Fails()) {
    if (g_plan.shortWrite && size > 1) (void)::write(fd, data, size / 2);
    errno = g_plan.error;
    return -1;
  }
  const ssize_t written = ::write(fd, data, size);
  if (written > 0) g_written += static_cast<unsigned long long>(written);
  return written;
}

int Fsync(int fd) {
  if (Fails()) {
    errno = g_plan.error;
    return -1;
  }
  return ::fsync(fd);
}

int Close(int fd) {
  if (Fails()) {
    ::close(fd);
    errno = g_plan.error;
    return -1;
  }
  return ::close(fd);
}

int Rename(const char* from, const char* to) {
  if (Fails()) {
    errno = g_plan.error;
    return -1;
  }
  return ::rename(from, to);
}

int Link(const char* from, const char* to) {
  if (Fails()) {
    errno = g_plan.error;
    return -1;
  }
  return ::link(from, to);
}

std::string ErrorText(int error) { return std::strerror(error); }

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Writes all bytes, resuming after signals and short writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = Write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

struct CloseDir {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Removes the temporary files that runs killed mid-save left in the folder.
void RemoveStaleTemps(const std::string& folder) {
  std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const unsigned long owner = TempOwner(entry->d_name);
    // A number no process can have is not a process's file.
    if (owner == 0 || owner > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) continue;
    const auto pid = static_cast<pid_t>(owner);
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink((folder + "/" + entry->d_name).c_str());
  }
}

// A new file beside the target, created exclusively so that no other file is touched.
int CreateSiblingTemp(const std::string& target, std::string& tempPath) {
  const std::string folder = ParentFolder(target);
  const std::string base = BaseName(target);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/" + TempName(base, ::getpid(), attempt);
    const int fd = Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: not every file system syncs folders
  ::close(fd);
}

// What a chain of links ends in, whether that exists or not; the path itself when it
// is no link (or the chain does not end).
std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) return current;
    target.resize(static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : ParentFolder(current) + "/" + target;
  }
  return path;
}

// Writes an existing file in place, where it cannot be replaced; its previous bytes go
// back when the write fails and that can be done.
ReplaceResult WriteInPlace(const std::string& target, const std::string& bytes) {
  using Outcome = ReplaceResult::Outcome;
  const auto previous = ReadWholeFile(target);
  const int fd = Open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return {Outcome::NotOpened, ErrorText(errno)};
  const auto written = [&](const std::string& content) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, content.data(), content.size()) &&
           ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && Fsync(fd) == 0;
  };
  if (!written(bytes)) {
    const int error = errno;
    const bool restored = previous && written(*previous);
    ::close(fd);
    return {Outcome::NotWritten, ErrorText(error), restored};
  }
  if (Close(fd) != 0) return {Outcome::NotWritten, ErrorText(errno), false};
  return {};
}

}  // namespace

void SetFaultPlan(const FaultPlan& plan) {
  g_plan = plan;
  g_calls = 0;
  g_written = 0;
}

long FaultCalls() { return g_calls; }

std::string FaultReason(int error) { return ErrorText(error); }

std::optional<std::string> CurrentFolder() {
  std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  if (!folder) return std::nullopt;
  return std::string(folder.get());
}

std::optional<std::string> UserHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home);
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir || !*found->pw_dir)
    return std::nullopt;
  return std::string(found->pw_dir);
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat first{}, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         S_ISDIR(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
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
  if (Link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) return true;
    ::unlink(to.c_str());
    return false;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  // Neither is supported (FAT and some network file systems): look before renaming.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) return false;
  return Rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode)) {
    bytes.emplace();
    char buffer[65536];
    while (bytes->size() < maxBytes) {
      const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - bytes->size()));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        bytes.reset();
        break;
      }
      if (got == 0) break;
      bytes->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes) {
  using Outcome = ReplaceResult::Outcome;
  const std::string target = FollowLinks(path);
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return {Outcome::NotOpened, ErrorText(EISDIR)};
    // A read-only file stays as it is, as it would for a plain open for writing.
    if (::access(target.c_str(), W_OK) != 0) return {Outcome::NotOpened, ErrorText(errno)};
  }
  const std::string folder = ParentFolder(target);
  RemoveStaleTemps(folder);

  std::string tempPath;
  const int fd = CreateSiblingTemp(target, tempPath);
  if (fd < 0) {
    // A file the user may write in a folder the user may not: written where it is.
    if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
      return WriteInPlace(target, bytes);
    return {Outcome::NotOpened, ErrorText(errno)};
  }
  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    return ReplaceResult{Outcome::NotWritten, ErrorText(error)};
  };
  if (exists) {
    // The file keeps its owner and group; where they cannot be given to a new file,
    // the file is written in place.
    struct stat made {};
    if (::fstat(fd, &made) != 0) return fail(errno);
    if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
        ::fchown(fd, info.st_uid, info.st_gid) != 0) {
      ::close(fd);
      ::unlink(tempPath.c_str());
      return WriteInPlace(target, bytes);
    }
    if (::fchmod(fd, info.st_mode & 07777) != 0) return fail(errno);
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(errno);
  if (Fsync(fd) != 0) return fail(errno);
  if (Close(fd) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  if (Rename(tempPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  SyncFolder(folder);
  return {};
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_handle != -1) ::close(static_cast<int>(m_handle));
    m_handle = other.m_handle;
    other.m_handle = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_handle != -1) ::close(static_cast<int>(m_handle));  // closing releases the lock
}

FileLock LockFile(const std::string& path) {
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd);
        return {};
      }
    }
    // A save that replaced the file meanwhile made another file under the name: lock that.
    struct stat locked {}, named {};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
      return FileLock(static_cast<std::intptr_t>(fd));
    ::close(fd);
  }
}

}  // namespace talven::platform
