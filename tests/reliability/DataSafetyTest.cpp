// SPDX-License-Identifier: MIT
// What a user's data meets on a real machine: special files where TALVEN.CFG, a script or
// a drawing should be, folders it may not read, saves killed part-way, names that differ
// only in letter case, and bytes it does not know. Nothing is hung on, written through,
// lost or reported as done when it was not.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "CoreTest.h"
#include "InProcessCli.h"
#include "cli/Cli.h"
#include "core/config/Save14.h"
#include "core/scripts/Writers.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Faults.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::Touch;
using test::WriteBytes;

using test::CliRun;

class DataSafetyTest : public test::CoreTest {
 protected:
  CliRun Cli(std::vector<std::string> args) const {
    return test::RunCliIn(dir.Path().string(), std::move(args));
  }
  // A home made by a first start.
  void Start() { ASSERT_EQ(Cli({"settings"}).status, 0); }

  test::StateFolder state;
};

// Makes a FIFO, a private device node (the null device; it needs the right to make one), a
// link that loops or a link to nothing at the path; false when this user may not.
bool MakeSpecial(const std::string& kind, const std::string& path) {
  fs::remove(path);
  if (kind == "fifo") return ::mkfifo(path.c_str(), 0600) == 0;
  if (kind == "device") return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  fs::create_symlink(kind == "loop" ? fs::path(path).filename() : fs::path("gone/nothing"), path);
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

constexpr const char* kSpecialKinds[] = {"fifo", "device", "loop", "dangling"};

// A special file where TALVEN.CFG should be: every command refuses at once, naming the
// path, and nothing is put in its place or written through it.
TEST_F(DataSafetyTest, ASpecialFileAsTheSettingsIsRefusedByNameAndLeftAlone) {
  const std::string config = ConfigPath();
  for (const std::string kind : kSpecialKinds) {
    SCOPED_TRACE(kind);
    if (!MakeSpecial(kind, config)) continue;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"settings"}, {"set", "scriptName=X"}, {"list"}}) {
      const CliRun run = Cli(command);
      EXPECT_EQ(run.status, 1) << command[0];
      if (kind == "fifo" || kind == "device") {
        EXPECT_NE(run.err.find(config), std::string::npos) << run.err;
      }
    }
    EXPECT_FALSE(IsRegularFile(config));
    EXPECT_FALSE(fs::exists(dir / "gone"));
  }
}

// A special file as a script: not listed, neither shown nor saved without lines, and
// never replaced or written through by a write.
TEST_F(DataSafetyTest, ASpecialFileAsAScriptIsNeitherListedReadNorReplaced) {
  Start();
  Touch(dir / "REL14DWG/A.DWG");
  const std::string script = dir / "SCRIPTS/MYSCRIPT.SCR";
  for (const std::string kind : kSpecialKinds) {
    SCOPED_TRACE(kind);
    if (!MakeSpecial(kind, script)) continue;
    EXPECT_EQ(Cli({"scripts"}).out, "");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"show", "MYSCRIPT.SCR"}, {"remove", "MYSCRIPT.SCR", "1"}}) {
      const CliRun run = Cli(command);
      EXPECT_EQ(run.status, 1) << command[0];
      EXPECT_NE(run.err.find(script), std::string::npos) << run.err;
    }
    // An existing name: refused without --overwrite, and never written through with it.
    const CliRun kept = Cli({"write", "r13"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("exists already"), std::string::npos) << kept.err;
    EXPECT_EQ(Cli({"write", "r13", "--overwrite"}).status, 1);
    EXPECT_FALSE(IsRegularFile(script));
    EXPECT_FALSE(fs::exists(dir / "SCRIPTS/gone"));
  }
}

