// SPDX-License-Identifier: MIT
#pragma once

// Runs the jobs of a script with a console host each, several at once: jobs that share a
// file one after another in the script's order, each ended whole when it takes too long,
// tried again when asked, and judged by the files it was to save, not by what the host
// says.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/run/Jobs.h"
#include "core/run/RunLog.h"
#include "platform/Processes.h"

namespace talven {

struct RunSettings {
  std::string host;  // the console host's path
  unsigned jobs = 1;
  std::chrono::milliseconds timeout = std::chrono::seconds(600);
  unsigned retries = 0;
  bool resume = false;  // only the jobs that are not done
  unsigned share = 1, shares = 1;
  std::chrono::milliseconds grace = std::chrono::seconds(10);  // after the first interrupt
  std::int64_t scriptWritten = 0;  // of the script, for the states of --resume
};

// What a run tells as it goes.
struct RunEvents {
  std::function<void(const RunJob&)> started;
  std::function<void(const RunJob&, const JobRecord&)> ended;  // each attempt
  std::function<void(const RunJob&)> skipped;                  // done already
};

struct RunCounts {
  std::size_t done = 0, failed = 0, timedOut = 0, interrupted = 0;
  std::size_t skipped = 0;     // done before the run
  std::size_t notStarted = 0;  // left when the run was interrupted
  std::size_t running = 0;
  bool AllDone() const { return failed + timedOut + interrupted + notStarted == 0; }
};

// What asks a run to stop: how many times it was asked (Ctrl+C, or Cancel in a dialog), and
// what a wait watches to return when it is (see platform::InterruptSignals).
struct RunStops {
  std::function<int()> count;
  std::intptr_t wake = -1;
};

// The default number of jobs at once: the processors, at most 4, as each host holds a
// drawing in memory.
unsigned DefaultRunJobs();

class Runner {
 public:
  Runner(RunSettings options, RunLog& log, RunEvents events, RunStops stops = {});
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The next job of the script, run when its turn comes: the jobs at hand run meanwhile,
  // so that no more than a few are held.
  void Add(RunJob&& job);
  // Runs what is left, and tells what came of the run.
  RunCounts Finish();
  const RunCounts& Counts() const { return m_counts; }

 private:
  struct Waiting {
    RunJob job;
    std::size_t attempt = 1;
  };
  struct Running {
    RunJob job;
    std::size_t attempt = 1;
    platform::ChildProcess child;
    std::chrono::steady_clock::time_point deadline;
    std::int64_t start = 0;
    std::int64_t scriptWritten = 0;
    bool timedOut = false, interrupted = false;
  };

  void Step();
  void StartWhatMay();
  bool MayStart(std::size_t waiting) const;
  void Start(Waiting&& waiting);
  void Reap(Running& running);
  void Judge(const Running& running, JobRecord& record) const;
  void Record(const RunJob& job, const JobRecord& record);

  const RunSettings m_options;
  RunLog& m_log;
  const RunEvents m_events;
  const RunStops m_stops;
  std::deque<Waiting> m_waiting;
  std::vector<std::unique_ptr<Running>> m_running;
  RunCounts m_counts;
  int m_interruptsSeen = 0;
  bool m_stopping = false;
  std::chrono::steady_clock::time_point m_graceEnds;
};

}  // namespace talven
