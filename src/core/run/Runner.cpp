// SPDX-License-Identifier: MIT
#include "core/run/Runner.h"

#include <algorithm>

#include "core/folders/FolderPath.h"
#include "core/viewer/LineStates.h"
#include "platform/Platform.h"

namespace talven {
namespace {

using Clock = std::chrono::steady_clock;

bool ShareAFile(const RunJob& a, const RunJob& b) {
  for (const std::uint64_t file : a.files)
    if (std::find(b.files.begin(), b.files.end(), file) != b.files.end()) return true;
  return false;
}

// The state of a job's lines by the files, a save in place compared with `written`, and why.
DrawingLine StateOfJob(const RunJob& job, std::int64_t written, std::string& drawing) {
  DrawingLine state;
  LineStateReader reader(written, [&](const DrawingLine& line) {
    if (line.number != 1) return;
    state = line;  // its why is one of the reader's own texts, which stay
    drawing.assign(line.drawing);
  });
  reader.Feed(job.text);
  reader.Finish();
  state.drawing = drawing;
  return state;
}

}  // namespace

unsigned DefaultRunJobs() { return std::clamp(platform::Processors(), 1u, 4u); }

Runner::Runner(RunSettings options, RunLog& log, RunEvents events, RunStops stops)
    : m_options(std::move(options)), m_log(log), m_events(std::move(events)),
      m_stops(std::move(stops)) {}

Runner::~Runner() = default;

void Runner::Add(RunJob&& job) {
  if (!InShare(job, m_options.share, m_options.shares)) return;
  if (m_stopping) {
    ++m_counts.notStarted;
    return;
  }
  if (m_options.resume) {
    std::string drawing;
    if (StateOfJob(job, m_options.scriptWritten, drawing).state == LineState::Done) {
      ++m_counts.skipped;
      if (m_events.skipped) m_events.skipped(job);
      return;
    }
  }
  m_waiting.push_back({std::move(job), 1});
  // A few more than run at once are held, so that one waiting on a file another job has
  // does not keep the others from starting.
  const std::size_t held = 4 * static_cast<std::size_t>(m_options.jobs) + 16;
  while (m_waiting.size() >= held && !m_stopping) Step();
}

RunCounts Runner::Finish() {
  while (!m_running.empty() || (!m_waiting.empty() && !m_stopping)) Step();
  m_counts.notStarted += m_waiting.size();
  m_waiting.clear();
  m_counts.running = 0;
  return m_counts;
}

bool Runner::MayStart(std::size_t at) const {
  const RunJob& job = m_waiting[at].job;
  for (const auto& running : m_running)
    if (ShareAFile(job, running->job)) return false;
  for (std::size_t before = 0; before < at; ++before)
    if (ShareAFile(job, m_waiting[before].job)) return false;
  return true;
}

void Runner::StartWhatMay() {
  for (std::size_t at = 0; at < m_waiting.size() && m_running.size() < m_options.jobs && !m_stopping;) {
    if (!MayStart(at)) {
      ++at;
      continue;
    }
    Waiting waiting = std::move(m_waiting[at]);
    m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(at));
    Start(std::move(waiting));
  }
}

void Runner::Start(Waiting&& waiting) {
  auto running = std::make_unique<Running>();
  running->job = std::move(waiting.job);
  running->attempt = waiting.attempt;
  const RunJob& job = running->job;
  const std::string script = m_log.JobScript(job.number, running->attempt);
  const std::string output = m_log.JobOutput(job.number, running->attempt);
  running->start = RunClock();
  JobRecord failed;
  failed.job = job.number;
  failed.line = job.line;
  failed.lines = job.lines;
  failed.attempt = running->attempt;
  failed.drawing = job.drawing;
  failed.start = running->start;
  std::string reason;
  auto file = platform::AppendingFile::Open(script, reason);
  if (!file || !file->Append(job.script)) {
    failed.end = RunClock();
    failed.why = "its script could not be written to " + script + (reason.empty() ? "" : " (" + reason + ")");
    Record(job, failed);
    return;
  }
  file.reset();
  // What the drawing is saved over is compared with the time its script was written.
  running->scriptWritten = platform::LookAt(script).modified;
  std::string folder = FolderOfPath(job.drawing);
  if (folder.empty()) folder = ".";
  auto child = platform::ChildProcess::Start(m_options.host, {"/i", job.drawing, "/s", script},
                                             folder, output, reason);
  if (!child) {
    failed.end = RunClock();
    failed.why = "the console host " + m_options.host + " could not be started (" + reason + ")";
    Record(job, failed);
    return;
  }
  running->child = std::move(*child);
  running->deadline = Clock::now() + m_options.timeout;
  if (m_events.started) m_events.started(job);
  m_running.push_back(std::move(running));
  m_counts.running = m_running.size();
}

