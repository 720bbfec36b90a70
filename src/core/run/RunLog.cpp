// SPDX-License-Identifier: MIT
#include "core/run/RunLog.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "core/folders/FolderPath.h"
#include "core/scripts/FingerprintMap.h"
#include "core/scripts/Names.h"
#include "core/session/Json.h"

namespace talven {
namespace {

// Records a script run as a log of one JSON object per line in a folder of its own, reads such
// logs back for lists and reports, and holds a lock per script. A run takes the script's lock,
// creates its log, then writes the heading line, the job lines and the closing line; these all
// pass through one append under a mutex, while a thread of the log flushes them to disk. Reading
// takes the first line as the heading, so Begin must come before Job and End. The member names
// written and read must stay the same on both sides.
constexpr const char* kLogName = "log.jsonl";

// Pads with zeros on the left and never cuts: 7 at width 3 gives "007", 1234 stays "1234".
std::string Digits(std::size_t number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

// A time of the clock in UTC, as strftime's format writes it.
std::string UtcText(std::time_t seconds, const char* format) {
  std::tm utc{};
#if defined(_WIN32)
  gmtime_s(&utc, &seconds);
#else
  gmtime_r(&seconds, &utc);
#endif
  // A format may give at most 31 characters and the closing zero; the longest used here gives 23
  // for a four-digit year.
  char text[32];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

// The reverse of VerdictName. Failed is not in the list because any name not found there ends as
// Failed.
Verdict VerdictOf(std::string_view name) {
  for (const Verdict verdict : {Verdict::Done, Verdict::TimedOut, Verdict::Interrupted})
    if (VerdictName(verdict) == name) return verdict;
  return Verdict::Failed;
}

// Adds one logged line to the run's totals, so a job logged for two attempts is counted twice,
// once under each verdict.
void Count(PastRun& run, Verdict verdict) {
  switch (verdict) {
    case Verdict::Done:
      ++run.done;
      break;
    case Verdict::Failed:
      ++run.failed;
      break;
    case Verdict::TimedOut:
      ++run.timedOut;
      break;
    case Verdict::Interrupted:
      ++run.interrupted;
      break;
  }
}

// A run's log read back: its lines up to the first that is not whole.
std::optional<PastRun> ReadLog(const std::string& id, bool withJobs) {
  PastRun run;
  run.id = id;
  run.folder = PathIn(RunsFolder(), id);
  const auto bytes = platform::ReadWholeFile(PathIn(run.folder, kLogName));
  if (!bytes) return std::nullopt;
  std::string_view rest = *bytes;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;  // written in part when the run was killed
    const auto object = JsonObject::Parse(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    // A line that does not parse ends the reading, but what the lines before it gave is kept.
    if (!object) break;
    if (first) {
      if (const std::string* script = object->Get("script")) run.script = *script;
      if (const std::string* host = object->Get("host")) run.host = *host;
      run.started = object->Number("started");
      first = false;
      continue;
    }
    if (object->Get("ended")) {
      run.ended = object->Number("ended");
      continue;
    }
    JobRecord job;
    job.job = static_cast<std::size_t>(object->Number("job"));
    job.line = static_cast<std::size_t>(object->Number("line"));
    job.lines = static_cast<std::size_t>(object->Number("lines", 1));
    job.attempt = static_cast<std::size_t>(object->Number("attempt", 1));
    if (const std::string* drawing = object->Get("drawing")) job.drawing = *drawing;
    job.start = object->Number("start");
    job.end = object->Number("end");
    job.status = static_cast<int>(object->Number("status", -1));
    if (const std::string* verdict = object->Get("verdict")) job.verdict = VerdictOf(*verdict);
    if (const std::string* why = object->Get("why")) job.why = *why;
    // Counted even when the jobs are not kept, so that ListRuns has the totals without holding
    // each record.
    Count(run, job.verdict);
    if (withJobs) run.jobs.push_back(std::move(job));
  }
  // Without a whole heading line the folder is not taken for a run.
  if (first) return std::nullopt;
  return run;
}

}  // namespace

// Wall-clock milliseconds since the epoch rather than a steady clock, because RunTime turns the
// logged values back into dates.
std::int64_t RunClock() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Filled from the last digit backwards, so the text always has 16 digits: 255 gives
// "00000000000000ff".
std::string HexText(std::uint64_t number) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, number >>= 4)
    hex[static_cast<std::size_t>(i)] = kDigits[number & 15];
  return hex;
}

std::string RunsFolder() {
  const std::string state = platform::StateFolder();
  return state.empty() ? std::string() : PathIn(state, "runs");
}

// These names are stored in the logs and matched by VerdictOf: after a change to one, logs already
// written with the old name read as failed.
std::string_view VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Done:
      return "done";
    case Verdict::Failed:
      return "failed";
    case Verdict::TimedOut:
      return "timed out";
    case Verdict::Interrupted:
      return "interrupted";
  }
  return "failed";
}

