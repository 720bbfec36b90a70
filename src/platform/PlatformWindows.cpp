// SPDX-License-Identifier: MIT
// The file-system layer on the ANSI (8-bit) Win32 calls, so that paths and names stay the
// bytes the record holds, in the system's code page.

#include <windows.h>
// The layer's own ReplaceFile, not the Win32 macro of that name.
#undef ReplaceFile

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/FaultSeam.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven::platform {
namespace {

// The Win32 error a plan's errno stands for.
DWORD Win32Error(int error) {
  // An errno with no case of its own, such as EIO, becomes ERROR_WRITE_FAULT, so a planned fault
  // never turns into a success code.
  switch (error) {
    case ENOSPC:
      return ERROR_DISK_FULL;
    case EACCES:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_WRITE_FAULT;
  }
}

// Every file-system call that reads or changes files asks the fault seam of the tests
// first: a call it fails sets the last error and returns as the system call would.
bool Fails(FileCall kind, const std::string& path = {}) {
  const int error = seam::Check(kind, path.c_str());
  if (error != 0) SetLastError(Win32Error(error));
  return error != 0;
}

// Takes the system's own message for the code, or "error N" when it has none. FormatMessageA
// allocates the text itself, which is why LocalFree must release it and why `text` stays null on
// failure. The inserts are ignored because no arguments are passed for them. System messages end
// in a full stop and a line break, so "Access is denied.\r\n" comes back as "Access is denied".
std::string ErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

// Failure is INVALID_HANDLE_VALUE, not null, with the reason in the last error. All sharing is
// allowed, delete included, so another program can still read, rename or remove the file while it
// is open here. Attributes of 0 stand for a normal file.
HANDLE Open(const std::string& path, DWORD access, DWORD disposition, DWORD attributes = 0) {
  if (Fails(FileCall::Open, path)) return INVALID_HANDLE_VALUE;
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, attributes ? attributes : FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// Writes as much as the seam's plan allows and then reports the planned error, so a test can have
// a disk fill up halfway through a piece. The bytes before the fault do reach the file, and
// `written` counts them even when the result is false.
bool Write(HANDLE file, const char* data, DWORD size, DWORD& written) {
  const seam::WritePlan plan = seam::PlanWrite(size);
  written = 0;
  bool done = true;
  if (plan.bytes > 0) {
    done = WriteFile(file, data, static_cast<DWORD>(plan.bytes), &written, nullptr) != 0;
    // The seam is told what the system really wrote, which can be less than planned.
    seam::Wrote(written);
  }
  // A real failure comes first and keeps its own last error; the planned one counts only after a
  // write that worked.
  if (done && plan.error != 0) {
    SetLastError(Win32Error(plan.error));
    return false;
  }
  return done;
}

bool Flush(HANDLE file) {
  if (Fails(FileCall::Sync)) return false;
  return FlushFileBuffers(file) != 0;
}

// The handle is given up whatever the result, so a caller must not close it again after a false.
bool Close(HANDLE file) {
  if (Fails(FileCall::Close)) {
    // A planned failure still closes the real handle, or it would leak and keep the file open.
    // CloseHandle may change the last error, so the planned one is put back after it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return false;
  }
  return CloseHandle(file) != 0;
}

// The seam is asked about the target, not the source: a test names the file being saved rather
// than its temporary.
bool Move(const std::string& from, const std::string& to, DWORD flags) {
  if (Fails(FileCall::Rename, to)) return false;
  return MoveFileExA(from.c_str(), to.c_str(), flags) != 0;
}

bool Delete(const std::string& path) {
  if (Fails(FileCall::Unlink, path)) return false;
  return DeleteFileA(path.c_str()) != 0;
}

// "C:\dir\a.txt" gives "C:\dir" and "a.txt" gives ".". For "C:\a.txt" the cut is at 2 and the
// separator is kept, since "C:" alone would mean the current folder of that drive and not its
// root.
std::string ParentFolder(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  if (cut == 2 && path.size() > 1 && path[1] == ':') return path.substr(0, 3);  // "C:\"
  return path.substr(0, cut);
}

// With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// WriteFile takes a 32-bit size and may write less than asked, so the bytes go in chunks of at
// most 1 GiB and `done` moves on by what was really written. For 2.5 GiB that means chunks of 1, 1
// and 0.5 GiB. Empty input succeeds without a call.
bool WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!Write(file, bytes.data() + done, chunk, written)) return false;
    done += written;
  }
  return true;
}

