// SPDX-License-Identifier: MIT
#pragma once

// The file-system layer: everything core needs from the operating system.
// Paths are byte strings in the system's own encoding.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talven::platform {

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
inline constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }
inline constexpr std::string_view kSeparators = "\\/";
// Whether the file system takes names that differ only in letter case for one name.
inline constexpr bool kNamesFoldCase = true;
#else
inline constexpr char kSeparator = '/';
inline constexpr bool IsSeparator(char c) { return c == '/'; }
inline constexpr std::string_view kSeparators = "/";
inline constexpr bool kNamesFoldCase = false;
#endif

// The process's current folder, or nothing when the system cannot tell.
std::optional<std::string> CurrentFolder();
// Makes a folder the process's current folder; false when it cannot be.
bool SetCurrentFolder(const std::string& path);

// The user's own home folder, or nothing when the system cannot tell.
std::optional<std::string> UserHomeFolder();

// Whether two paths name the same existing folder (links and spellings followed).
bool SameFolder(const std::string& a, const std::string& b);

// The path made absolute against the current folder; unchanged when already absolute.
std::string AbsolutePath(const std::string& path);
// Whether a path names its place from a root (/a here; C:\a or \\server\share on
// Windows), not from a current folder or drive.
bool IsAbsolutePath(std::string_view path);

// What tells an existing folder from every other, whatever path names it: its device and
// inode here, its volume and file index on Windows.
struct FolderId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FolderId&) const = default;
};
// The identity of a folder, links followed; nothing when it is no folder or cannot be
// looked at.
std::optional<FolderId> IdentifyFolder(const std::string& path);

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
  // A regular file, or a link to one: not a FIFO, a device, a dangling link or a loop.
  bool isFile = false;
  // A symbolic link or, on Windows, a junction: what it points to may lie anywhere.
  bool isLink = false;
};

// Hands each entry of a folder except "." and ".." to `each`, in the order the system
// gives them, one at a time: a folder of a million names is never held whole. False when
// the folder cannot be read, even after some entries: those are then no listing.
bool ReadFolderEntries(const std::string& folder, const std::function<void(const DirEntry&)>& each);
// Every entry of a folder, in one vector. Nothing when the folder cannot be read.
inline std::optional<std::vector<DirEntry>> ReadFolder(const std::string& folder) {
  std::vector<DirEntry> entries;
  if (!ReadFolderEntries(folder, [&entries](const DirEntry& entry) { entries.push_back(entry); }))
    return std::nullopt;
  return entries;
}
// The same, with no entries for a folder that cannot be read.
inline std::vector<DirEntry> ListFolder(const std::string& folder) {
  return ReadFolder(folder).value_or(std::vector<DirEntry>());
}
// How many bytes the system says a folder's entries take (on most file systems at least
// their names' bytes); 0 where it does not say.
std::uint64_t FolderBytes(const std::string& folder);

// Gives the memory of the whole pages within the bytes given back to the system, while
// the block they lie in stays allocated: a large list moved piece by piece into a new
// block need not hold both whole. What those pages held is lost. Where the system keeps
// such pages, nothing is given back.
void ReleasePages(void* from, std::size_t bytes);
// The size of those pages.
std::size_t PageSize();

// What a path names, links followed. Other: a FIFO, a device or a socket.
enum class PathKind { Missing, File, Folder, Other };
PathKind Status(const std::string& path);

// What a look at a file finds, links followed: what it is, and when its bytes last
// changed, in nanoseconds since 1970 as the system keeps the time.
struct FileLook {
  PathKind kind = PathKind::Missing;
  std::int64_t modified = 0;
};
FileLook LookAt(const std::string& path);

// Whether anything has that name: a file, a folder, or a link, even one to nothing.
bool NameTaken(const std::string& path);

bool CreateFolder(const std::string& path);

// Whether the user may write the file.
bool IsWritable(const std::string& path);

// Renames a file; fails, leaving both names alone, when the target exists.
bool RenameNoReplace(const std::string& from, const std::string& to);

// The words for a path that names something other than a regular file.
inline constexpr const char* kNotRegularFile = "not a regular file";

// Reads at most maxBytes of a regular file in pieces as they come (each read asking for no
// more than is still wanted), handing each to `piece`, which returns false to stop: a file
// of any size needs no more memory than a piece. A FIFO or a device is never opened for
// long nor read: it is refused. False, with the system's words in `reason` when given,
// when it cannot be opened or read; what was handed on before a failure stays so.
// Its size as the system tells it when it is opened, before the first piece, goes to `size`
// when given.
bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece,
                      std::string* reason = nullptr,
                      std::size_t maxBytes = static_cast<std::size_t>(-1),
                      std::size_t* size = nullptr);