std::unique_ptr<RunLog> RunLog::Create(std::string& reason) {
  const std::string runs = RunsFolder();
  if (runs.empty()) {
    reason = "the system tells no state folder for the runs' logs";
    return nullptr;
  }
  if (!MakeFolderChain(runs)) {
    reason = "the folder " + runs + " cannot be made";
    return nullptr;
  }
  // Named by the time it started, so that the names sort as the runs came.
  const std::string stamp = UtcText(std::time(nullptr), "%Y%m%d-%H%M%S");
  std::unique_ptr<RunLog> log(new RunLog);
  // At most 1000 tries, so the number keeps to three digits and the names still sort in order.
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    const std::string id = stamp + "-" + Digits(attempt, 3);
    const std::string folder = PathIn(runs, id);
    if (!platform::CreateFolder(folder)) continue;  // another run's, begun the same second
    auto file = platform::AppendingFile::Open(PathIn(folder, kLogName), reason);
    if (!file) return nullptr;
    log->m_id = id;
    log->m_folder = folder;
    log->m_file = std::move(*file);
    platform::CreateFolder(PathIn(folder, "jobs"));
    // Started last, since the thread uses m_file. The raw pointer stays good when the unique_ptr
    // is moved, as the object itself stays in place, and the destructor joins the thread before
    // the members go.
    log->m_syncer = std::thread([raw = log.get()] { raw->SyncWhileOpen(); });
    return log;
  }
  reason = "no folder of its own could be made in " + runs;
  return nullptr;
}

RunLog::~RunLog() {
  {
    // Set under the mutex, so the thread cannot test the flag, miss the change and then sleep
    // through the notification.
    const std::lock_guard lock(m_mutex);
    m_closing = true;
  }
  m_changed.notify_one();
  // Waits until the lines still unsynced have been synced. There is no thread to join when Create
  // gave up before starting it.
  if (m_syncer.joinable()) m_syncer.join();
}

// Job 12 in attempt 2 with ".out" becomes "000012-2.out" in the run's jobs folder. RunReport
// builds the same name to find what the host said.
std::string JobFile(const std::string& runFolder, std::size_t job, std::size_t attempt,
                    std::string_view extension) {
  return PathIn(PathIn(runFolder, "jobs"),
                Digits(job, 6) + "-" + std::to_string(attempt) + std::string(extension));
}

std::string RunLog::JobScript(std::size_t job, std::size_t attempt) const {
  return JobFile(m_folder, job, attempt, ".scr");
}

std::string RunLog::JobOutput(std::size_t job, std::size_t attempt) const {
  return JobFile(m_folder, job, attempt, ".out");
}

void RunLog::Write(std::string line) {
  // Added before the append, so the line and its end go out together; ReadLog drops a last line
  // that has no end.
  line += '\n';
  const std::lock_guard lock(m_mutex);
  m_file.Append(line);
  ++m_written;
  m_changed.notify_one();
}

