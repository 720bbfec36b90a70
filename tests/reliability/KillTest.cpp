// SPDX-License-Identifier: MIT
// talven-cli killed at spread-out moments of a large save (100,000 drawings, a script of
// 1,000,000 lines): every file is its old bytes or its new ones, or, written in place,
// finished by the next run, and the next run removes what the killed one left.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "CliProcess.h"
#include "InProcessCli.h"
#include "core/config/ConfigRecord.h"
#include "platform/TempNames.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::ReadBytes;
using test::WriteBytes;

constexpr int kDrawings = 100'000;
constexpr int kLines = 1'000'000;
constexpr int kKills = 8;

// The temporary files under a folder, and the files of the state folder.
std::size_t TempsUnder(const fs::path& folder) {
  std::size_t temps = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    temps += platform::TempOwner(entry.path().filename().string()) != 0;
  return temps;
}

// talven-cli as the user (a user without privileges when this runs as root, so that a
// folder it may not write is written in place).
pid_t SpawnedAs(uid_t user, std::vector<std::string> args) {
  return test::Spawned(std::move(args), "/dev/null", "/dev/null", user);
}

class KillTest : public ::testing::Test {
 protected:
  // One home for the suite: making 100,000 drawings takes a while.
  static void SetUpTestSuite() {
    s_home = new test::TempDir;
    s_state = new test::StateFolder;
    const test::TempDir& home = *s_home;
    ASSERT_EQ(test::RunCliIn(home.Path().string(), {"settings"}).status, 0);
    fs::create_directory(home / "DWG");
    for (int i = 0; i < kDrawings; ++i)
      WriteBytes(home / ("DWG/PLAN-" + std::to_string(i) + ".DWG"), "");
    ASSERT_EQ(test::RunCliIn(home.Path().string(), {"set", "inputFolder=" + (home / "DWG")}).status,
              0);
    std::string lines;
    for (int i = 0; i < kLines; ++i) lines += "_OPEN L" + std::to_string(i) + "\r\n";
    s_bigScript = new std::string(lines + "_RESUME ");
  }
  static void TearDownTestSuite() {
    delete s_bigScript;
    delete s_state;
    delete s_home;
  }

  void SetUp() override {
    m_user = ::getuid() == 0 ? 65534 : ::getuid();
    // Everyone may work in the home, so that the user the program runs as may.
    for (const auto& entry : fs::recursive_directory_iterator(home().Path()))
      if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
    fs::permissions(home().Path(), fs::perms::all);
    Shared(home() / "TALVEN.CFG", ReadBytes(home() / "TALVEN.CFG"));
    fs::permissions(s_state->Talven().substr(0, s_state->Talven().size() - 7), fs::perms::all);
    for (const auto& entry : fs::directory_iterator(home() / "SCRIPTS")) fs::remove(entry.path());
  }

  const test::TempDir& home() const { return *s_home; }
  std::vector<std::string> Args(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--home", home().Path().string()});
    return args;
  }
  // A file anyone may write, as the program's user must.
  void Shared(const std::string& path, const std::string& bytes) const {
    WriteBytes(path, bytes);
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
  }