// A special file as a drawing to open: check tells its line, neither hangs on it nor
// takes a byte from a FIFO that another program writes to.
TEST_F(DataSafetyTest, ASpecialFileAsADrawingIsToldAndNeverReadFrom) {
  Start();
  std::string script;
  std::size_t made = 0;
  for (const std::string kind : kSpecialKinds) {
    const std::string drawing = dir / ("REL14DWG/" + kind + ".DWG");
    if (!MakeSpecial(kind, drawing)) continue;
    script += "_OPEN " + drawing + " _QUIT _Y\r\n";
    ++made;
  }
  // The FIFO holds bytes that look like a drawing's, from a writer that keeps it open.
  const int fifo = ::open((dir / "REL14DWG/fifo.DWG").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fifo, 0);
  ASSERT_EQ(::write(fifo, "AC1015", 6), 6);
  WriteBytes(dir / "SCRIPTS/SPECIAL.SCR", script + "_RESUME ");
  const CliRun run = Cli({"check", "SPECIAL.SCR"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find(std::to_string(made) + " problem(s) in"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1: the drawing to open cannot be read: " + (dir / "REL14DWG/fifo.DWG")),
            std::string::npos)
      << run.out;
  char left[8] = {};
  EXPECT_EQ(::read(fifo, left, sizeof left), 6);
  EXPECT_EQ(std::string(left, 6), "AC1015");
  ::close(fifo);
}

TEST_F(DataSafetyTest, AFolderThatCannotBeReadIsReportedNotTakenForAnEmptyOne) {
  Start();
  Touch(dir / "REL14DWG/A.DWG");
  fs::permissions(dir / "REL14DWG", fs::perms::none);
  fs::permissions(dir / "SCRIPTS", fs::perms::none);
  if (platform::ReadFolder(dir / "REL14DWG")) GTEST_SKIP() << "this user reads any folder";
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"list"}, {"scripts"}, {"write", "r13"}}) {
    const CliRun run = Cli(command);
    EXPECT_EQ(run.status, 1) << command[0];
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("No DWG"), std::string::npos) << run.err;
  }
}

// With X.SCR and X.scr side by side, each names its own file.
TEST_F(DataSafetyTest, ScriptsThatDifferOnlyInCaseAreEachOpenedAndSavedThemselves) {
  Start();
  WriteBytes(dir / "SCRIPTS/X.SCR", "UPPER1\r\nUPPER2\r\n_RESUME ");
  WriteBytes(dir / "SCRIPTS/X.scr", "lower1\r\nlower2\r\n_RESUME ");
  EXPECT_EQ(Cli({"show", "X.scr"}).out, "   1  lower1\n   2  lower2\n   3  _RESUME \n");
  ASSERT_EQ(Cli({"remove", "X.scr", "1"}).status, 0);
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/X.scr"), "lower2\r\n_RESUME ");
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/X.SCR"), "UPPER1\r\nUPPER2\r\n_RESUME ");
}

// A step writes the file it decided on: another run that stores another script meanwhile
// does not redirect it.
TEST_F(DataSafetyTest, AScriptIsWrittenToThePathItsStepDecidedOn) {
  Start();
  ConfigRecord stepRead = LoadRecord();
  stepRead.scriptPath = dir / "SCRIPTS/MINE";
  stepRead.inputFolder = dir / "REL14DWG";
  ConfigRecord other = stepRead;
  other.scriptPath = dir / "SCRIPTS/THEIRS";
  StoreRecord(other);
  WriteBytes(dir / "SCRIPTS/THEIRS.SCR", "theirs");
  ASSERT_EQ(RunWriter(session, *FindSelectionStep("r13"), NameList{"A.DWG"}, &stepRead), 1);
  EXPECT_TRUE(ReadBytes(dir / "SCRIPTS/MINE.SCR").starts_with("_OPEN "));
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/THEIRS.SCR"), "theirs");
  EXPECT_TRUE(prompter.saveRequests.empty());

  // The viewer saves the file it read, whatever scriptPath says by then.
  WriteBytes(dir / "SCRIPTS/VIEWED.SCR", "V1\r\nV2\r\n_RESUME ");
  const auto script = ReadScriptLines(session, dir / "SCRIPTS/VIEWED.SCR");
  ASSERT_TRUE(script);
  ASSERT_EQ(SaveScriptWithoutMarked(session, *script, {true}), ScriptSave::Saved);
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/VIEWED.SCR"), "V2\r\n_RESUME ");
  EXPECT_EQ(ReadBytes(dir / "SCRIPTS/THEIRS.SCR"), "theirs");
}