void RunLog::SyncWhileOpen() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [&] { return m_closing || m_synced < m_written; });
    // The count is noted before the mutex is released, as lines added during the sync may not be
    // covered by it. With 5 noted and 2 more written meanwhile, m_synced becomes 5 against 7, and
    // the loop syncs again.
    const std::uint64_t written = m_written;
    if (m_synced < written) {
      // Released for the slow part, so that Write does not wait for the disk.
      lock.unlock();
      m_file.Sync();
      lock.lock();
      m_synced = written;
      continue;
    }
    // Reached only when nothing is left to sync, so closing loses no line's sync.
    if (m_closing) return;
  }
}

// `members` is ready JSON text without braces or a leading comma; ReadLog looks for "script" and
// "host" in it.
void RunLog::Begin(const std::string& members) {
  Write("{\"version\": 1, \"run\": " + JsonString(m_id) + ", \"started\": " +
        std::to_string(RunClock()) + (members.empty() ? "" : ", " + members) + "}");
}

void RunLog::Job(const JobRecord& record) {
  Write("{\"job\": " + std::to_string(record.job) + ", \"line\": " + std::to_string(record.line) +
        ", \"lines\": " + std::to_string(record.lines) + ", \"attempt\": " +
        std::to_string(record.attempt) + ", \"drawing\": " + JsonText(record.drawing) +
        ", \"start\": " + std::to_string(record.start) + ", \"end\": " +
        std::to_string(record.end) + ", \"status\": " + std::to_string(record.status) +
        ", \"verdict\": " + JsonString(VerdictName(record.verdict)) +
        ", \"why\": " + JsonString(record.why) + "}");
}

// ReadLog knows this line by its "ended" member, so a job line must not have one.
void RunLog::End(const std::string& members) {
  Write("{\"ended\": " + std::to_string(RunClock()) + (members.empty() ? "" : ", " + members) +
        "}");
}

std::optional<ScriptRunLock> ScriptRunLock::Take(const std::string& script, std::string& heldBy) {
  const std::string runs = RunsFolder();
  const std::string locks = runs.empty() ? std::string() : PathIn(runs, "locks");
  if (locks.empty() || !MakeFolderChain(locks)) {
    heldBy = "no folder for the runs' locks can be made in " + runs;
    return std::nullopt;
  }
  // By the script's path, letter case aside where names fold it.
  std::string key = script;
  if constexpr (platform::kNamesFoldCase) FoldLetters(key);
  const std::string name = HexText(TextHash(key));
  const std::string path = PathIn(locks, name + ".lock");
  // The result is not looked at: the file is usually there from an earlier run, and the lock below
  // decides.
  platform::CreateNewFile(path, std::string());
  ScriptRunLock lock;
  lock.m_who = PathIn(locks, name + ".run");
  lock.m_lock = platform::LockFile(path, [](std::chrono::milliseconds) { return false; });
  if (!lock.m_lock.Held()) {
    // When another run holds the lock, the text it stored through Name is handed back, or "another
    // run" if none can be read.
    heldBy = lock.m_lock.GaveUp() ? platform::ReadWholeFile(lock.m_who).value_or("another run")
                                  : "nothing: its lock " + path + " cannot be opened";
    return std::nullopt;
  }
  return lock;
}

void ScriptRunLock::Name(const std::string& runId) const {
  platform::ReplaceFile(m_who, "run " + runId);
}

std::vector<PastRun> ListRuns() {
  std::vector<std::string> ids;
  platform::ReadFolderEntries(RunsFolder(), [&](const platform::DirEntry& entry) {
    if (entry.isFolder && !entry.hidden) ids.push_back(entry.longName);
  });
  // The names begin with the UTC start time, so sorting them puts the oldest run first.
  std::sort(ids.begin(), ids.end());
  std::vector<PastRun> runs;
  // The "locks" folder lies among the runs too; it drops out here because it holds no log.
  for (const std::string& id : ids)
    if (auto run = ReadLog(id, false)) runs.push_back(std::move(*run));
  return runs;
}