// Reads at most maxBytes from the start of a regular file; nothing when it cannot be
// opened or read that far, since a short answer would pass for a short file.
inline std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t maxBytes,
                                                 std::string* reason = nullptr) {
  std::string bytes;
  std::size_t size = 0;
  const auto keep = [&](std::string_view piece) {
    // Room for the whole file at once: growing by doubling would hold it twice.
    if (bytes.empty()) bytes.reserve(std::max(std::min(size, maxBytes), piece.size()));
    bytes.append(piece);
    return true;
  };
  if (!ReadFileInPieces(path, keep, reason, maxBytes, &size)) return std::nullopt;
  return bytes;
}
// Reads a whole file; nothing when it cannot be opened or read.
inline std::optional<std::string> ReadWholeFile(const std::string& path,
                                                std::string* reason = nullptr) {
  return ReadFilePrefix(path, static_cast<std::size_t>(-1), reason);
}

struct ReplaceResult {
  enum class Outcome {
    Done,
    NotOpened,   // nothing was written: the folder is missing, the file read-only, ...
    NotWritten,  // opened, but writing failed
    Exists       // CreateNewFile: the name was taken; nothing was written
  };
  Outcome outcome = Outcome::Done;
  std::string reason;        // the system's words for what failed
  bool previousKept = true;  // with NotWritten: the previous file is whole
  explicit operator bool() const { return outcome == Outcome::Done; }
};

// Replaces the whole file with the given bytes so that a reader sees either the
// previous file or the new one, never a part. An existing file keeps its permissions,
// and its owner and group where the system lets the user give them (else the user who
// saves owns it, as with common editors). Another name of the file (a hard link) keeps
// the previous bytes. Where no new file can be made beside it (the folder is not
// writable), it is written in place, recoverably: the new bytes are first kept in the
// user's state folder, and a run that is killed meanwhile is finished by the next start
// (FinishInterruptedSaves). A link is written through to its target; anything but a
// regular file (a FIFO, a device, a link to nothing or a loop) is refused. This host's
// temporary files that killed runs left in the folder are removed.
//
// The bytes come in pieces from `produce`, which hands each to `write` in order and stops,
// returning false, once `write` does (that piece could not be written): a file of any size
// is saved through a buffer of the producer's choosing.
using PieceWriter = std::function<bool(std::string_view)>;
using BytesInPieces = std::function<bool(const PieceWriter& write)>;
ReplaceResult ReplaceFile(const std::string& path, const BytesInPieces& produce);
inline ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes) {
  return ReplaceFile(path, [&bytes](const PieceWriter& write) { return write(bytes); });
}

// Makes a file that must not exist yet, whole or not at all: Exists when the name is
// taken, by a file another run has just made, say.
ReplaceResult CreateNewFile(const std::string& path, const BytesInPieces& produce);
inline ReplaceResult CreateNewFile(const std::string& path, const std::string& bytes) {
  return CreateNewFile(path, [&bytes](const PieceWriter& write) { return write(bytes); });
}

// Removes this host's temporary files (of saves and of in-place recoveries) that runs,
// killed mid-save, left in the folder; files of running processes and of other hosts stay.
void RemoveDeadTemporaries(const std::string& folder);

// A name's bytes as UTF-8 text: as they are where they are valid UTF-8 (and the system's
// names are), converted from the ANSI code page on Windows; nothing where they cannot be
// read as text.
std::optional<std::string> NameAsUtf8(std::string_view name);

// Asks the system to back a large table with large pages where it can: a million keys
// looked up anywhere in it then miss the address cache far less often. Nothing where the
// system has no such pages.
void PreferLargePages(void* data, std::size_t bytes);

// A folder held open, so that its files are opened by their names alone: the drawings of
// one folder, a million of them, are found without walking the folder's path each time.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(const std::string& folder);
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept;
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  bool IsOpen() const;
  // Reads up to `size` bytes from the start of the file `name` (no separator in it) into
  // `head`, without waiting on a FIFO or device: how many, or -1 when it cannot be opened
  // or read. A FIFO, a socket or a terminal is never read from: -1.
  long ReadHead(const std::string& name, char* head, std::size_t size) const;
  // The same, with what the file is and when it changed going to `look` from the same
  // open: a file that is not a regular one is not read (-1).
  long ReadHead(const std::string& name, char* head, std::size_t size, FileLook& look) const;
  // A look at the file `name` (no separator in it).
  FileLook Look(const std::string& name) const;
  // The system's handle of the folder, for the calls that take many files at once.
  long Handle() const { return m_handle; }

 private:
  // Where the system lets one call close a run of descriptors, the files read are closed
  // a run at a time: the descriptors held still open.
  void CloseLater(int descriptor) const;
  void CloseHeld() const;

  std::string m_folder;  // with its separator
  long m_handle = -1;
  mutable std::array<int, 64> m_held{};
  mutable std::size_t m_heldCount = 0;
};