// A name picked instead of an existing script's was free, so the script is a new file: one
// that another run makes under that name meanwhile is kept, not replaced.
TEST_F(DataSafetyTest, ANameThatWasFreeWhenPickedIsNeverReplaced) {
  Start();
  ConfigRecord record = LoadRecord();
  record.inputFolder = dir / "REL14DWG";
  StoreRecord(record);
  WriteBytes(record.scriptPath + ".SCR", "the old script");
  const std::string picked = dir / "SCRIPTS/NEW";
  prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, picked + ".scr"});
  // The other run saves its script at the first file call after the name was picked.
  platform::SetFaultPlan({.before = [&](long, platform::FileCall, const std::string&) {
    if (!prompter.saveRequests.empty() && !fs::exists(picked + ".SCR"))
      WriteBytes(picked + ".SCR", "theirs");
    return 0;
  }});
  const int written = RunWriter(session, *FindSelectionStep("r13"), NameList{"A.DWG"}, &record);
  platform::SetFaultPlan({});
  EXPECT_EQ(written, 0);
  EXPECT_EQ(ReadBytes(picked + ".SCR"), "theirs");
  EXPECT_EQ(ReadBytes(record.scriptPath + ".SCR"), "the old script");
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_EQ(prompter.messages.back().text,
            "The script file " + picked +
                ".SCR was made by another run while this one wrote it, and is kept. No script "
                "was created.");
}

TEST_F(DataSafetyTest, BytesPastTheRecordSurviveEverySave) {
  Start();
  const std::string tail(1000, '\x5A');
  WriteBytes(ConfigPath(), ReadBytes(ConfigPath()) + tail);
  ASSERT_EQ(Cli({"set", "scriptName=NEW"}).status, 0);
  Touch(dir / "REL14DWG/A.DWG");
  ASSERT_EQ(Cli({"write", "r13", "--overwrite"}).status, 0);
  const std::string saved = ReadBytes(ConfigPath());
  ASSERT_EQ(saved.size(), kRecordSize + tail.size());
  EXPECT_EQ(saved.substr(kRecordSize), tail);
  EXPECT_EQ(DecodeRecord(saved).scriptName, "NEW");
}

