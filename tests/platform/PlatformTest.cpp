// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "DiskFull.h"
#include "TempDir.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// A refused rename must leave both files alone. The two contents differ, so an overwrite in either
// direction would show in one of the reads.
TEST(RenameNoReplace, NeverReplacesAnExistingFile) {
  test::TempDir dir;
  WriteBytes(dir / "A B.DWG", "first");
  WriteBytes(dir / "A_B.DWG", "second");
  EXPECT_FALSE(RenameNoReplace(dir / "A B.DWG", dir / "A_B.DWG"));
  EXPECT_EQ(ReadBytes(dir / "A B.DWG"), "first");
  EXPECT_EQ(ReadBytes(dir / "A_B.DWG"), "second");

  EXPECT_TRUE(RenameNoReplace(dir / "A B.DWG", dir / "C.DWG"));
  EXPECT_FALSE(fs::exists(dir / "A B.DWG"));
  EXPECT_EQ(ReadBytes(dir / "C.DWG"), "first");
  // A source that is not there gives false as well, so the result alone does not tell a taken
  // target from a missing source.
  EXPECT_FALSE(RenameNoReplace(dir / "gone.DWG", dir / "D.DWG"));
}

TEST(ReplaceFile, WritesNewFilesAndReplacesOldOnesKeepingTheirMode) {
  test::TempDir dir;
  ASSERT_TRUE(ReplaceFile(dir / "new.txt", "one"));
  EXPECT_EQ(ReadBytes(dir / "new.txt"), "one");

  ::chmod((dir / "new.txt").c_str(), 0640);
  ASSERT_TRUE(ReplaceFile(dir / "new.txt", "two"));
  EXPECT_EQ(ReadBytes(dir / "new.txt"), "two");
  // st_mode carries the file type above the permission bits: a regular file reads 0100640, and the
  // mask 0777 leaves 0640 to compare.
  struct stat info {};
  ::stat((dir / "new.txt").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Renaming a new file over the link's own name would turn the link into a regular file and leave
// the target at "old". Both checks are needed to tell that apart from a save that follows the
// link.
TEST(ReplaceFile, ReplacesWhatALinkPointsTo) {
  test::TempDir dir;
  WriteBytes(dir / "target", "old");
  fs::create_symlink(dir / "target", dir / "link");
  ASSERT_TRUE(ReplaceFile(dir / "link", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(ReadBytes(dir / "target"), "new");
}

// NotOpened means the save never got as far as writing, as with a missing parent folder or a
// folder at the path. NotWritten means it began and failed, and the previous content must then
// still be there.
TEST(ReplaceFile, TellsNotOpenedFromNotWritten) {
  test::TempDir dir;
  EXPECT_EQ(ReplaceFile(dir / "missing/file", "x").outcome, ReplaceResult::Outcome::NotOpened);
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ReplaceFile(dir / "folder", "x").outcome, ReplaceResult::Outcome::NotOpened);

  WriteBytes(dir / "file", "previous");
  ReplaceResult result;
  {
    // The limit of 4 is far below the 100 bytes to save, so the write has to fail. The block ends
    // the limit before the checks, and result is declared outside to outlive it.
    test::DiskFull full(4);
    result = ReplaceFile(dir / "file", std::string(100, 'x'));
  }
  EXPECT_EQ(result.outcome, ReplaceResult::Outcome::NotWritten);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_EQ(ReadBytes(dir / "file"), "previous");
  // The two entries are "folder" and "file"; the failed save under "missing" must not have created
  // that folder either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);  // no temporary left
}

// A file saved from pieces: the pieces in order, or the previous file when one piece
// cannot be written, and no temporary left either way; a producer that stops is a failure.
TEST(ReplaceFile, SavesThePiecesOfAProducerWholeOrKeepsThePreviousFile) {
  test::TempDir dir;
  // Hands over 1000 bytes each of a, b and c, and gives up with false at the first piece the
  // writer refuses. A producer has to pass that refusal on, since its return value is what says
  // whether the content is complete.
  const auto pieces = [](const PieceWriter& write) {
    for (int i = 0; i < 3; ++i)
      if (!write(std::string(1000, static_cast<char>('a' + i)))) return false;
    return true;
  };
  const std::string whole =
      std::string(1000, 'a') + std::string(1000, 'b') + std::string(1000, 'c');
  ASSERT_TRUE(CreateNewFile(dir / "new", pieces));
  EXPECT_EQ(ReadBytes(dir / "new"), whole);

  WriteBytes(dir / "file", "previous");
  ReplaceResult result;
  {
    test::DiskFull full(1500);  // in the second piece
    // The first piece uses 1000 of the 1500 bytes and the second runs out after 500 more, so the
    // failure comes when part of the new content has already been accepted.
    result = ReplaceFile(dir / "file", pieces);
  }
  EXPECT_EQ(result.outcome, ReplaceResult::Outcome::NotWritten);
  // The producer returns false here too, but only because the write failed: the reason must still
  // be the disk's, not that the producer stopped.
  EXPECT_EQ(result.reason, test::DiskFullReason());
  EXPECT_EQ(ReadBytes(dir / "file"), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);

  // The write runs first and its answer is then discarded by "&& false", so this producer fails
  // even though its bytes were accepted.
  const auto stops = [](const PieceWriter& write) { return write("half") && false; };
  EXPECT_EQ(ReplaceFile(dir / "file", stops).outcome, ReplaceResult::Outcome::NotWritten);
  EXPECT_EQ(ReadBytes(dir / "file"), "previous");
  // With no previous file to keep, a stopped producer must leave nothing under the name, not a
  // file holding "half".
  EXPECT_EQ(CreateNewFile(dir / "other", stops).outcome, ReplaceResult::Outcome::NotWritten);
  EXPECT_FALSE(fs::exists(dir / "other"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);

  // In a folder that may not be written the file is written in place, from the pieces.
  if (::getuid() != 0) {
    // Without write permission on the folder no temporary can be created in it, though the file
    // itself can still be opened for writing. Root passes such permission checks, hence the
    // condition around this block.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Runs before the successful save, while the file still holds "previous": even when writing in
    // place, a producer that stops must not cost the old content.
    EXPECT_EQ(ReplaceFile(dir / "file", stops).outcome, ReplaceResult::Outcome::NotWritten);
    EXPECT_EQ(ReadBytes(dir / "file"), "previous");
    EXPECT_TRUE(ReplaceFile(dir / "file", pieces));
    // Write permission comes back before the test ends, because entries of a folder cannot be
    // deleted without it.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(dir / "file"), whole);
  }
}

TEST(ListFolder, GivesNamesAndTellsFoldersIncludingLinkedOnes) {
  test::TempDir dir;
  WriteBytes(dir / "a.dwg", "");
  fs::create_directory(dir / "sub");
  fs::create_directory_symlink(dir / "sub", dir / "linked");
  auto entries = ListFolder(dir.Path().string());
  // A folder is listed in no fixed order. Sorted by name the entries are "a.dwg", "linked", "sub",
  // which the indexes below rely on.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.longName < b.longName; });
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].longName, "a.dwg");
  EXPECT_FALSE(entries[0].isFolder);
  EXPECT_EQ(entries[0].alternateName, "");
  EXPECT_TRUE(entries[1].isFolder);  // linked
  EXPECT_TRUE(entries[2].isFolder);  // sub
  // A missing folder gives an empty list, the same as a folder without entries, so a caller cannot
  // tell the two apart from this result.
  EXPECT_TRUE(ListFolder(dir / "missing").empty());
}

TEST(ReadFilePrefix, ReadsAtMostTheGivenBytes) {
  test::TempDir dir;
  WriteBytes(dir / "f", "abcdef");
  EXPECT_EQ(ReadFilePrefix(dir / "f", 4), "abcd");
  EXPECT_EQ(ReadFilePrefix(dir / "f", 100), "abcdef");
  EXPECT_EQ(ReadFilePrefix(dir / "missing", 4), std::nullopt);
  // Linux lets a folder be opened for reading and fails only at the read, so a successful open is
  // not enough to give an answer.
  EXPECT_EQ(ReadFilePrefix(dir.Path().string(), 4), std::nullopt);
}

TEST(Paths, AreShortAlreadyAndMadeAbsoluteFromTheCurrentFolder) {
  test::TempDir dir;
  EXPECT_EQ(ShortPath(dir / "any name"), dir / "any name");
  EXPECT_EQ(AbsolutePath("/x/y"), "/x/y");
  EXPECT_EQ(AbsolutePath("y"), fs::current_path().string() + "/y");
}

TEST(Paths, StatusTellsFoldersFilesAndNothingAndAFolderIsMadeOnce) {
  test::TempDir dir;
  EXPECT_EQ(Status(dir.Path().string()), PathKind::Folder);
  EXPECT_EQ(Status(dir / "nothing"), PathKind::Missing);
  EXPECT_TRUE(CreateFolder(dir / "made"));
  // True means that this call made the folder; one that exists already gives false.
  EXPECT_FALSE(CreateFolder(dir / "made"));
  WriteBytes(dir / "file", "");
  EXPECT_EQ(Status(dir / "file"), PathKind::File);
}

}  // namespace
}  // namespace talven::platform