std::optional<PastRun> ReadRun(std::string_view id) {
  // The id becomes a folder name under the runs folder, so separators, dot names and an empty id,
  // which could lead elsewhere, are refused.
  if (id.empty() || id.find_first_of("/\\") != std::string_view::npos || id == "." || id == "..")
    return std::nullopt;
  return ReadLog(std::string(id), true);
}

std::string JobLine(const JobRecord& job) {
  std::string line = std::to_string(job.line) + ": ";
  line += VerdictName(job.verdict);
  line += ": " + Printable(job.drawing);
  if (!job.why.empty()) line += " (" + job.why + ")";
  return line;
}

std::string RunCountsText(const PastRun& run) {
  return std::to_string(run.done) + " done, " + std::to_string(run.failed) + " failed, " +
         std::to_string(run.timedOut) + " timed out, " + std::to_string(run.interrupted) +
         " interrupted";
}

// Zero stands for a time not recorded. The division drops the part of a second: 1999 shows as
// second 1.
std::string RunTime(std::int64_t milliseconds) {
  if (milliseconds == 0) return "not ended";
  return UtcText(static_cast<std::time_t>(milliseconds / 1000), "%Y-%m-%d %H:%M:%S UTC");
}

std::string RunReport(const PastRun& run) {
  std::string report = "run " + run.id + " of " + Printable(run.script) + " with " +
                       Printable(run.host) + "\nstarted " + RunTime(run.started) + ", ended " +
                       RunTime(run.ended) + "\n";
  // In the script's order, as they were logged when they ended.
  std::vector<const JobRecord*> jobs;
  for (const JobRecord& job : run.jobs) jobs.push_back(&job);
  // Stable, so that several attempts at one line stay in the order they were logged.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const JobRecord* a, const JobRecord* b) { return a->line < b->line; });
  for (const JobRecord* logged : jobs) {
    const JobRecord& job = *logged;
    report += JobLine(job) + "\n";
    if (job.verdict == Verdict::Done) continue;
    // An output file that cannot be read counts as empty and adds no lines.
    const std::string said = HostOutputText(
        platform::ReadWholeFile(JobFile(run.folder, job.job, job.attempt, ".out")).value_or(""));
    std::string_view rest = said;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      std::string_view text = rest.substr(0, end);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      report += "    " + Printable(text) + "\n";
      // Without the test for npos, end + 1 would wrap to 0, nothing would be removed and the loop
      // would not end.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
  }
  return report + RunCountsText(run) + "\n";
}

std::string HostOutputText(std::string_view bytes) {
  // UTF-16LE: a byte-order mark, or every other byte zero in the first that are there.
  const bool marked = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  // Looks at no more than the first 64 pairs, that is 128 bytes.
  std::size_t zeros = 0, pairs = std::min<std::size_t>(bytes.size() / 2, 64);
  for (std::size_t i = 0; i < pairs; ++i) zeros += bytes[2 * i + 1] == '\0' ? 1 : 0;
  // Without a mark, three quarters of the pairs must have a zero high byte: 48 of 64. Text with no
  // pair at all is returned as it is; otherwise 0 < 0 would fail and a single byte would be
  // decoded to nothing.
  if (!marked && (pairs == 0 || zeros * 4 < pairs * 3)) return std::string(bytes);
  std::string text;
  // Steps by whole pairs, so an odd last byte is left out.
  for (std::size_t at = marked ? 2 : 0; at + 1 < bytes.size(); at += 2) {
    unsigned code = static_cast<unsigned char>(bytes[at]) |
                    static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
      const unsigned low = static_cast<unsigned char>(bytes[at + 2]) |
                           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3])) << 8;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins two surrogates into one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        // Skips the low surrogate; the loop's own step passes the high one.
        at += 2;
      }
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      // For 0xE9 the two bytes are C3 and A9: the upper bits, then the lower six.
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

}  // namespace talven
