// SPDX-License-Identifier: MIT
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "platform/FaultSeam.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven::platform {
namespace {

// Every file-system call that reads or changes files goes through the fault seam of the
// tests: a call it fails sets errno and returns as the system call would.
using seam::Check;

template <typename Result>
Result Failed(int error, Result result) {
  errno = error;
  return result;
}

int Open(const char* path, int flags, mode_t mode = 0) {
  if (const int error = Check(FileCall::Open, path)) return Failed(error, -1);
  return ::open(path, flags, mode);
}

ssize_t Read(int fd, char* buffer, std::size_t size) {
  if (const int error = Check(FileCall::Read)) return Failed<ssize_t>(error, -1);
  return ::read(fd, buffer, size);
}

DIR* OpenFolder(const char* path) {
  if (const int error = Check(FileCall::ReadFolder, path)) return Failed<DIR*>(error, nullptr);
  return ::opendir(path);
}

const dirent* NextEntry(DIR* dir) {
  if (const int error = Check(FileCall::Read)) return Failed<const dirent*>(error, nullptr);
  return ::readdir(dir);
}

ssize_t Write(int fd, const char* data, std::size_t size) {
  const seam::WritePlan plan = seam::PlanWrite(size);
  ssize_t written = 0;
  if (plan.bytes > 0) {
    written = ::write(fd, data, plan.bytes);
    if (written > 0) seam::Wrote(static_cast<std::size_t>(written));
  }
  if (plan.error != 0 && written >= 0) return Failed<ssize_t>(plan.error, -1);
  return written;
}

int Fsync(int fd) {
  if (const int error = Check(FileCall::Sync)) return Failed(error, -1);
  // A signal that interrupts the sync is not a failed sync.
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result;
}

int Close(int fd) {
  if (const int error = Check(FileCall::Close)) {
    ::close(fd);
    return Failed(error, -1);
  }
  return ::close(fd);
}

int Rename(const char* from, const char* to) {
  if (const int error = Check(FileCall::Rename, to)) return Failed(error, -1);
  return ::rename(from, to);
}

int RenameExclusive(const char* from, const char* to) {
  if (const int error = Check(FileCall::Rename, to)) return Failed(error, -1);
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Link(const char* from, const char* to) {
  if (const int error = Check(FileCall::Link, to)) return Failed(error, -1);
  return ::link(from, to);
}

int Unlink(const char* path) {
  if (const int error = Check(FileCall::Unlink, path)) return Failed(error, -1);
  return ::unlink(path);
}

int Truncate(int fd, off_t size) {
  if (const int error = Check(FileCall::Truncate)) return Failed(error, -1);
  return ::ftruncate(fd, size);
}

off_t Seek(int fd, off_t offset) {
  if (const int error = Check(FileCall::Seek)) return Failed<off_t>(error, -1);
  return ::lseek(fd, offset, SEEK_SET);
}

int Chmod(int fd, mode_t mode) {
  if (const int error = Check(FileCall::Chmod)) return Failed(error, -1);
  return ::fchmod(fd, mode);
}

int Chown(int fd, uid_t owner, gid_t group) {
  if (const int error = Check(FileCall::Chown)) return Failed(error, -1);
  return ::fchown(fd, owner, group);
}

int Flock(int fd, int how) {
  if (const int error = Check(FileCall::Lock)) return Failed(error, -1);
  return ::flock(fd, how);
}

int MakeFolder(const char* path, mode_t mode) {
  if (const int error = Check(FileCall::MakeFolder, path)) return Failed(error, -1);
  return ::mkdir(path, mode);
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

bool ProcessGone(unsigned long owner) {
  // A number no process can have is not a process's file.
  if (owner == 0 || owner > static_cast<unsigned long>(std::numeric_limits<pid_t>::max()))
    return false;
  const auto pid = static_cast<pid_t>(owner);
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that this host's runs, killed mid-save, left in the folder.
void RemoveStaleTemps(const std::string& folder) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  std::unique_ptr<DIR, CloseDir> dir(OpenFolder(where.c_str()));
  if (!dir) return;
  while (const dirent* entry = NextEntry(dir.get())) {
    if (ProcessGone(TempOwner(entry->d_name))) Unlink(JoinPath(where, entry->d_name).c_str());
  }
}

// A new file beside the target, created exclusively so that no other file is touched.
int CreateSiblingTemp(const std::string& target, std::string& tempPath, mode_t mode = 0666) {
  const std::string folder = ParentFolder(target);
  const std::string base = BaseName(target);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "/" + TempName(base, static_cast<unsigned long>(::getpid()), attempt);
    const int fd = Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void SyncFolder(const std::string& folder) {
  const int fd = Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Fsync(fd);  // best effort: not every file system syncs folders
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

// Writes what the producer makes, piece by piece: the errno of the write that failed, or
// 0 when all was written.
int WriteProduced(int fd, const BytesInPieces& produce) {
  int error = 0;
  const bool written = produce([fd, &error](std::string_view piece) {
    if (WriteAll(fd, piece.data(), piece.size())) return true;
    error = errno;
    return false;
  });
  return written ? 0 : (error != 0 ? error : EIO);
}

// A new file written whole under a temporary name beside the target, synced: the
// temporary's path, or nothing after setting the result.
std::optional<std::string> WriteSiblingTemp(const std::string& target, const BytesInPieces& produce,
                                            ReplaceResult& result, mode_t mode = 0666) {
  using Outcome = ReplaceResult::Outcome;
  std::string tempPath;
  const int fd = CreateSiblingTemp(target, tempPath, mode);
  if (fd < 0) {
    result = {Outcome::NotOpened, ErrorText(errno)};
    return std::nullopt;
  }
  if (const int error = WriteProduced(fd, produce); error != 0) {
    result = {Outcome::NotWritten, ErrorText(error)};
    ::close(fd);
    Unlink(tempPath.c_str());
    return std::nullopt;
  }
  if (Fsync(fd) != 0) {
    result = {Outcome::NotWritten, ErrorText(errno)};
    ::close(fd);
    Unlink(tempPath.c_str());
    return std::nullopt;
  }
  if (Close(fd) != 0) {
    result = {Outcome::NotWritten, ErrorText(errno)};
    Unlink(tempPath.c_str());
    return std::nullopt;
  }
  return tempPath;
}

bool MakeFolders(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent = ParentFolder(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  return MakeFolder(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Overwrites an open file from its start with the bytes, cut to their length, synced.
bool Overwrite(int fd, const std::string& content) {
  return Seek(fd, 0) == 0 && WriteAll(fd, content.data(), content.size()) &&
         Truncate(fd, static_cast<off_t>(content.size())) == 0 && Fsync(fd) == 0;
}

// Keeps what an in-place save is about to do in the state folder, whole (written under a
// temporary name, then renamed): the path of the recovery file, or nothing.
std::optional<std::string> KeepRecovery(const RecoveryRecord& record, std::string& reason) {
  const std::string folder = StateFolder();
  const auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    reason = "no recovery copy can be kept in " +
             (folder.empty() ? std::string("the state folder") : folder) + why;
    return std::nullopt;
  };
  if (folder.empty() || !MakeFolders(folder)) return refuse("");
  ReplaceResult result;
  const std::string encoded = EncodeRecovery(record);
  const auto temp = WriteSiblingTemp(
      folder + "/recovery", [&encoded](const PieceWriter& write) { return write(encoded); }, result,
      0600);
  if (!temp) return refuse(": " + result.reason);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        folder + "/" +
        TempName("inplace", static_cast<unsigned long>(::getpid()), attempt, kRecoverySuffix);
    if (RenameNoReplace(*temp, path)) {
      SyncFolder(folder);
      return path;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  Unlink(temp->c_str());
  return refuse(": " + ErrorText(error));
}

void DropRecovery(const std::string& path) {
  Unlink(path.c_str());
  SyncFolder(ParentFolder(path));
}

// Writes an existing file in place, where it cannot be replaced (its folder is not
// writable). The new bytes are kept in the state folder first, so that a kill or a
// failure that leaves the file torn is finished by the next start; on a failure the
// previous bytes go back where they can, and then nothing is left to finish.
ReplaceResult WriteInPlace(const std::string& target, const std::string& bytes) {
  using Outcome = ReplaceResult::Outcome;
  std::string reason;
  const auto previous = ReadWholeFile(target, &reason);
  if (!previous) return {Outcome::NotOpened, reason};
  const int fd = Open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {Outcome::NotOpened, ErrorText(errno)};
  const auto recovery = KeepRecovery({target, *previous, bytes}, reason);
  if (!recovery) {
    ::close(fd);
    return {Outcome::NotOpened, reason};
  }
  if (!Overwrite(fd, bytes)) {
    const int error = errno;
    const bool restored = Overwrite(fd, *previous);
    ::close(fd);
    if (restored) DropRecovery(*recovery);
    return {Outcome::NotWritten,
            ErrorText(error) + (restored ? "" : "; the save is finished at the next start"),
            restored};
  }
  if (Close(fd) != 0) return {Outcome::NotWritten, ErrorText(errno), false};
  DropRecovery(*recovery);
  return {};
}

// The file a path names, after its links: a regular file, nothing yet, or a refusal.
// `exists` tells whether there is a file, `info` what it is.
std::optional<std::string> CheckTarget(const std::string& path, const std::string& target,
                                       bool& exists, struct stat& info) {
  exists = ::stat(target.c_str(), &info) == 0;
  if (exists) {
    if (S_ISDIR(info.st_mode)) return ErrorText(EISDIR);
    if (!S_ISREG(info.st_mode)) return kNotRegularFile;
    // A read-only file stays as it is, as it would for a plain open for writing.
    if (::access(target.c_str(), W_OK) != 0) return ErrorText(errno);
    return std::nullopt;
  }
  if (errno == ELOOP) return ErrorText(ELOOP);
  // A link to nothing is not written through: it could name any file of the user's.
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    return "a link to " + target + ", which does not exist";
  return std::nullopt;
}

}  // namespace

std::string FaultReason(int error) { return ErrorText(error); }

std::optional<std::string> CurrentFolder() {
  std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  if (!folder) return std::nullopt;
  return std::string(folder.get());
}

bool SetCurrentFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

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

std::optional<FolderId> IdentifyFolder(const std::string& path) {
  struct stat info {};
  if (::stat(path.empty() ? "." : path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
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

void PreferLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only the whole large pages within the block can be advised.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLargePage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

FolderHandle::FolderHandle(const std::string& folder)
    : m_folder(folder.empty() || folder.back() == '/' ? folder : folder + '/'),
      m_handle(Open(folder.empty() ? "." : folder.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK)) {}

FolderHandle::~FolderHandle() {
  CloseHeld();
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_folder(std::move(other.m_folder)),
      m_handle(std::exchange(other.m_handle, -1)),
      m_held(other.m_held),
      m_heldCount(std::exchange(other.m_heldCount, 0)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    CloseHeld();
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
    m_folder = std::move(other.m_folder);
    m_handle = std::exchange(other.m_handle, -1);
    m_held = other.m_held;
    m_heldCount = std::exchange(other.m_heldCount, 0);
  }
  return *this;
}

void FolderHandle::CloseLater(int descriptor) const {
  if (m_heldCount == m_held.size()) CloseHeld();
  m_held[m_heldCount++] = descriptor;
}

void FolderHandle::CloseHeld() const {
  // The system gives each open the lowest free number: the files of one folder read one
  // after another hold runs of numbers, broken only where others hold one.
  std::sort(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(m_heldCount));
  for (std::size_t first = 0; first < m_heldCount;) {
    std::size_t last = first;
    while (last + 1 < m_heldCount && m_held[last + 1] == m_held[last] + 1) ++last;
    const auto from = static_cast<unsigned>(m_held[first]), to = static_cast<unsigned>(m_held[last]);
    if (from == to || ::close_range(from, to, 0) != 0) {
      for (unsigned fd = from; fd <= to; ++fd) ::close(static_cast<int>(fd));
    }
    first = last + 1;
  }
  m_heldCount = 0;
}

bool FolderHandle::IsOpen() const { return m_handle >= 0; }

long FolderHandle::ReadHead(const std::string& name, char* head, std::size_t size) const {
  if (seam::g_active) {
    if (const int error = Check(FileCall::Open, (m_folder + name).c_str()))
      return Failed(error, -1L);
  }
  const int fd = ::openat(static_cast<int>(m_handle), name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // Read at an offset, which a FIFO or a terminal refuses: none of their bytes is taken,
  // and no call is spent asking what the file is.
  ssize_t got = -1;
  if (const int error = Check(FileCall::Read)) {
    errno = error;
  } else {
    while ((got = ::pread(fd, head, size, 0)) < 0 && errno == EINTR) {
    }
  }
  CloseLater(fd);
  return got < 0 ? -1 : static_cast<long>(got);
}

namespace {

FileLook LookOf(const struct stat& info) {
  const PathKind kind = S_ISDIR(info.st_mode)   ? PathKind::Folder
                        : S_ISREG(info.st_mode) ? PathKind::File
                                                : PathKind::Other;
  return {kind, std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

long FolderHandle::ReadHead(const std::string& name, char* head, std::size_t size,
                            FileLook& look) const {
  look = {};
  if (seam::g_active) {
    if (const int error = Check(FileCall::Open, (m_folder + name).c_str()))
      return Failed(error, -1L);
  }
  const int fd = ::openat(static_cast<int>(m_handle), name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A name that is there but cannot be opened is not missing.
    if (errno != ENOENT && errno != ENOTDIR) look = Look(name);
    return -1;
  }
  ssize_t got = -1;
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    look = LookOf(info);
    if (look.kind == PathKind::File) {
      if (const int error = Check(FileCall::Read)) {
        errno = error;
      } else {
        while ((got = ::pread(fd, head, size, 0)) < 0 && errno == EINTR) {
        }
      }
    }
  }
  CloseLater(fd);
  return got < 0 ? -1 : static_cast<long>(got);
}

FileLook FolderHandle::Look(const std::string& name) const {
  struct stat info {};
  if (::fstatat(static_cast<int>(m_handle), name.c_str(), &info, 0) != 0) return {};
  return LookOf(info);
}

FileLook LookAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return LookOf(info);
}

std::vector<std::string> RootFolders() { return {"/"}; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

std::string ShortPath(const std::string& path) { return path; }

std::size_t PageSize() {
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

void ReleasePages(void* from, std::size_t bytes) {
  const std::uintptr_t page = PageSize();
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  const std::uintptr_t begin = (start + page - 1) / page * page,
                       end = (start + bytes) / page * page;
  // Refused only for pages that are not the process's own, which these are.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

bool ReadFolderEntries(const std::string& folder,
                       const std::function<void(const DirEntry&)>& each) {
  std::unique_ptr<DIR, CloseDir> dir(OpenFolder(folder.empty() ? "." : folder.c_str()));
  if (!dir) return false;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  DirEntry entry;  // one for all: its name keeps its room from one entry to the next
  for (;;) {
    errno = 0;
    const dirent* found = NextEntry(dir.get());
    if (!found) return errno == 0;
    const std::string_view name = found->d_name;
    if (name == "." || name == "..") continue;
    entry.longName.assign(name);
    entry.isFolder = found->d_type == DT_DIR;
    entry.isFile = found->d_type == DT_REG;
    if (found->d_type == DT_UNKNOWN || found->d_type == DT_LNK) {
      // A link counts as what it points to, as the Windows file finder reports it.
      struct stat info {};
      const bool known = ::stat((prefix + entry.longName).c_str(), &info) == 0;
      entry.isFolder = known && S_ISDIR(info.st_mode);
      entry.isFile = known && S_ISREG(info.st_mode);
    }
    entry.hidden = name.front() == '.';
    entry.isLink = found->d_type == DT_LNK;
    if (found->d_type == DT_UNKNOWN) {
      struct stat own {};
      entry.isLink = ::lstat((prefix + entry.longName).c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    }
    each(entry);
  }
}

std::uint64_t FolderBytes(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

PathKind Status(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
  if (S_ISDIR(info.st_mode)) return PathKind::Folder;
  return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

bool NameTaken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool CreateFolder(const std::string& path) { return MakeFolder(path.c_str(), 0777) == 0; }

bool IsWritable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (RenameExclusive(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // The file system lacks the flag: a hard link fails on an existing target too.
  if (Link(from.c_str(), to.c_str()) == 0) {
    if (Unlink(from.c_str()) == 0) return true;
    Unlink(to.c_str());
    return false;
  }
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
  // Neither is supported (FAT and some network file systems): look before renaming.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) return false;
  return Rename(from.c_str(), to.c_str()) == 0;
}

namespace {

// Reads at most maxBytes of a file, each read asking for no more than is still wanted.
bool ReadPieces(const std::string& path, std::size_t maxBytes,
                const std::function<bool(std::string_view)>& piece, std::string* reason,
                std::size_t* fileSize) {
  const auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  // Without blocking, so that a FIFO cannot hold the program in its open.
  const int fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(ErrorText(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    ::close(fd);
    if (info.st_mode == 0) return fail(ErrorText(error));
    return fail(S_ISDIR(info.st_mode) ? ErrorText(EISDIR) : std::string(kNotRegularFile));
  }
  // Pieces of 1 MiB at most; a small file gets a buffer of its size (and one byte, to
  // see its end), not a megabyte of zeros.
  const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
  if (fileSize) *fileSize = size;
  std::vector<char> buffer(std::min({maxBytes, size + 1, std::size_t{1} << 20}));
  for (std::size_t read = 0; read < maxBytes;) {
    const ssize_t got = Read(fd, buffer.data(), std::min(buffer.size(), maxBytes - read));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return fail(ErrorText(error));
    }
    if (got == 0) break;
    read += static_cast<std::size_t>(got);
    if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
  }
  ::close(fd);
  return true;
}

}  // namespace

bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece,
                      std::string* reason, std::size_t maxBytes, std::size_t* size) {
  return ReadPieces(path, maxBytes, piece, reason, size);
}

ReplaceResult ReplaceFile(const std::string& path, const BytesInPieces& produce) {
  using Outcome = ReplaceResult::Outcome;
  const std::string target = FollowLinks(path);
  struct stat info {};
  bool exists = false;
  if (auto refusal = CheckTarget(path, target, exists, info)) return {Outcome::NotOpened, *refusal};
  const std::string folder = ParentFolder(target);
  RemoveStaleTemps(folder);

  std::string tempPath;
  const int fd = CreateSiblingTemp(target, tempPath);
  if (fd < 0) {
    // A file the user may write in a folder the user may not: written where it is.
    // That keeps the previous and the new bytes whole, to finish a killed save with.
    if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      std::string bytes;
      const bool produced = produce([&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
      });
      if (!produced) return {Outcome::NotWritten, ErrorText(EIO)};
      return WriteInPlace(target, bytes);
    }
    return {Outcome::NotOpened, ErrorText(errno)};
  }
  const auto fail = [&](int error) {
    ::close(fd);
    Unlink(tempPath.c_str());
    return ReplaceResult{Outcome::NotWritten, ErrorText(error)};
  };
  if (exists) {
    // The file keeps its owner and group where the system lets the user give them;
    // else the user who saves owns it, as with common editors.
    struct stat made {};
    if (::fstat(fd, &made) != 0) return fail(errno);
    if ((made.st_uid != info.st_uid || made.st_gid != info.st_gid) &&
        Chown(fd, info.st_uid, info.st_gid) != 0)
      (void)Chown(fd, static_cast<uid_t>(-1), info.st_gid);
    if (Chmod(fd, info.st_mode & 07777) != 0) return fail(errno);
  }
  if (const int error = WriteProduced(fd, produce); error != 0) return fail(error);
  if (Fsync(fd) != 0) return fail(errno);
  if (Close(fd) != 0) {
    const int error = errno;
    Unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  if (Rename(tempPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    Unlink(tempPath.c_str());
    return {Outcome::NotWritten, ErrorText(error)};
  }
  SyncFolder(folder);
  return {};
}

ReplaceResult CreateNewFile(const std::string& path, const BytesInPieces& produce) {
  using Outcome = ReplaceResult::Outcome;
  if (NameTaken(path)) return {Outcome::Exists, ErrorText(EEXIST)};
  const std::string folder = ParentFolder(path);
  RemoveStaleTemps(folder);
  ReplaceResult result;
  const auto temp = WriteSiblingTemp(path, produce, result);
  if (!temp) return result;
  if (!RenameNoReplace(*temp, path)) {
    const int error = errno;
    Unlink(temp->c_str());
    return {error == EEXIST ? Outcome::Exists : Outcome::NotWritten, ErrorText(error)};
  }
  SyncFolder(folder);
  return {};
}

void RemoveDeadTemporaries(const std::string& folder) { RemoveStaleTemps(folder); }

std::optional<std::string> NameAsUtf8(std::string_view name) {
  // The names are UTF-8 wherever the system's locale is: bytes that are not are no text.
  std::size_t at = 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
  while (at < name.size()) {
    const unsigned char lead = byte(at);
    std::size_t more = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      code = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (more > name.size() - at - 1) return std::nullopt;
    for (std::size_t i = 1; i <= more; ++i) {
      if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // No longer form than needed, no surrogate, nothing past U+10FFFF.
    const std::uint32_t least = more == 2 ? 0x800 : more == 3 ? 0x10000 : 0x80;
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
    at += more + 1;
  }
  return std::string(name);
}

std::optional<AppendingFile> AppendingFile::Open(const std::string& path, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    reason = ErrorText(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    reason = kNotRegularFile;
    return std::nullopt;
  }
  AppendingFile file;
  file.m_handle = fd;
  return file;
}

AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept {
  if (this != &other) {
    if (m_handle >= 0) ::close(static_cast<int>(m_handle));
    m_handle = std::exchange(other.m_handle, -1);
  }
  return *this;
}

AppendingFile::~AppendingFile() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

bool AppendingFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(static_cast<int>(m_handle), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AppendingFile::Sync() { return ::fdatasync(static_cast<int>(m_handle)) == 0; }

std::string ConfigFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
    return JoinPath(config, "talven");
  const auto home = UserHomeFolder();
  return home ? JoinPath(*home, ".config/talven") : std::string();
}

std::string StateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return JoinPath(state, "talven");
  const auto home = UserHomeFolder();
  return home ? JoinPath(*home, ".local/state/talven") : std::string();
}

std::vector<FinishedSave> FinishInterruptedSaves() {
  std::vector<FinishedSave> finished;
  const std::string folder = StateFolder();
  std::unique_ptr<DIR, CloseDir> dir(folder.empty() ? nullptr : OpenFolder(folder.c_str()));
  if (!dir) return finished;
  RemoveStaleTemps(folder);  // recovery copies that killed runs did not get to keep
  std::vector<std::string> names;
  while (const dirent* entry = NextEntry(dir.get()))
    if (ProcessGone(TempOwner(entry->d_name, kRecoverySuffix))) names.emplace_back(entry->d_name);
  for (const std::string& name : names) {
    const std::string recoveryPath = folder + "/" + name;
    std::string unread;
    const auto bytes = ReadWholeFile(recoveryPath, &unread);
    if (!bytes) {
      // Kept for the next start: it may be all that can finish the file.
      finished.push_back(
          {{}, false, "the copy kept to finish it cannot be read (" + unread + ")", recoveryPath});
      continue;
    }
    const auto record = DecodeRecovery(*bytes);
    if (!record) {
      // Cut short or changed: it cannot finish the save, but it is all that is left of it,
      // and it is not thrown away unread by the user.
      finished.push_back({RecoveryTarget(*bytes).value_or(std::string()), false,
                          "the copy kept to finish it is damaged", recoveryPath});
      continue;
    }
    FinishedSave save{record->target, false, {}};
    bool settled = false;  // nothing is left to finish, whatever happened
    std::string reason;
    const auto now = ReadWholeFile(record->target, &reason);
    if (!now) {
      save.reason = reason;
    } else if (*now == record->next) {
      save.finished = settled = true;
    } else if (!IsTornBetween(*now, record->previous, record->next)) {
      save.reason = "the file was saved again since; that save is kept";
      settled = true;
    } else {
      const int fd = Open(record->target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      save.finished = settled = fd >= 0 && Overwrite(fd, record->next);
      if (!save.finished) save.reason = ErrorText(errno);
      if (fd >= 0) ::close(fd);
    }
    if (settled) DropRecovery(recoveryPath);
    finished.push_back(std::move(save));
  }
  return finished;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (m_handle != -1) ::close(static_cast<int>(m_handle));
    m_handle = other.m_handle;
    m_gaveUp = other.m_gaveUp;
    other.m_handle = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_handle != -1) ::close(static_cast<int>(m_handle));  // closing releases the lock
}

namespace {

constexpr int kWaitGivenUp = -1;

// Takes the lock on an open file, waiting as `keepWaiting` says: 0 when taken, else the
// errno of the failure, or kWaitGivenUp.
int TakeLock(int fd, const KeepWaiting& keepWaiting) {
  if (!keepWaiting) {
    while (Flock(fd, LOCK_EX) != 0)
      if (errno != EINTR) return errno;
    return 0;
  }
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (Flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    if (!keepWaiting(waited)) return kWaitGivenUp;
    ::usleep(static_cast<useconds_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(kLockPoll).count()));
  }
}

}  // namespace

FileLock LockFile(const std::string& path, const KeepWaiting& keepWaiting) {
  for (;;) {
    const int fd = Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      return {};
    }
    if (const int error = TakeLock(fd, keepWaiting); error != 0) {
      ::close(fd);
      return error == kWaitGivenUp ? FileLock::GivenUp() : FileLock();
    }
    // A save that replaced the file meanwhile made another file under the name: lock that.
    struct stat locked {
    }, named{};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
      return FileLock(static_cast<std::intptr_t>(fd));
    ::close(fd);
  }
}

FileLock LockWhileSaving(const std::string& path, const KeepWaiting& keepWaiting) {
  return LockFile(path, keepWaiting);
}

}  // namespace talven::platform
