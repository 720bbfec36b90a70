// SPDX-License-Identifier: MIT
// Two runs on one home, the second started at each racy moment of the first: the first
// runs in this process and is paused at every call that opens, renames or locks one of
// the files both use, while the second, a talven-cli process, runs (or waits for the
// first's lock). Whatever the moment, no change is lost and no run writes the other's file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "CliProcess.h"
#include "InProcessCli.h"
#include "core/config/ConfigRecord.h"
#include "platform/Faults.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using platform::FileCall;
using test::ReadBytes;
using test::WriteBytes;

struct Race {
  std::string name;
  std::function<void(const test::TempDir& home)> prepare;
  std::vector<std::string> ours;    // run in this process
  std::vector<std::string> theirs;  // the other run, started at the pause
  // After both: what must hold, given the exit status of each.
  std::function<void(const test::TempDir& home, int ours, int theirs)> check;
};

void PrintTo(const Race& race, std::ostream* out) { *out << race.name; }

// A home with settings, a drawing and the scripts of the races.
void Started(const test::TempDir& home) {
  ASSERT_EQ(test::RunCliIn(home.Path().string(), {"settings"}).status, 0);
  test::Touch(home / "REL14DWG/A.DWG");
  test::Touch(home / "REL14DWG/B.DWG");
  WriteBytes(home / "SCRIPTS/A.SCR", "A1\r\nA2\r\n_RESUME ");
  WriteBytes(home / "SCRIPTS/B.SCR", "B1\r\nB2\r\n_RESUME ");
}

ConfigRecord Record(const test::TempDir& home) {
  return DecodeRecord(ReadBytes(home / "TALVEN.CFG"));
}

std::vector<Race> Races() {
  return {
      {"SetDuringAWriteThatStores",
       [](const test::TempDir& home) {
         Started(home);
         ASSERT_EQ(test::RunCliIn(home.Path().string(), {"set", "scriptName=OURS"}).status, 0);
       },
       {"write", "r13", "--overwrite"},
       {"set", "entityName=WALLS"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 0);
         EXPECT_EQ(Record(home).entityName, "WALLS");
         EXPECT_EQ(Record(home).scriptPath, home / "SCRIPTS/OURS");
         EXPECT_NE(ReadBytes(home / "SCRIPTS/OURS.SCR").find("A.DWG"), std::string::npos);
       }},
      // A store reads the record, changes its field and writes it back: the other run's
      // field, stored between that read and that write, survives.
      {"SetDuringTheStoreOfARemove",
       Started,
       {"remove", "A.SCR", "1"},
       {"set", "zoomMode=2"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 0);
         EXPECT_EQ(Record(home).zoomMode, 2);
         EXPECT_EQ(Record(home).scriptPath, home / "SCRIPTS/A");
       }},
      {"SetsAtTheFirstStart",
       [](const test::TempDir&) {},
       {"set", "scriptName=OURS"},
       {"set", "entityName=WALLS"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 0);
         EXPECT_EQ(Record(home).scriptName, "OURS");
         EXPECT_EQ(Record(home).entityName, "WALLS");
       }},
      {"WriteAtTheFirstStart",
       [](const test::TempDir& home) {
         fs::create_directory(home / "REL14DWG");
         test::Touch(home / "REL14DWG/A.DWG");
       },
       {"write", "r13"},
       {"set", "entityName=WALLS"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 0);
         EXPECT_EQ(Record(home).entityName, "WALLS");
         EXPECT_EQ(Record(home).scriptPath, home / "SCRIPTS/MYSCRIPT");
       }},
      {"TwoRemovesOfTwoScripts",
       Started,
       {"remove", "A.SCR", "1"},
       {"remove", "B.SCR", "1"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 0);
         EXPECT_EQ(ReadBytes(home / "SCRIPTS/A.SCR"), "A2\r\n_RESUME ");
         EXPECT_EQ(ReadBytes(home / "SCRIPTS/B.SCR"), "B2\r\n_RESUME ");
       }},
      // Neither replaces a script the other made: one writes it, the other is refused.
      {"TwoWritesOfANewScript",
       Started,
       {"write", "r13", "A.DWG"},
       {"write", "r13", "B.DWG"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ((ours == 0) + (theirs == 0), 1) << ours << " " << theirs;
         const std::string script = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
         EXPECT_EQ(script.find(ours == 0 ? "A.DWG" : "B.DWG") != std::string::npos, true) << script;
         EXPECT_EQ(script.find(ours == 0 ? "B.DWG" : "A.DWG"), std::string::npos) << script;
       }},
      // A write without --overwrite never finds the script gone while it is saved.
      {"WriteWithoutOverwriteDuringARemove",
       Started,
       {"remove", "A.SCR", "1"},
       {"write", "r13", "--as", "SCRIPTS/A"},
       [](const test::TempDir& home, int ours, int theirs) {
         EXPECT_EQ(ours, 0);
         EXPECT_EQ(theirs, 1);
         EXPECT_EQ(ReadBytes(home / "SCRIPTS/A.SCR"), "A2\r\n_RESUME ");
       }},
      // Lines removed from a script that another run wrote after it was read are not saved
      // over it: the remove works on the write's script, or is refused, or comes after.
      {"RemoveDuringAWriteOfTheScript",
       Started,
       {"remove", "A.SCR", "1"},
       {"write", "r13", "--overwrite", "--as", "SCRIPTS/A"},
       [](const test::TempDir& home, int, int theirs) {
         EXPECT_EQ(theirs, 0);
         EXPECT_NE(ReadBytes(home / "SCRIPTS/A.SCR"), "A2\r\n_RESUME ")
             << "the write's script was lost";
       }},
  };
}

