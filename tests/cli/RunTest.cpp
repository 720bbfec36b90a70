// SPDX-License-Identifier: MIT
// talven-cli run over the console host double: the verdicts, the jobs on one file, the
// resume after a kill, one run of a script at a time, the shares and the interrupt.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "InProcessCli.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "core/run/RunLog.h"
#include "core/session/Json.h"
#ifndef _WIN32
#include <signal.h>

#include "CliProcess.h"
#endif

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::ReadBytes;
using test::WriteBytes;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Cli({"set", "inputFolder=" + (home / "in"), "r13OutputFolder=" + (home / "out"),
                   "outputFolder=" + (home / "out"), "longFilenames=1"})
                  .status,
              0);
    fs::create_directories(home / "in");
    fs::create_directories(home / "out");
  }
  CliRun Cli(std::vector<std::string> args) const {
    return test::RunCliIn(home.Path().string(), std::move(args));
  }
  // Drawings in the input folder, changed an hour ago.
  void Drawings(std::initializer_list<std::string> names) const {
    for (const std::string& name : names) {
      WriteBytes(home / ("in/" + name), "AC1015 drawing");
      fs::last_write_time(home / ("in/" + name),
                          fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
  }
  std::vector<std::string> Run(std::vector<std::string> more) const {
    std::vector<std::string> args{"run", "MYSCRIPT.SCR", "--console", TALVEN_CONSOLE_DOUBLE};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // The lines of a run's output, sorted: jobs end in any order.
  static std::vector<std::string> Sorted(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  test::TempDir home;
  test::UserFolders folders{home / "state", home / "config"};
  test::ScopedEnv quick{"TALVEN_DOUBLE_MS", "0"};
};

TEST_F(RunTest, EachJobIsJudgedByItsFilesAndTheLogReadsBack) {
  struct Row {
    const char* drawing;
    const char* told;  // as the run tells it, after "LINE: "
  };
  const std::vector<Row> rows = {
      {"A.DWG", "done: "},
      {"B_NOSAVE.DWG", "failed: %s (ended without saving)"},
      {"C_WRONG.DWG", "failed: %s (a file it saves is of another release)"},
      {"D_FAIL.DWG", "failed: %s (the host ended with exit status 3)"},
      {"E_HANG.DWG", "timed out: %s (it took longer than 1 s)"},
      {"F_UTF16.DWG", "done: "},
      {"G_CHILD.DWG", "done: "},
  };
  for (const Row& row : rows) Drawings({row.drawing});
  ASSERT_EQ(Cli({"-q", "write", "r13"}).status, 0);
  const CliRun run = Cli(Run({"--timeout", "1", "--jobs", "4"}));
  EXPECT_EQ(run.status, 1) << run.err;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string told = rows[i].told;
    const std::string drawing = home / ("in/" + std::string(rows[i].drawing));
    if (const auto at = told.find("%s"); at != std::string::npos)
      told.replace(at, 2, drawing);
    else
      told += drawing;
    expected.push_back(std::to_string(i + 1) + ": " + told);
  }
  std::vector<std::string> told = Sorted(run.out);
  ASSERT_FALSE(told.empty());
  const std::string summary = run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1);
  told.erase(std::find(told.begin(), told.end(), summary.substr(0, summary.size() - 1)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(told, expected);
  EXPECT_TRUE(summary.starts_with("3 done, 3 failed, 1 timed out, 0 interrupted (run "))
      << summary;
#ifndef _WIN32
  // Neither the hung host nor the child another left behind runs on.
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string cmdline = ReadBytes(entry.path() / "cmdline");
    EXPECT_EQ(cmdline.find(home / "in/E_HANG.DWG"), std::string::npos) << entry.path();
    EXPECT_EQ(cmdline.find(home / "in/G_CHILD.DWG"), std::string::npos) << entry.path();
  }
#endif
  // The log, read back: each job once, and what the host said in UTF-16LE decoded.
  const auto runs = ListRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].done, 3u);
  EXPECT_EQ(runs[0].failed, 3u);
  EXPECT_EQ(runs[0].timedOut, 1u);
  EXPECT_NE(runs[0].ended, 0);
  const auto whole = ReadRun(runs[0].id);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->jobs.size(), rows.size());
  const CliRun shown = Cli({"runs", "show", runs[0].id});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("    Opening " + (home / "in/B_NOSAVE.DWG")), std::string::npos)
      << shown.out;
  const auto utf16 = std::find_if(whole->jobs.begin(), whole->jobs.end(), [&](const JobRecord& job) {
    return job.drawing.ends_with("F_UTF16.DWG");
  });
  ASSERT_NE(utf16, whole->jobs.end());
  EXPECT_EQ(HostOutputText(ReadBytes(JobFile(whole->folder, utf16->job, 1, ".out"))),
            "Opening the drawing \xc3\xa9\r\n");
  EXPECT_EQ(Cli({"runs", "show", "NO-SUCH-RUN"}).status, 1);

  // A resume runs what is not done, and a retry tries it again.
  const CliRun again = Cli(Run({"--timeout", "1", "--resume", "--retries", "1", "--json"}));
  EXPECT_EQ(again.status, 1);
  std::size_t jobs = 0, attempts = 0;
  std::istringstream lines(again.out);
  for (std::string line; std::getline(lines, line);) {
    const auto object = JsonObject::Parse(line);
    ASSERT_TRUE(object) << line;
    ++attempts;
    if (object->Number("attempt") == 1) ++jobs;
    EXPECT_FALSE(object->Get("drawing")->ends_with("A.DWG")) << "done before, run again";
  }
  EXPECT_EQ(jobs, 4u);  // the three that failed and the one that timed out
  EXPECT_EQ(attempts, 8u);
}

