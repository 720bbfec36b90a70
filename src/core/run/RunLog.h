// SPDX-License-Identifier: MIT
#pragma once

// The log of a run: a folder of its own under the user's state folder, with an append-only
// file of JSON lines (the run, then each job as it ends, then the end) synced as it grows,
// and each job's script and the host's output as bytes.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace talven {

// Now, in the logs' milliseconds since 1970.
std::int64_t RunClock();
// A fingerprint as sixteen hexadecimal digits, as the logs and the locks name it.
std::string HexText(std::uint64_t number);

// Where the runs' folders are: runs/ in the user's state folder.
std::string RunsFolder();

// What a job came to.
enum class Verdict : unsigned char { Done, Failed, TimedOut, Interrupted };
std::string_view VerdictName(Verdict verdict);  // "done", "failed", "timed out", "interrupted"

struct JobRecord {
  std::size_t job = 0, line = 0, lines = 1, attempt = 1;
  std::string drawing;
  std::int64_t start = 0, end = 0;  // milliseconds since 1970
  int status = -1;                  // the host's; -1 when it was not started or did not end
  Verdict verdict = Verdict::Failed;
  std::string why;  // for a job not done
};

// A run's log as it is written. The lines are written as they come and synced by a thread
// of their own, each soon after it is written, so that a run is never held up by the disk.
class RunLog {
 public:
  // Makes the run's folder, named by its start and this process; nothing, with why, when
  // it cannot be made.
  static std::unique_ptr<RunLog> Create(std::string& reason);
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;
  ~RunLog();

  const std::string& Id() const { return m_id; }
  const std::string& Folder() const { return m_folder; }
  // The files of a job's attempt: its script, and what the host said.
  std::string JobScript(std::size_t job, std::size_t attempt) const;
  std::string JobOutput(std::size_t job, std::size_t attempt) const;

  // The run's first line: a JSON object's members, already written as `"name": value`.
  void Begin(const std::string& members);
  void Job(const JobRecord& record);
  void End(const std::string& members);

 private:
  RunLog() = default;
  void Write(std::string line);
  void SyncWhileOpen();

  std::string m_id, m_folder;
  platform::AppendingFile m_file;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::uint64_t m_written = 0, m_synced = 0;
  bool m_closing = false;
  std::thread m_syncer;
};

// Holds the runs of one script off each other while it lives: a second run of the script
// finds it held, and who holds it.
class ScriptRunLock {
 public:
  // Taken at once, or nothing, with the run that holds it (or why it cannot be taken) in
  // `heldBy`.
  static std::optional<ScriptRunLock> Take(const std::string& script, std::string& heldBy);
  // Names the run that holds it, for the next that finds it held.
  void Name(const std::string& runId) const;

 private:
  platform::FileLock m_lock;
  std::string m_who;  // the file that names the holder
};

// A past run, as its log reads back: whole up to its last line that was written whole.
struct PastRun {
  std::string id, folder;
  std::string script, host;
  std::int64_t started = 0, ended = 0;  // 0 for a run that did not end (killed)
  std::size_t done = 0, failed = 0, timedOut = 0, interrupted = 0;
  std::vector<JobRecord> jobs;  // when read whole
};

// The runs of the folder, oldest first, counted but without their jobs.
std::vector<PastRun> ListRuns();
// One run, with its jobs; nothing when there is none of that id.
std::optional<PastRun> ReadRun(std::string_view id);

// The file of a job's attempt in a run's folder: ".scr" its script, ".out" what the host said.
std::string JobFile(const std::string& runFolder, std::size_t job, std::size_t attempt,
                    std::string_view extension);

// "LINE: verdict: drawing (why)", the drawing's control characters as '?'.
std::string JobLine(const JobRecord& job);
// "N done, N failed, N timed out, N interrupted".
std::string RunCountsText(const PastRun& run);
// A run read whole as 'runs show' tells it: each job's line, and under each not done what
// the host said, decoded and indented; then the counts.
std::string RunReport(const PastRun& run);
// A time of the logs, as "2026-12-31 02:00:00 UTC"; "not ended" for none.
std::string RunTime(std::int64_t milliseconds);

// A host's output as text: UTF-16LE (as a console host on Windows may write) decoded.
std::string HostOutputText(std::string_view bytes);

}  // namespace talven