void Runner::Step() {
  StartWhatMay();
  if (m_running.empty()) {
    if (m_stopping) m_waiting.clear();
    return;
  }
  // Until a host ends, the nearest deadline, an interrupt, or the end of the grace.
  auto until = Clock::now() + std::chrono::seconds(1);
  for (const auto& running : m_running) until = std::min(until, running->deadline);
  if (m_stopping) until = std::min(until, m_graceEnds);
  std::vector<platform::ChildProcess*> children;
  for (const auto& running : m_running) children.push_back(&running->child);
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
  platform::WaitForAny(children, std::max(wait, std::chrono::milliseconds(0)) +
                                     std::chrono::milliseconds(1),
                       m_stops.wake);
  // An interrupt: nothing more starts; the running end on their own for a while, then are
  // ended; a second ends them at once.
  const int interrupts = m_stops.count ? m_stops.count() : 0;
  const auto now = Clock::now();
  if (interrupts > m_interruptsSeen) {
    if (!m_stopping) m_graceEnds = now + m_options.grace;
    m_stopping = true;
    if (interrupts >= 2) m_graceEnds = now;
    m_interruptsSeen = interrupts;
  }
  for (const auto& running : m_running) {
    if (running->child.Ended()) continue;
    if (now >= running->deadline && !running->timedOut) {
      running->timedOut = true;
      running->child.EndAll();
    } else if (m_stopping && now >= m_graceEnds && !running->interrupted) {
      running->interrupted = true;
      running->child.EndAll();
    }
  }
  for (std::size_t i = 0; i < m_running.size();) {
    if (!m_running[i]->child.Ended()) {
      ++i;
      continue;
    }
    std::unique_ptr<Running> ended = std::move(m_running[i]);
    m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i));
    Reap(*ended);
  }
  m_counts.running = m_running.size();
}

void Runner::Judge(const Running& running, JobRecord& record) const {
  record.status = running.child.Status();
  if (running.timedOut) {
    record.verdict = Verdict::TimedOut;
    record.why = "it took longer than " + std::to_string(m_options.timeout.count() / 1000) + " s";
    return;
  }
  if (running.interrupted) {
    record.verdict = Verdict::Interrupted;
    record.why = "the run was interrupted";
    return;
  }
  if (record.status != 0) {
    record.verdict = Verdict::Failed;
    record.why = "the host ended with exit status " + std::to_string(record.status);
    return;
  }
  // The files decide, not what the host said.
  std::string drawing;
  const DrawingLine state = StateOfJob(running.job, running.scriptWritten, drawing);
  if (state.state == LineState::Done || state.state == LineState::None) {
    record.verdict = Verdict::Done;
    return;
  }
  record.verdict = Verdict::Failed;
  if (state.why == kOutputOfAnotherFormat)
    record.why = "a file it saves is of another release";
  else if (state.why == kDrawingGone || state.why == kDrawingNoFile)
    record.why = std::string(state.why);
  else
    record.why = "ended without saving";
}

void Runner::Reap(Running& running) {
  JobRecord record;
  record.job = running.job.number;
  record.line = running.job.line;
  record.lines = running.job.lines;
  record.attempt = running.attempt;
  record.drawing = running.job.drawing;
  record.start = running.start;
  Judge(running, record);
  record.end = RunClock();
  const bool again = (record.verdict == Verdict::Failed || record.verdict == Verdict::TimedOut) &&
                     running.attempt <= m_options.retries && !m_stopping;
  if (again) {
    m_log.Job(record);
    if (m_events.ended) m_events.ended(running.job, record);
    // Tried again before the jobs after it, as its turn was.
    m_waiting.push_front({std::move(running.job), running.attempt + 1});
    return;
  }
  Record(running.job, record);
}

void Runner::Record(const RunJob& job, const JobRecord& record) {
  m_log.Job(record);
  switch (record.verdict) {
    case Verdict::Done:
      ++m_counts.done;
      break;
    case Verdict::Failed:
      ++m_counts.failed;
      break;
    case Verdict::TimedOut:
      ++m_counts.timedOut;
      break;
    case Verdict::Interrupted:
      ++m_counts.interrupted;
      break;
  }
  if (m_events.ended) m_events.ended(job, record);
}

}  // namespace talven