// Jobs on one file run one after another: a purge's passes never at once, while others
// run beside them (the double exits 9 when another saves its file at the same moment).
TEST_F(RunTest, JobsThatShareAFileNeverRunAtOnce) {
  Drawings({"A.DWG", "B.DWG", "C.DWG"});
  ASSERT_EQ(Cli({"set", "purgeRepeat=4", "purgeMode=0", "purgeType=0", "outputRelease=1"}).status, 0);
  ASSERT_EQ(Cli({"-q", "write", "purge"}).status, 0);
  const test::ScopedEnv slow("TALVEN_DOUBLE_MS", "60");
  const CliRun run = Cli(Run({"--jobs", "8"}));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.out.ends_with("12 done, 0 failed, 0 timed out, 0 interrupted (run " +
                                ListRuns().back().id + ")\n"))
      << run.out;
}

// Every job falls to exactly one share.
TEST_F(RunTest, TheSharesCoverEveryJobOnce) {
  for (int i = 0; i < 20; ++i) Drawings({"D" + std::to_string(i) + ".DWG"});
  ASSERT_EQ(Cli({"-q", "write", "r13"}).status, 0);
  std::multiset<std::string> lines;
  for (const char* share : {"1/3", "2/3", "3/3"}) {
    const CliRun run = Cli(Run({"--shard", share, "--json"}));
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.insert(*JsonObject::Parse(line)->Get("line"));
  }
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 20u);
}

TEST_F(RunTest, WhatCannotBeRightIsAUsageError) {
  Drawings({"A.DWG"});
  ASSERT_EQ(Cli({"-q", "write", "r13"}).status, 0);
  const test::ScopedEnv none("TALVEN_CONSOLE", "");
  EXPECT_EQ(Cli({"run", "MYSCRIPT.SCR"}).status, 2);
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--jobs", "0"}, {"--timeout", "x"}, {"--shard", "0/3"},
        {"--shard", "4/3"}, {"--strict"}})
    EXPECT_EQ(Cli(Run(wrong)).status, 2) << wrong[0];
  EXPECT_EQ(Cli({"run", "MYSCRIPT.SCR", "--console", home / "none"}).status, 1);
  // The host kept for later runs is the one run then.
  ASSERT_EQ(Cli(Run({"--remember"})).status, 0);
  EXPECT_EQ(Cli({"run", "MYSCRIPT.SCR"}).status, 0);
}

#ifndef _WIN32
// A run killed outright leaves a log that reads back whole to its last job, and a resume
// runs only what is not done; a second run of a script refuses while one is at work;
// Ctrl+C twice ends the running at once.
TEST_F(RunTest, AKilledRunIsResumedAndASecondRunOfTheScriptRefuses) {
  for (int i = 0; i < 16; ++i) Drawings({"D" + std::to_string(i) + ".DWG"});
  ASSERT_EQ(Cli({"-q", "write", "r13"}).status, 0);
  const test::ScopedEnv slow("TALVEN_DOUBLE_MS", "40");
  const auto args = [&](std::vector<std::string> more) {
    std::vector<std::string> all{"--home", home.Path().string()};
    for (std::string& arg : Run(std::move(more))) all.push_back(std::move(arg));
    return all;
  };
  std::mt19937 random(20261231);
  for (int kill = 0; kill < 4; ++kill) {
    const pid_t run = test::Spawned(args({"--jobs", "2", "--resume"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(20, 250)(random)));
    ::kill(run, SIGKILL);
    test::Status(run);
    const auto runs = ListRuns();
    ASSERT_FALSE(runs.empty());
    // Its hosts went with it: none is left to meet the next run's on a file.
    const auto read = ReadRun(runs.back().id);
    ASSERT_TRUE(read);
    for (const JobRecord& job : read->jobs) EXPECT_EQ(job.verdict, Verdict::Done) << job.why;
  }
  const CliRun rest = Cli(Run({"--resume", "--json"}));
  EXPECT_EQ(rest.status, 0) << rest.err;
  // Every drawing is done, and none was run again once it was logged done.
  std::set<std::string> logged;
  for (const PastRun& past : ListRuns()) {
    const auto read = ReadRun(past.id);
    for (const JobRecord& job : read->jobs)
      if (job.verdict == Verdict::Done) {
        EXPECT_TRUE(logged.insert(job.drawing).second) << job.drawing;
      }
  }
  EXPECT_EQ(Cli({"status", "MYSCRIPT.SCR"}).status, 0);

  // One run at a time: the second names the first; Ctrl+C twice ends the first at once.
  Drawings({"Z_HANG.DWG"});
  ASSERT_EQ(Cli({"-q", "write", "r13", "--overwrite", "Z_HANG.DWG"}).status, 0);
  const std::size_t before = ListRuns().size();
  const pid_t first = test::Spawned(args({}), home / "first.err", home / "first.out");
  // Once the first has begun its log, it holds the script.
  for (int tries = 0; tries < 3000 && ListRuns().size() == before; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(ListRuns().size(), before + 1) << ReadBytes(home / "first.err");
  // Its host is at work once it has said so.
  const std::string said = JobFile(ListRuns().back().folder, 1, 1, ".out");
  for (int tries = 0; tries < 3000 && ReadBytes(said).find("Opening") == std::string::npos; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const CliRun second = Cli(Run({"--timeout", "1"}));
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("is being run already, by run " + ListRuns().back().id),
            std::string::npos)
      << second.err;
  ::kill(first, SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(first, SIGINT);
  EXPECT_EQ(test::Status(first), 1);
  EXPECT_NE(ReadBytes(home / "first.out").find("0 done, 0 failed, 0 timed out, 1 interrupted"),
            std::string::npos)
      << ReadBytes(home / "first.out");
}
#endif

}  // namespace
}  // namespace talven