// Writes what the producer makes, piece by piece; the error of a failed write stays the
// last error.
bool WriteProduced(HANDLE file, const BytesInPieces& produce) {
  DWORD error = ERROR_SUCCESS;
  // The result is the producer's own, so a producer must stop and return false once a piece is
  // refused.
  const bool written = produce([file, &error](std::string_view piece) {
    if (WriteAll(file, piece)) return true;
    // Kept at once, since whatever the producer does before it returns may change the last error.
    error = GetLastError();
    return false;
  });
  // A producer that gives up by itself leaves `error` at ERROR_SUCCESS; a write fault stands in,
  // so the caller never reports a failure with the text for success.
  if (!written) SetLastError(error != ERROR_SUCCESS ? error : ERROR_WRITE_FAULT);
  return written;
}

// Doubt counts as running. Only ERROR_INVALID_PARAMETER, the answer for an id no process has,
// means gone; a denied access means that the process exists. A process that has ended can still be
// opened while others hold handles to it, so the wait of 0 tells the two apart: it times out only
// while the process runs.
bool ProcessRuns(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

// Deletes the temporaries in a folder whose owner, read from the file name, no longer runs. Those
// of this process are left alone, as another save may be writing one now. An id that a new process
// has taken over merely keeps its file until a later pass. Failed deletions are ignored: this is
// tidying, and no save depends on it.
void RemoveStaleTemps(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search =
      FindFirstFileA(JoinPath(folder.empty() ? "." : folder, ".*.talven-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const unsigned long owner = TempOwner(found.cFileName);
    if (owner != 0 && owner != GetCurrentProcessId() && !ProcessRuns(owner))
      Delete(JoinPath(folder.empty() ? "." : folder, found.cFileName));
  } while (FindNextFileA(search, &found));
  // A search handle is closed by FindClose; CloseHandle does not take it.
  FindClose(search);
}

// Creates a hidden temporary in the target's own folder, so that the later move stays on one
// volume and is a rename. Without MOVEFILE_COPY_ALLOWED a move to another volume would fail. On
// success the caller owns the handle and must move or delete the file at `tempPath`.
HANDLE CreateSiblingTemp(const std::string& target, std::string& tempPath) {
  const std::string folder = ParentFolder(target);
  const std::string base = BaseName(target);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "\\" + TempName(base, GetCurrentProcessId(), attempt);
    // CREATE_NEW checks and creates in one step, so two saves can never share a temporary.
    HANDLE file = Open(tempPath, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
    // Only a taken name is worth another attempt. Any other error, such as a denied access, would
    // meet the next name too and is returned at once.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Reads at most maxBytes of a file, each read asking for no more than is still wanted.
bool ReadPieces(const std::string& path, std::size_t maxBytes,
                const std::function<bool(std::string_view)>& piece, std::string* reason,
                std::size_t* fileSize) {
  // Gives every failure the same shape: the reason if the caller wants one, then false.
  const auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail(ErrorText(GetLastError()));
  // Checked before the open, because opening a folder as a file fails with a mere "access denied".
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(ErrorText(ERROR_DIRECTORY));
  HANDLE file = Fails(FileCall::Open, path)
                    ? INVALID_HANDLE_VALUE
                    : CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(ErrorText(GetLastError()));
  // A device or a pipe is no settings file or script.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return fail(kNotRegularFile);
  }
  // Set only when the caller asks and the system knows the size; otherwise the caller's value
  // stays as it was.
  if (LARGE_INTEGER size{}; fileSize && GetFileSizeEx(file, &size))
    *fileSize = static_cast<std::size_t>(size.QuadPart);
  // With maxBytes of 100000 the buffer holds 65536 bytes, and the loop asks for 65536 and then for
  // 34464. With 0 nothing is read and the result is true.
  std::vector<char> buffer(std::min<std::size_t>(maxBytes, 65536));
  for (std::size_t read = 0; read < maxBytes;) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(std::min(buffer.size(), maxBytes - read));
    if (Fails(FileCall::Read) || !ReadFile(file, buffer.data(), want, &got, nullptr)) {
      // Taken before CloseHandle, which may change it.
      const DWORD error = GetLastError();
      CloseHandle(file);
      return fail(ErrorText(error));
    }
    if (got == 0) break;
    read += got;
    // A `piece` that returns false has seen enough: reading stops, and the result is still true.
    // The view points into the buffer, which the next read overwrites, so `piece` must copy what
    // it keeps.
    if (!piece(std::string_view(buffer.data(), got))) break;
  }
  CloseHandle(file);
  return true;
}

}  // namespace

// Gives the text that a save hit by this planned errno reports, since both go through Win32Error
// and ErrorText.
std::string FaultReason(int error) { return ErrorText(Win32Error(error)); }

std::optional<std::string> CurrentFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
  // When the buffer is too small the call returns the size it needs and no usable text, so a
  // length of MAX_PATH or more is a failure just as 0 is.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(folder, length);
}