  // Kills `args` at spread-out moments of a clean run, checking the files after each kill
  // and after the next run, which runs to its end. `restore` puts the old files back.
  void KillAtSpreadOutMoments(const std::vector<std::string>& args, const std::string& target,
                              const std::function<void()>& restore, bool inPlace = false) {
    // The next save into the folder, whatever the killed one left the script as.
    const std::vector<std::string> nextArgs =
        args[0] == "remove" ? std::vector<std::string>{"remove", args[1], "1"} : args;
    restore();
    const std::string config = ReadBytes(home() / "TALVEN.CFG");
    const std::string old = ReadBytes(target);
    struct stat before {
    }, after{};
    ::stat(target.c_str(), &before);
    const auto started = Clock::now();
    ASSERT_EQ(test::Status(SpawnedAs(m_user, Args(args))), 0);
    const auto took = Clock::now() - started;
    ::stat(target.c_str(), &after);
    EXPECT_EQ(before.st_ino == after.st_ino, inPlace)
        << "the save was not made the way this test kills";
    const std::string next = ReadBytes(target), nextConfig = ReadBytes(home() / "TALVEN.CFG");
    ASSERT_NE(next, old);

    std::mt19937 random(20261224);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    for (int kill = 0; kill < kKills; ++kill) {
      restore();
      const auto at = std::chrono::microseconds(moment(random));
      SCOPED_TRACE(
          "killed after " + std::to_string(at.count()) + " us of " +
          std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
      const pid_t child = SpawnedAs(m_user, Args(args));
      std::this_thread::sleep_for(at);
      ::kill(child, SIGKILL);
      test::Status(child);

      const std::string configNow = ReadBytes(home() / "TALVEN.CFG");
      EXPECT_TRUE(configNow == config || configNow == nextConfig) << "TALVEN.CFG is torn";
      const std::string now = ReadBytes(target);
      const bool whole = now == old || now == next;
      if (!whole) {
        EXPECT_GT(s_state->Files(), 0u) << "a torn script and nothing to finish it";
      }

      // The next start finishes what was written in place; the next save into the folders
      // removes the temporary files the killed run left.
      ASSERT_EQ(test::Status(SpawnedAs(m_user, Args({"settings"}))), 0);
      const std::string finished = ReadBytes(target);
      EXPECT_TRUE(finished == old || finished == next) << "the next start did not finish the save";
      EXPECT_EQ(s_state->Files(), 0u);
      ASSERT_EQ(test::Status(SpawnedAs(m_user, Args(nextArgs))), 0);
      EXPECT_EQ(TempsUnder(home().Path()), 0u);
    }
  }

  static test::TempDir* s_home;
  static test::StateFolder* s_state;
  static std::string* s_bigScript;
  uid_t m_user = 0;
};

test::TempDir* KillTest::s_home = nullptr;
test::StateFolder* KillTest::s_state = nullptr;
std::string* KillTest::s_bigScript = nullptr;

TEST_F(KillTest, AWriteOfAHundredThousandDrawings) {
  KillAtSpreadOutMoments({"write", "r13", "--overwrite"}, home() / "SCRIPTS/MYSCRIPT.SCR",
                         [&] { Shared(home() / "SCRIPTS/MYSCRIPT.SCR", "old\r\n_RESUME "); });
}

TEST_F(KillTest, ARemoveFromAMillionLines) {
  KillAtSpreadOutMoments({"remove", "BIG.SCR", "1", "500000", "1000000"},
                         home() / "SCRIPTS/BIG.SCR",
                         [&] { Shared(home() / "SCRIPTS/BIG.SCR", *s_bigScript); });
}

// The done lines found under the save's lock, then saved without: half of 100,000
// drawings have their outputs.
TEST_F(KillTest, ARemoveOfTheDoneLinesOfAHundredThousandDrawings) {
  fs::create_directories(home() / "OUT");
  std::string lines;
  for (int i = 0; i < kDrawings; ++i) {
    const std::string name = "PLAN-" + std::to_string(i) + ".DWG";
    lines += "_OPEN " + (home() / ("DWG/" + name)) + " _SAVEAS 2000 " + (home() / ("OUT/" + name)) +
             " _QUIT _Y\r\n";
    if (i % 2 == 0 && !fs::exists(home() / ("OUT/" + name))) {
      WriteBytes(home() / ("OUT/" + name), "AC1015");
      fs::last_write_time(home() / ("OUT/" + name),
                          fs::last_write_time(home() / ("DWG/" + name)) + std::chrono::seconds(1));
    }
  }
  lines += "_RESUME ";
  KillAtSpreadOutMoments({"remove", "DONE.SCR", "--done"}, home() / "SCRIPTS/DONE.SCR",
                         [&] { Shared(home() / "SCRIPTS/DONE.SCR", lines); });
  fs::remove_all(home() / "OUT");
}

// The script folder may not be written: the script is written in place.
TEST_F(KillTest, AnInPlaceRemoveFromAMillionLines) {
  const fs::path scripts = home() / "SCRIPTS";
  KillAtSpreadOutMoments(
      {"remove", "BIG.SCR", "1", "500000", "1000000"}, home() / "SCRIPTS/BIG.SCR",
      [&] {
        fs::permissions(scripts, fs::perms::all);
        Shared(scripts / "BIG.SCR", *s_bigScript);
        // Only the owner, root or the user, may write the folder; as root the program is not it.
        fs::permissions(scripts, ::getuid() == 0
                                     ? fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec
                                     : fs::perms::owner_read | fs::perms::owner_exec);
      },
      true);
  fs::permissions(scripts, fs::perms::all);
}

}  // namespace
}  // namespace talven