namespace talven::platform {
namespace {

// A look at a file tells its kind and time from the same open as its first bytes; a FIFO
// is never read nor waited on, and a handle leaves no descriptor open once it goes.
TEST(FolderHandle, LooksAtFilesAndReadsTheirHeadsWithoutKeepingDescriptors) {
  test::TempDir dir;
  // Each entry of /proc/self/fd is an open descriptor. The one the listing itself uses is in both
  // counts, so it cancels out when they are compared.
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();
  // Three hours back puts the files clearly before SUB, which is made now, so the order of the two
  // times can be checked without knowing the unit of modified.
  const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(3);
  for (int i = 0; i < 300; ++i) {
    test::WriteBytes(dir / ("F" + std::to_string(i)), "AC1015x");
    std::filesystem::last_write_time(dir / ("F" + std::to_string(i)), when);
  }
  std::filesystem::create_directory(dir / "SUB");
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
  const std::int64_t expected = platform::LookAt(dir / "F0").modified;
  EXPECT_EQ(platform::LookAt(dir / "F0").kind, platform::PathKind::File);
  EXPECT_LT(expected, platform::LookAt(dir / "SUB").modified);
  {
    platform::FolderHandle folder(dir.Path().string());
    for (int i = 0; i < 300; ++i) {
      char head[8];
      platform::FileLook look;
      // "AC1015x" has 7 bytes and the buffer 8, so the result is the count read, not the size
      // asked for. The head gets no end mark from this, which is why the string below is built
      // with a length.
      ASSERT_EQ(folder.ReadHead("F" + std::to_string(i), head, sizeof head, look), 7) << i;
      EXPECT_EQ(std::string(head, 6), "AC1015");
      EXPECT_EQ(look.kind, platform::PathKind::File);
      EXPECT_EQ(look.modified, expected);
    }
    char head[8];
    platform::FileLook look;
    // Nothing has the FIFO open for writing, so a plain blocking open for reading would hang the
    // test here. The -1 says no bytes were read, while look still tells the kind.
    EXPECT_EQ(folder.ReadHead("FIFO", head, sizeof head, look), -1);
    EXPECT_EQ(look.kind, platform::PathKind::Other);
    EXPECT_EQ(folder.ReadHead("SUB", head, sizeof head, look), -1);
    EXPECT_EQ(look.kind, platform::PathKind::Folder);
    EXPECT_EQ(folder.ReadHead("NONE", head, sizeof head, look), -1);
    EXPECT_EQ(look.kind, platform::PathKind::Missing);
    EXPECT_EQ(folder.Look("F1").modified, expected);
    EXPECT_EQ(folder.Look("NONE").kind, platform::PathKind::Missing);
    // A handle moved over another closes what the other held.
    platform::FolderHandle other(dir.Path().string());
    other.ReadHead("F1", head, sizeof head, look);
    folder = std::move(other);
  }
  // Both handles went out of scope with the block above, so one descriptor kept by any of the
  // reads or by the move would make this count higher.
  EXPECT_EQ(openDescriptors(), before);
}

// Many questions at once get the answers one at a time would: more than one batch of
// them, a FIFO neither read nor waited on, and no descriptor left open.
TEST(AnswerAll, AnswersAsLookAndReadHeadDoOneByOne) {
  test::TempDir dir;
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  platform::AnswerAll({});  // what the system keeps for a thread's questions, made once
  // Counted after the empty call, so that what that call leaves open belongs to the baseline.
  const auto before = openDescriptors();
  for (int i = 0; i < 600; ++i) test::WriteBytes(dir / ("F" + std::to_string(i)), "AC1015 " + std::to_string(i));
  std::filesystem::create_directory(dir / "SUB");
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
  const platform::FolderHandle folder(dir.Path().string());
  std::vector<platform::FileQuestion> questions;
  // A question points to its folder rather than owning it, so the handle has to live until the
  // answers are in. A null folder goes with a whole path as the name.
  const auto ask = [&](const platform::FolderHandle* in, const std::string& name,
                       std::size_t wanted) {
    platform::FileQuestion question;
    question.folder = in;
    question.name = name;
    question.wanted = wanted;
    questions.push_back(question);
  };
  for (const std::string name : {"FIFO", "SUB", "NONE"}) ask(&folder, name, 8);
  // These land at positions 3 to 602, after the three special names, and the two whole paths
  // follow at 603 and 604. Every third question wants 0 bytes, mixing plain looks with reads in
  // one call.
  for (int i = 0; i < 600; ++i) ask(&folder, "F" + std::to_string(i), i % 3 == 0 ? 0 : 7);
  ask(nullptr, dir / "F1", 7);
  ask(nullptr, dir / "NONE", 7);
  platform::AnswerAll(questions);
  EXPECT_EQ(questions[0].look.kind, platform::PathKind::Other);
  EXPECT_EQ(questions[0].got, -1);
  EXPECT_EQ(questions[1].look.kind, platform::PathKind::Folder);
  EXPECT_EQ(questions[1].got, -1);
  EXPECT_EQ(questions[2].look.kind, platform::PathKind::Missing);
  for (int i = 0; i < 600; ++i) {
    const platform::FileQuestion& question = questions[3 + static_cast<std::size_t>(i)];
    EXPECT_EQ(question.look.kind, platform::PathKind::File) << i;
    EXPECT_EQ(question.look.modified, platform::LookAt(dir / question.name).modified) << i;
    if (i % 3 == 0) {
      // With no bytes wanted, got is -1 for a good file too, so only the kind in look tells
      // whether the file was found.
      EXPECT_EQ(question.got, -1) << i;
    } else {
      // The content is "AC1015 " and the file's number, such as "AC1015 0" with 8 bytes; 7 wanted
      // bytes stop just before the number.
      ASSERT_EQ(question.got, 7) << i;
      EXPECT_EQ(std::string(question.head.data(), 7), "AC1015 ") << i;
    }
  }
  EXPECT_EQ(questions[603].got, 7);
  EXPECT_EQ(questions[604].look.kind, platform::PathKind::Missing);
  EXPECT_EQ(openDescriptors(), before + 1);  // the folder's own, held above
}

TEST(ReplaceFile, RefusesALinkToNothingAndCreatesNoFileThroughIt) {
  test::TempDir dir;
  fs::create_symlink("settings/real.cfg", dir / "TALVEN.CFG");
  // The link's relative target is resolved from the folder the link is in. With settings present,
  // an open that creates files would succeed through the link, so the refusal cannot come from a
  // missing folder.
  fs::create_directory(dir / "settings");
  const ReplaceResult result = ReplaceFile(dir / "TALVEN.CFG", "record");
  EXPECT_EQ(result.outcome, ReplaceResult::Outcome::NotOpened);
  EXPECT_NE(result.reason.find("does not exist"), std::string::npos) << result.reason;
  EXPECT_TRUE(fs::is_symlink(dir / "TALVEN.CFG"));
  EXPECT_FALSE(fs::exists(dir / "settings/real.cfg"));
}

TEST(ReplaceFile, KeepsTheOwnerOrWritesInPlaceWhereTheFolderIsClosed) {
  test::TempDir dir;
  WriteBytes(dir / "TALVEN.CFG", "old");
  if (::geteuid() == 0) {
    // Saved by root, a file of another user stays that user's.
    ASSERT_EQ(::chown((dir / "TALVEN.CFG").c_str(), 4321, 4322), 0);
    // A file that root creates belongs to root, so a replacement has to be given the old owner and
    // group. The two ids differ, so mixing them up would show.
    ASSERT_TRUE(ReplaceFile(dir / "TALVEN.CFG", "new"));
    struct stat info {};
    ASSERT_EQ(::stat((dir / "TALVEN.CFG").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  } else {
    // A file the user may write, in a folder the user may not, is written where it is.
    ::chmod(dir.Path().c_str(), 0555);
    const ReplaceResult result = ReplaceFile(dir / "TALVEN.CFG", "new");
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_TRUE(result) << result.reason;
  }
  EXPECT_EQ(ReadBytes(dir / "TALVEN.CFG"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

TEST(ReadFile, AReadErrorIsNoAnswerRatherThanAShortFile) {
  // Reading a process's memory at address 0 fails with EIO on Linux.
  if (!fs::exists("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  // This file opens without trouble and fails at the read, so an empty string here would pass a
  // failure off as an empty file.
  EXPECT_EQ(ReadFilePrefix("/proc/self/mem", 1), std::nullopt);
  EXPECT_EQ(ReadWholeFile("/proc/self/mem"), std::nullopt);
}

TEST(ReplaceFile, RemovesTheTemporariesOfRunsThatAreGoneAndNoOthers) {
  test::TempDir dir;
  // Of a process that ran and ended, and of one that runs (the first process always does).
  const pid_t ended = ::fork();
  // The child leaves at once, without running the test program's exit handlers. The wait after it
  // matters: until the child is reaped, its number still belongs to a process.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = "/" + TempName("TALVEN.CFG", static_cast<unsigned long>(ended), 0);
  WriteBytes(dir.Path().string() + stale, "half");
  const std::string running = TempName("MYSCRIPT.SCR", 1, 3);
  // Carries the ended process's number on purpose: a process number means something only on its
  // own machine, so the host part alone must keep this file.
  const std::string otherHost =
      ".MYSCRIPT.SCR.talven-elsewhere-" + std::to_string(ended) + "-0.tmp";
  WriteBytes(dir / running, "running");
  WriteBytes(dir / otherHost, "another machine's save in progress");
  // Users' files that merely look like temporaries of old.
  const std::string users[] = {".notes.tmp", ".budget.20241224.1.tmp",
                               ".TALVEN.CFG." + std::to_string(ended) + ".0.tmp"};
  for (const std::string& name : users) WriteBytes(dir / name, "mine");
  ASSERT_TRUE(ReplaceFile(dir / "TALVEN.CFG", "record"));
  EXPECT_FALSE(fs::exists(dir.Path().string() + stale));
  EXPECT_TRUE(fs::exists(dir / running));
  EXPECT_TRUE(fs::exists(dir / otherHost));
  for (const std::string& name : users) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST(LockFile, FollowsAFileReplacedWhileItWaited) {
  test::TempDir dir;
  WriteBytes(dir / "TALVEN.CFG", "one");
  // The pipe tells the child when the lock is taken. Its read blocks until the byte arrives, so it
  // cannot reach the lock first.
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  // Forked before the lock is taken, so that the other process holds none of it.
  const pid_t child = ::fork();
  if (child == 0) {
    char byte = 0;
    if (::read(locked[0], &byte, 1) != 1) ::_exit(2);
    // Waits for the lock, then must see the file as it is after the replace.
    FileLock mine = LockFile(dir / "TALVEN.CFG");
    ::_exit(mine.Held() && ReadBytes(dir / "TALVEN.CFG") == "two" ? 0 : 1);
  }
  FileLock held = LockFile(dir / "TALVEN.CFG");
  ASSERT_TRUE(held.Held());
  ASSERT_EQ(::write(locked[1], "x", 1), 1);
  ::usleep(50000);
  // The child may by now be waiting on the file that was there before. A lock on that one no
  // longer guards the name, so the child's lock has to end up on the new file.
  ASSERT_TRUE(ReplaceFile(dir / "TALVEN.CFG", "two"));
  // Assigning an empty lock releases the held one. It must come before the wait for the child,
  // which would otherwise never get the lock and never exit.
  held = FileLock();
  int status = -1;
  ::waitpid(child, &status, 0);
  // The child exits with 0 when it held the lock and read "two", 1 when either was not so, and 2
  // when the signal did not arrive.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(LockFile(dir / "missing").Held());
}

}  // namespace
}  // namespace talven::platform