// A question about a file in a folder held open (or, with no folder, by its path): what it
// is, when it changed, and, when bytes are wanted, its first ones.
struct FileQuestion {
  static constexpr std::size_t kMostWanted = 32;
  const FolderHandle* folder = nullptr;
  std::string name;         // no separator in it, with a folder
  std::size_t wanted = 0;   // of its first bytes, at most kMostWanted; 0 for none
  FileLook look;            // the answers
  std::array<char, kMostWanted> head{};
  long got = -1;  // how many bytes were read; -1 when none were wanted, or none could be
};
// Answers many questions at once, as Look and ReadHead answer one: a file that is not a
// regular one is never read nor waited on. Where the system takes many calls in one, a
// few calls answer them all: a million files cost a million looks, not three million
// entries into the system.
void AnswerAll(std::span<FileQuestion> questions);

// A file written at its end only, each piece as it comes, and synced when asked: a log
// that a run killed outright leaves whole up to its last sync.
class AppendingFile {
 public:
  AppendingFile() = default;
  AppendingFile(AppendingFile&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}
  AppendingFile& operator=(AppendingFile&& other) noexcept;
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  ~AppendingFile();

  // Opens the file, made when missing (for the user alone); nothing, with the system's
  // words in `reason`, when it cannot be.
  static std::optional<AppendingFile> Open(const std::string& path, std::string& reason);
  bool Append(std::string_view bytes);
  // Its bytes on the disk.
  bool Sync();

 private:
  std::intptr_t m_handle = -1;
};

// The user's own configuration folder: $XDG_CONFIG_HOME/talven (~/.config/talven), or
// %APPDATA%\TALVEN on Windows. Empty when the system cannot tell.
std::string ConfigFolder();

// Where the user's own state lives: $XDG_STATE_HOME/talven (~/.local/state/talven), or
// %LOCALAPPDATA%\TALVEN on Windows. Empty when the system cannot tell.
std::string StateFolder();

// The in-place saves that killed runs of this host left unfinished, finished now.
struct FinishedSave {
  std::string path;       // the file the save was for; empty when that cannot be told
  bool finished = false;  // written whole; else left as it was (see reason)
  std::string reason;
  // The copy kept to finish it, when it is kept still (it could not be read or used).
  std::string journal = {};
};
std::vector<FinishedSave> FinishInterruptedSaves();

// How long a lock that another holder has is waited for: asked now and then with the time
// waited so far, it answers whether to go on waiting. Empty: as long as it takes.
using KeepWaiting = std::function<bool(std::chrono::milliseconds waited)>;

// An advisory lock on a file, held until the object goes. Other holders wait for it (as
// `keepWaiting` says); a lock taken on a file that was replaced meanwhile is taken again
// on the new one. Holds nothing when the file cannot be opened, or when the wait was
// given up (GaveUp).
class FileLock {
 public:
  FileLock() = default;
  explicit FileLock(std::intptr_t handle) : m_handle(handle) {}
  static FileLock GivenUp() {
    FileLock lock;
    lock.m_gaveUp = true;
    return lock;
  }
  FileLock(FileLock&& other) noexcept : m_handle(other.m_handle), m_gaveUp(other.m_gaveUp) {
    other.m_handle = -1;
  }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool Held() const { return m_handle != -1; }
  // Whether another holder kept it for longer than the caller would wait.
  bool GaveUp() const { return m_gaveUp; }

 private:
  std::intptr_t m_handle = -1;  // a descriptor, or a Windows handle
  bool m_gaveUp = false;
};
FileLock LockFile(const std::string& path, const KeepWaiting& keepWaiting = {});
// Holds off the saves of other runs that take this lock for the same existing file,
// without making any file (scripts sit in folders users look at): the file's own lock
// here, a named mutex of its path on Windows.
FileLock LockWhileSaving(const std::string& path, const KeepWaiting& keepWaiting = {});

// How often a wait for a lock looks again.
inline constexpr std::chrono::milliseconds kLockPoll{25};

}  // namespace talven::platform