// Whether a call works on one of the files the two runs share.
bool Racy(FileCall kind, const std::string& path) {
  if (kind != FileCall::Open && kind != FileCall::Rename && kind != FileCall::Lock) return false;
  return kind == FileCall::Lock || path.find("TALVEN.CFG") != std::string::npos ||
         path.find("SCRIPTS") != std::string::npos;
}

class RaceTest : public ::testing::TestWithParam<Race> {
 protected:
  // Runs ours over a fresh home, starting theirs at its `pauseAt`th racy call (never for
  // 0); the number of racy calls ours made.
  long Run(long pauseAt) {
    for (const auto& entry : fs::directory_iterator(home.Path())) fs::remove_all(entry.path());
    GetParam().prepare(home);
    m_ours = m_theirs = -1;
    const std::vector<std::string> theirs = TheirArgs();
    long racy = 0;
    pid_t other = -1;
    platform::SetFaultPlan({.before = [&](long, FileCall kind, const std::string& path) {
      if (Racy(kind, path) && ++racy == pauseAt) {
        other = test::Spawned(theirs);
        // Let it run to its end, or until it waits for a lock this run holds.
        for (int waited = 0; waited < 200; ++waited) {
          int status = 0;
          if (::waitpid(other, &status, WNOHANG) == other) {
            m_theirs = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            other = -1;
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      }
      return 0;
    }});
    const test::CliRun run = test::RunCliIn(home.Path().string(), GetParam().ours);
    m_ours = run.status;
    m_said = run.err;
    platform::SetFaultPlan({});
    if (other != -1) m_theirs = test::Status(other);
    return racy;
  }

  // The other run's arguments, its paths in the home.
  std::vector<std::string> TheirArgs() const {
    std::vector<std::string> args{"--home", home.Path().string()};
    for (const std::string& arg : GetParam().theirs)
      args.push_back(arg.starts_with("SCRIPTS/") ? home / arg : arg);
    return args;
  }

  test::TempDir home;
  int m_ours = -1;
  std::string m_said;  // what ours told on stderr
  int m_theirs = -1;
};

TEST_P(RaceTest, NoMomentLosesAChange) {
  const long moments = Run(0);
  ASSERT_GT(moments, 0);
  for (long at = 1; at <= moments + 1; ++at) {
    SCOPED_TRACE("the other run started at racy call " + std::to_string(at) + " of " +
                 std::to_string(moments));
    Run(at);
    if (at == moments + 1) m_theirs = test::Status(test::Spawned(TheirArgs()));  // after ours
    SCOPED_TRACE("this run said: " + m_said);
    GetParam().check(home, m_ours, m_theirs);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRace, RaceTest, ::testing::ValuesIn(Races()),
                         [](const ::testing::TestParamInfo<Race>& row) { return row.param.name; });

}  // namespace
}  // namespace talven