TEST_F(DataSafetyTest, NamesAndTextsThatWouldBreakALineOrAFileNameAreRefused) {
  Start();
  const std::string before = ReadBytes(ConfigPath());
  for (const std::string value :
       {"scriptName=A\nB", "inputFolder=/in\r", "r13OutputFolder=/x\x1b[2J", "scriptFolder=/s\t"}) {
    const CliRun run = Cli({"set", value});
    EXPECT_EQ(run.status, 2) << value;
    EXPECT_NE(run.err.find("control character"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(ConfigPath()), before);
}

TEST_F(DataSafetyTest, OutputShowsControlBytesAndBackslashesUnambiguously) {
  Start();
  ConfigRecord record = LoadRecord();
  record.inputFolder = dir / "in\x1b[31m";
  record.spareFolder = "C:\\x41";
  StoreRecord(record);
  const CliRun listed = Cli({"list"});
  EXPECT_EQ(listed.err.find('\x1b'), std::string::npos);
  EXPECT_NE(listed.err.find("\\x1B[31m"), std::string::npos) << listed.err;
  // A real backslash is doubled, so that it cannot pass for an escape.
  EXPECT_NE(Cli({"settings"}).out.find("\nspareFolder=C:\\\\x41\n"), std::string::npos);
}

// Two drawings whose outputs differ only in letter case would be one file where AutoCAD
// runs; the script would stop at the second one's replace question.
TEST_F(DataSafetyTest, OutputsThatCollideWhereAutoCadRunsAreRefusedByName) {
  Start();
  Touch(dir / "REL14DWG/PLAN.DWG");
  Touch(dir / "REL14DWG/PLAN.dwg");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"set", "copyPasteOutputType=3"}, {"write", "copypaste"}}) {
    const CliRun run = Cli(command);
    if (command[0] == "set") continue;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("PLAN.DWG and PLAN.dwg"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Cli({"write", "r13"}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS/MYSCRIPT.SCR"));
}

TEST_F(DataSafetyTest, ADrawingNamedByItsNameBeforeRenamingIsWritten) {
  Start();
  ASSERT_EQ(Cli({"set", "longFilenames=1"}).status, 0);
  Touch(dir / "REL14DWG/MY PLAN.DWG");
  const CliRun run = Cli({"write", "r13", "MY PLAN.DWG"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR").find("MY_PLAN.DWG _SAVEAS"), std::string::npos);
}

// A save written in place, because its folder may not be written, is first kept in the
// state folder; one that could not be finished is finished by the next start.
TEST_F(DataSafetyTest, AnInPlaceSaveThatTearsIsFinishedByTheNextStart) {
  const std::string folder = dir / "locked";
  fs::create_directory(folder);
  const std::string target = folder + "/JOB.SCR";
  const std::string previous(3000, 'o'), next(5000, 'n');
  WriteBytes(target, previous);
  fs::permissions(target, fs::perms::all);
  fs::permissions(state.Talven().substr(0, state.Talven().size() - 7), fs::perms::all);
  const std::size_t kept = platform::EncodeRecovery({target, previous, next}).size();

  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // As a user who may write the file but not its folder.
    if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
    if (::getuid() != 0) ::chmod(folder.c_str(), 0555);
    // The disk fills after the recovery copy and part of the file.
    platform::SetFaultPlan({.diskBytes = kept + 1000});
    const platform::ReplaceResult result = platform::ReplaceFile(target, next);
    ::_exit(result ? 10 : result.previousKept ? 11 : 12);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 12) << "a torn in-place save was expected";
  ::chmod(folder.c_str(), 0755);
  EXPECT_NE(ReadBytes(target), next);
  EXPECT_EQ(state.Files(), 1u);

  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  EXPECT_EQ(ReadBytes(target), next);
  EXPECT_EQ(state.Files(), 0u);
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_EQ(prompter.messages[0].text,
            "A save of " + target + " that was interrupted has been finished.");
}

TEST_F(DataSafetyTest, AnInterruptedSaveOfAFileSavedSinceIsDropped) {
  const std::string target = dir / "JOB.SCR";
  WriteBytes(target, "saved again since");
  fs::create_directories(state.Talven());
  // Of a process that ran and ended.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  WriteBytes(state.Talven() + "/" +
                 platform::TempName("inplace", static_cast<unsigned long>(ended), 0,
                                    platform::kRecoverySuffix),
             platform::EncodeRecovery({target, "old", "new"}));
  ASSERT_EQ(EnsureConfiguration(session, dir.Path().string()), 1);
  EXPECT_EQ(ReadBytes(target), "saved again since");
  EXPECT_EQ(state.Files(), 0u);
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_NE(prompter.messages[0].text.find("could not be finished"), std::string::npos);
}

// Both programs take one home folder by one rule: the folder started in, but ~/TALVEN for
// a start in the user's home that holds no TALVEN.CFG, or from the desktop menu.
TEST_F(DataSafetyTest, BothProgramsChooseTheHomeFolderByOneRule) {
  const char* userHome = std::getenv("HOME");
  const std::string savedHome = userHome ? userHome : "";
  const fs::path savedCurrent = fs::current_path();
  ::setenv("HOME", dir.Path().c_str(), 1);
  fs::current_path(dir.Path());
  const std::string menuHome = dir / "TALVEN";
  EXPECT_EQ(StartFolder(/*fromMenu=*/false), menuHome);
  EXPECT_EQ(StartFolder(/*fromMenu=*/true), menuHome);
  Touch(ConfigPath());  // a TALVEN.CFG of the user's own in the home folder is used
  EXPECT_EQ(StartFolder(/*fromMenu=*/false), "");
  EXPECT_EQ(StartFolder(/*fromMenu=*/true), menuHome);
  fs::create_directory(dir / "project");
  fs::current_path(dir / "project");
  EXPECT_EQ(StartFolder(/*fromMenu=*/false), "");
  fs::current_path(savedCurrent);
  ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace talven
