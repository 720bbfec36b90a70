#pragma once

// The file-system layer: everything core needs from the operating system.
// Paths are byte strings in the system's own encoding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talven::platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
inline constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }
#else
inline constexpr char kSeparator = '/';
inline constexpr bool IsSeparator(char c) { return c == '/'; }
#endif

// The process's current folder, or nothing when the system cannot tell.
std::optional<std::string> CurrentFolder();

// The user's own home folder, or nothing when the system cannot tell.
std::optional<std::string> UserHomeFolder();

// Whether two paths name the same existing folder (links and spellings followed).
bool SameFolder(const std::string& a, const std::string& b);

// The path made absolute against the current folder; unchanged when already absolute.
std::string AbsolutePath(const std::string& path);

// The tops of the folder tree: "/" here, the drives on Windows.
std::vector<std::string> RootFolders();

// A folder and a name in it, with one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// The short (8.3) form of an existing path; the path itself where the file system
// has no short names or the path does not exist.
std::string ShortPath(const std::string& path);

struct DirEntry {
  std::string longName;
  std::string alternateName;  // 8.3 name, empty when the file has none
  bool isFolder = false;
  bool hidden = false;  // a dot name here, the hidden or system attribute on Windows
};

// Every entry of a folder except "." and "..", in the order the system gives them.
// Nothing when the folder cannot be read.
std::vector<DirEntry> ListFolder(const std::string& folder);

enum class PathKind { Missing, File, Folder };
PathKind Status(const std::string& path);

bool CreateFolder(const std::string& path);

// Whether the user may write the file.
bool IsWritable(const std::string& path);

// Renames a file; fails, leaving both names alone, when the target exists.
bool RenameNoReplace(const std::string& from, const std::string& to);

// Reads at most maxBytes from the start of a file that is not a folder; nothing when it
// cannot be opened or read that far, since a short answer would pass for a short file.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes);
// Reads a whole file; nothing when it cannot be opened or read.
inline std::optional<std::string> ReadWholeFile(const std::string& path) {
  return ReadFilePrefix(path, static_cast<std::size_t>(-1));
}

struct ReplaceResult {
  enum class Outcome {
    Done,
    NotOpened,  // nothing was written: the folder is missing, the file read-only, ...
    NotWritten  // opened, but writing failed
  };
  Outcome outcome = Outcome::Done;
  std::string reason;  // the system's words for what failed
  bool previousKept = true;  // with NotWritten: the previous file is whole
  explicit operator bool() const { return outcome == Outcome::Done; }
};

// Replaces the whole file with the given bytes so that a reader sees either the
// previous file or the new one, never a part. An existing file keeps its owner, group
// and permissions; where a new file cannot be made beside it with them (the folder is
// not writable, the owner cannot be given), it is written in place, and on a failure
// there its previous bytes are put back where they can be. A link, even one whose
// target does not exist yet, is written through to its target. Temporary files that
// a run killed mid-save left in the folder are removed.
ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes);

// An advisory lock on a file, held until the object goes. Other holders wait for it;
// a lock taken on a file that was replaced meanwhile is taken again on the new one.
// Holds nothing when the file cannot be opened.
class FileLock {
 public:
  FileLock() = default;
  explicit FileLock(std::intptr_t handle) : m_handle(handle) {}
  FileLock(FileLock&& other) noexcept : m_handle(other.m_handle) { other.m_handle = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool Held() const { return m_handle != -1; }

 private:
  std::intptr_t m_handle = -1;  // a descriptor, or a Windows handle
};
FileLock LockFile(const std::string& path);

}  // namespace talven::platform