bool SetCurrentFolder(const std::string& path) { return SetCurrentDirectoryA(path.c_str()) != 0; }

std::optional<std::string> UserHomeFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("USERPROFILE", folder, MAX_PATH);
  // An unset variable and an empty one both give 0, and both count as no home folder.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(folder, length);
}

namespace {

// The volume and file index that name a folder, however it is spelled.
std::optional<std::pair<DWORD, unsigned long long>> FolderIdentity(const std::string& path) {
  // Access of 0 asks only for the file's details, which works where reading is denied.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileA open a folder at all.
  HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) &&
                     (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High
  // 1 and low 2 give 4294967298.
  return std::pair{
      info.dwVolumeSerialNumber,
      (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FolderId> IdentifyFolder(const std::string& path) {
  const auto identity = FolderIdentity(path.empty() ? "." : path);
  if (!identity) return std::nullopt;
  return FolderId{identity->first, identity->second};
}

// "C:\x", "\x" and "\\server\share" are absolute; "C:x" and "x" are not. The cast to unsigned char
// matters for bytes above 127, which as negative values are outside what isalpha accepts.
bool IsAbsolutePath(std::string_view path) {
  // A drive and its root, a network path, or the root of the current drive, which
  // AutoCAD and TALVEN share in practice; C:x stands on the current folder of a drive,
  // which each program keeps for itself.
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
                     path[1] == ':' && IsSeparator(path[2]);
  return drive || (!path.empty() && IsSeparator(path[0]));
}

bool SameFolder(const std::string& a, const std::string& b) {
  const auto first = FolderIdentity(a);
  // The first test keeps two folders that cannot be opened from counting as the same: two empty
  // optionals would compare equal.
  return first && first == FolderIdentity(b);
}

// Works on the text and the current folder only, so the path need not exist. When the call fails
// or the result does not fit, the path comes back as given, and callers cannot count on an
// absolute one.
std::string AbsolutePath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.empty() ? "." : path.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return path;
  return std::string(full, length);
}

// Large pages need a privilege that users do not hold: tables keep the usual pages.
void PreferLargePages(void*, std::size_t) {}

// Windows opens a file relative to no folder handle that a plain path would not walk
// as well: the folder is kept by its path.
FolderHandle::FolderHandle(const std::string& folder)
    : m_folder(folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder
                                                                               : folder + '\\'),
      m_handle(Status(folder.empty() ? "." : folder) == PathKind::Folder ? 0 : -1) {}

// m_handle holds no system handle here, only 0 for open and -1 for not, so there is nothing to
// close.
FolderHandle::~FolderHandle() = default;

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_handle(std::exchange(other.m_handle, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  m_folder = std::move(other.m_folder);
  m_handle = std::exchange(other.m_handle, -1);
  return *this;
}

bool FolderHandle::IsOpen() const { return m_handle >= 0; }

// Returns the count of bytes copied, 0 for an empty file and -1 when the read fails. `head` must
// have room for `size` bytes and gets no terminating null.
long FolderHandle::ReadHead(const std::string& name, char* head, std::size_t size) const {
  const auto read = ReadFilePrefix(m_folder + name, size);
  if (!read) return -1;
  std::copy(read->begin(), read->end(), head);
  return static_cast<long>(read->size());
}

FileLook LookAt(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return {};
  // FILETIME counts 100 ns from 1601.
  constexpr std::int64_t k1601To1970 = 116444736000000000;
  const std::int64_t ticks =
      static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
  const PathKind kind =
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
  // Ticks of 100 ns become nanoseconds since 1970: 10000000 ticks past that point give 1000000000,
  // one second. Earlier times come out negative, hence the signed type.
  return {kind, (ticks - k1601To1970) * 100};
}

long FolderHandle::ReadHead(const std::string& name, char* head, std::size_t size,
                            FileLook& look) const {
  // The look comes before the read. If the file is written in between, the look carries the older
  // time, and a later look shows the change instead of hiding it. `look` is filled in even when
  // the result is -1.
  look = Look(name);
  if (look.kind != PathKind::File) return -1;
  return ReadHead(name, head, size);
}

// m_folder ends in a separator, or is empty for the current folder, so the name can simply be
// added.
FileLook FolderHandle::Look(const std::string& name) const { return LookAt(m_folder + name); }

std::vector<std::string> RootFolders() {
  std::vector<std::string> roots;
  char drives[512];
  // The drives come as one string after another with an empty one at the end: "C:\", "D:\", ""
  // gives two roots. On failure the length is 0 and the loop never looks at the unset buffer.
  const DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  for (const char* drive = drives; length && *drive; drive += std::strlen(drive) + 1)
    roots.emplace_back(drive);
  return roots;
}

// An empty folder adds no separator, as "\name" would mean the root of the drive; "C:\" does not
// get a second one.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsSeparator(folder.back())) return folder + name;
  return folder + '\\' + name;
}

// The system looks the path up on disk, so a path that does not exist comes back unchanged.
std::string ShortPath(const std::string& path) {
  char shortPath[MAX_PATH];
  const DWORD length = GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return path;
  return std::string(shortPath, length);
}

// The heap's blocks are the heap's: their pages are not taken from under it.
void ReleasePages(void*, std::size_t) {}

std::size_t PageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

// A folder's size says nothing of its entries here.
std::uint64_t FolderBytes(const std::string&) { return 0; }

// True means that every entry was seen. After a false, `each` may already have had some of them,
// so a caller must not take what it has for the whole folder.
bool ReadFolderEntries(const std::string& folder,
                       const std::function<void(const DirEntry&)>& each) {
  const std::string pattern = JoinPath(folder.empty() ? "." : folder, "*");
  WIN32_FIND_DATAA found;
  HANDLE search = Fails(FileCall::ReadFolder, folder) ? INVALID_HANDLE_VALUE
                                                      : FindFirstFileA(pattern.c_str(), &found);
  // An empty drive root has no "." entry and gives ERROR_FILE_NOT_FOUND, which is a complete,
  // empty listing. A missing folder gives another error and so false, as do the errors the seam
  // can set.
  if (search == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND;  // not even "." in a root
  // One entry serves the whole loop, which saves allocating its strings anew; `each` must copy
  // what it wants to keep.
  DirEntry entry;
  do {
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    entry.hidden = (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
    entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool usable = true;
    entry.longName.assign(name);
    // Windows allows no '?' in a file name, so one found here can only stand for a character that
    // was lost in the conversion.
    if (name.find('?') != std::string_view::npos) {
      // A character the code page cannot spell: no program opens the file by this name,
      // only by its short one, where it has one.
      usable = found.cAlternateFileName[0] != '\0';
      if (usable) entry.longName.assign(found.cAlternateFileName);
    }
    entry.alternateName.assign(found.cAlternateFileName);
    // Set for any reparse point, so a junction counts as well as a symbolic link.
    entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // A file that no name can open is still passed on, but not as a file.
    entry.isFile = !entry.isFolder && usable;
    each(entry);
  } while (!Fails(FileCall::Read) && FindNextFileA(search, &found));
  // Tells a finished walk from one cut short by an error, and must be read before FindClose can
  // change it.
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete;
}

// Any failure reads as Missing, a denied access included.
PathKind Status(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

bool NameTaken(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CreateFolder(const std::string& path) {
  return !Fails(FileCall::MakeFolder, path) && CreateDirectoryA(path.c_str(), nullptr) != 0;
}

// Looks at the read-only attribute alone; permissions can still refuse the write. A missing path
// is not writable.
bool IsWritable(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists.
  return Move(from, to, 0);
}

bool ReadFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece,
                      std::string* reason, std::size_t maxBytes, std::size_t* size) {
  return ReadPieces(path, maxBytes, piece, reason, size);
}

// Writes a temporary beside the target, flushes and closes it, and only then moves it over the
// target. Until that move the old file is untouched, so a failure at any step leaves it whole, and
// each failure path deletes the temporary.
ReplaceResult ReplaceFile(const std::string& path, const BytesInPieces& produce) {
  using Outcome = ReplaceResult::Outcome;
  // Read once, both to decide whether the target may be replaced and to give its attributes to the
  // new file.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return {Outcome::NotOpened, ErrorText(ERROR_ACCESS_DENIED)};
  // A read-only file stays as it is, as it would for a plain open for writing.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
    return {Outcome::NotOpened, ErrorText(ERROR_ACCESS_DENIED)};
  const std::string folder = ParentFolder(path);
  RemoveStaleTemps(folder);

  std::string tempPath;
  HANDLE file = CreateSiblingTemp(path, tempPath);
  if (file == INVALID_HANDLE_VALUE) return {Outcome::NotOpened, ErrorText(GetLastError())};
  // For failures while the handle is open. The caller's GetLastError() is evaluated before the
  // body runs, so closing and deleting cannot change the error reported. After Close the handle is
  // gone, and the later steps clean up by themselves.
  const auto fail = [&](DWORD error) {
    CloseHandle(file);
    Delete(tempPath);
    return ReplaceResult{Outcome::NotWritten, ErrorText(error)};
  };
  if (!WriteProduced(file, produce)) return fail(GetLastError());
  // The data must be on disk before the move: otherwise a power cut could leave the new name on a
  // file whose contents never arrived.
  if (!Flush(file)) return fail(GetLastError());
  if (!Close(file)) {
    const DWORD error = GetLastError();
    Delete(tempPath);
    return {Outcome::NotWritten, ErrorText(error)};
  }
  // The new file takes the attributes of the one it replaces (the temporary is hidden).
  SetFileAttributesA(tempPath.c_str(), exists ? attributes : FILE_ATTRIBUTE_NORMAL);
  if (!Move(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    Delete(tempPath);
    return {Outcome::NotWritten, ErrorText(error)};
  }
  return {};
}

// Like ReplaceFile, but never over an existing file. Two runs may both find the name free; the
// first to move wins, and the other gets ERROR_ALREADY_EXISTS, deletes its temporary and returns
// Exists.
ReplaceResult CreateNewFile(const std::string& path, const BytesInPieces& produce) {
  using Outcome = ReplaceResult::Outcome;
  // This only spares the work of writing in the plain case; the move at the end decides.
  if (NameTaken(path)) return {Outcome::Exists, ErrorText(ERROR_FILE_EXISTS)};
  RemoveStaleTemps(ParentFolder(path));
  std::string tempPath;
  HANDLE file = CreateSiblingTemp(path, tempPath);
  if (file == INVALID_HANDLE_VALUE) return {Outcome::NotOpened, ErrorText(GetLastError())};
  if (!WriteProduced(file, produce) || !Flush(file)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    Delete(tempPath);
    return {Outcome::NotWritten, ErrorText(error)};
  }
  if (!Close(file)) {
    const DWORD error = GetLastError();
    Delete(tempPath);
    return {Outcome::NotWritten, ErrorText(error)};
  }
  SetFileAttributesA(tempPath.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Without MOVEFILE_REPLACE_EXISTING the move fails when another run made the file.
  if (!Move(tempPath, path, MOVEFILE_WRITE_THROUGH)) {
    // Saved before Delete, as it decides the outcome as well as the text.
    const DWORD error = GetLastError();
    Delete(tempPath);
    return {error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Outcome::Exists
                                                                        : Outcome::NotWritten,
            ErrorText(error)};
  }
  return {};
}

void RemoveDeadTemporaries(const std::string& folder) { RemoveStaleTemps(folder); }

// Goes from the code page to UTF-16 and on to UTF-8, each step asking for the size first and
// converting second. In code page 1252 the byte E9 becomes one wide character and then the two
// bytes C3 A9. Bytes the code page does not define give nullopt rather than a replaced character.
std::optional<std::string> NameAsUtf8(std::string_view name) {
  // Both conversions treat a length of 0 as an error, so an empty name is answered here.
  if (name.empty()) return std::string();
  const int size = static_cast<int>(name.size());
  const int wide = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
  if (wide <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), size, text.data(), wide);
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

std::optional<AppendingFile> AppendingFile::Open(const std::string& path, std::string& reason) {
  // FILE_APPEND_DATA without the right to write elsewhere makes the system put each write at the
  // end of the file. Others may read meanwhile, but a second writer cannot open it. OPEN_ALWAYS
  // keeps what the file already holds.
  HANDLE handle = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    reason = ErrorText(GetLastError());
    return std::nullopt;
  }
  AppendingFile file;
  file.m_handle = reinterpret_cast<std::intptr_t>(handle);
  return file;
}

AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept {
  // Without this test a self-move would close the handle it is about to keep.
  if (this != &other) {
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = std::exchange(other.m_handle, -1);
  }
  return *this;
}

AppendingFile::~AppendingFile() {
  if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

// A false can follow a partial write: the chunks already written stay in the file. A write of 0
// bytes counts as a failure, or the loop would never end.
bool AppendingFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!WriteFile(reinterpret_cast<HANDLE>(m_handle), bytes.data(), size, &written, nullptr) ||
        written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Append leaves the bytes in the system's cache; they are sure to survive a power cut only after
// this succeeds.
bool AppendingFile::Sync() { return FlushFileBuffers(reinterpret_cast<HANDLE>(m_handle)) != 0; }

// Only names the folder, without creating it, and is empty when APPDATA is unset or too long.
// APPDATA can roam with the user's profile, while the LOCALAPPDATA of StateFolder stays on the
// machine.
std::string ConfigFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("APPDATA", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return JoinPath(std::string(folder, length), "TALVEN");
}

std::string StateFolder() {
  char folder[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return JoinPath(std::string(folder, length), "TALVEN");
}

// Every save here goes through a temporary file beside its target, never in place, so
// none is left to finish.
std::vector<FinishedSave> FinishInterruptedSaves() { return {}; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // A lock already held here is let go before the other is taken over.
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = other.m_handle;
    m_gaveUp = other.m_gaveUp;
    other.m_handle = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));  // closing unlocks
}

namespace {

// Waits for a lock as `keepWaiting` says: `attempt` takes it or not (`wait` milliseconds
// at most), or fails for good. 1 taken, 0 given up, -1 failed.
int WaitFor(const KeepWaiting& keepWaiting, const std::function<int(DWORD wait)>& attempt) {
  // With no callback there is one attempt, which has to block until it succeeds or fails.
  if (!keepWaiting) return attempt(INFINITE);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const int taken = attempt(static_cast<DWORD>(kLockPoll.count()));
    if (taken != 0) return taken;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Asked only after a miss, with the whole time waited so far, so at least one attempt is made
    // even if the callback refuses at once.
    if (!keepWaiting(waited)) return 0;
  }
}

}  // namespace

FileLock LockFile(const std::string& path, const KeepWaiting& keepWaiting) {
  // Windows will not replace a file that any handle holds open, so the lock is taken on a
  // hidden file beside it, which is never replaced.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  HANDLE file =
      Open(path + ".lock", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN);
  if (file == INVALID_HANDLE_VALUE) return {};
  const int taken = WaitFor(keepWaiting, [&](DWORD wait) {
    // Returning -1 ends the wait for good; 0 would only lead to another attempt.
    if (Fails(FileCall::Lock)) return -1;
    OVERLAPPED whole{};
    // LockFileEx has no timeout: it either blocks until the lock is free or fails at once. So the
    // limited wait is made of a failed attempt and a Sleep, after which WaitFor asks whether to go
    // on.
    const DWORD flags =
        LOCKFILE_EXCLUSIVE_LOCK | (wait == INFINITE ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    // The range starts at 0, from the zeroed OVERLAPPED, and has the greatest length there is. It
    // may reach past the end, so an empty lock file serves as well.
    if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &whole)) return 1;
    if (GetLastError() != ERROR_LOCK_VIOLATION) return -1;
    Sleep(wait);
    return 0;
  });
  if (taken != 1) {
    CloseHandle(file);
    // The caller can tell a wait that was given up from a lock that could not be had.
    return taken == 0 ? FileLock::GivenUp() : FileLock();
  }
  return FileLock(reinterpret_cast<std::intptr_t>(file));
}

FileLock LockWhileSaving(const std::string& path, const KeepWaiting& keepWaiting) {
  // One name for every spelling of the path: its full form, in capitals.
  std::string full = AbsolutePath(path);
  // "c:\Dir\a.txt" and "C:\dir\A.TXT" both become "C:\DIR\A.TXT" and so share one mutex.
  CharUpperBuffA(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 0xcbf29ce484222325u;
  // A path cannot be the mutex name itself, since a backslash there separates namespaces, so its
  // hash is used. Two paths that happen to share a hash would at worst wait for each other.
  for (const char byte : full) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  char name[64];
  // "Local\" keeps the name within the user's session. The prefix, 16 hex digits and the null take
  // 35 of the 64 bytes.
  std::snprintf(name, sizeof name, "Local\\TALVEN-save-%016llx",
                static_cast<unsigned long long>(hash));
  // Opens the mutex if another process has already made it. FALSE means that creating it does not
  // take it, so every caller gets it by the same wait below.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (!mutex) return {};
  // A mutex its holder left by ending is taken all the same.
  const int taken = WaitFor(keepWaiting, [&](DWORD wait) {
    const DWORD waited = WaitForSingleObject(mutex, wait);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return 1;
    return waited == WAIT_TIMEOUT ? 0 : -1;
  });
  if (taken != 1) {
    CloseHandle(mutex);
    return taken == 0 ? FileLock::GivenUp() : FileLock();
  }
  return FileLock(reinterpret_cast<std::intptr_t>(mutex));
}

}  // namespace talven::platform
