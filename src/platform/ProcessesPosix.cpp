// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <pthread.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/Processes.h"

namespace talven::platform {
namespace {

// A descriptor that becomes readable when the process ends, where the system has them.
std::intptr_t WaitableOf(std::intptr_t pid) {
#if defined(SYS_pidfd_open)
  const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0);
  if (fd >= 0) ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  // A failed call gives -1, the same as a system without such descriptors, and WaitForAny then
  // falls back to short waits for this child.
  return fd;
#else
  (void)pid;
  return -1;
#endif
}

// Kept outside the class because a signal handler is given no object. Two InterruptSignals alive
// at once would therefore share this count, the pipe and the saved actions.
std::atomic<int> g_interrupts{0};
int g_wakeRead = -1, g_wakeWrite = -1;
struct sigaction g_previousInt {}, g_previousTerm{};

extern "C" void CountInterrupt(int) {
  // The write may change errno under whatever code the signal interrupted, so it is put back. The
  // pipe does not block: when it is full the byte is lost, but the count is already raised and the
  // pipe is readable anyway.
  const int saved = errno;
  g_interrupts.fetch_add(1, std::memory_order_relaxed);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_wakeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

// The source is left with -1 in its ids, so its destructor neither kills nor closes what now
// belongs here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_id(std::exchange(other.m_id, -1)),
      m_waitable(std::exchange(other.m_waitable, -1)),
      m_job(std::exchange(other.m_job, -1)),
      m_status(other.m_status),
      m_ended(other.m_ended) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    // The process held until now moves into a local, whose destructor kills and reaps it at the
    // end of this block.
    ChildProcess before(std::move(*this));  // ended as it goes
    m_id = std::exchange(other.m_id, -1);
    m_waitable = std::exchange(other.m_waitable, -1);
    m_job = std::exchange(other.m_job, -1);
    m_status = other.m_status;
    m_ended = other.m_ended;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  // Once Ended has reaped the process, its number may be given to another, so nothing is signalled
  // or waited for then.
  if (m_id > 0 && !m_ended) {
    EndAll();
    int status = 0;
    while (::waitpid(static_cast<pid_t>(m_id), &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (m_waitable >= 0) ::close(static_cast<int>(m_waitable));
}

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                const std::string& folder,
                                                const std::string& output, std::string& reason) {
  // All the child needs is made before it is forked: after a fork, a process of threads
  // may only make system calls.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // Carries the child's errno back. Both ends close on exec, so a successful start reads as end of
  // file and a failed one as an int.
  int told[2];
  if (::pipe2(told, O_CLOEXEC) != 0) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  const pid_t parent = ::getpid();
  sigset_t all, before;
  // Signals stay blocked across the fork, or one arriving early would run the parent's handler in
  // the child, which shares the wake pipe.
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // In a group of its own, which is ended whole; ended with this program should it be
    // killed outright, so that no host of a dead run goes on; the signals as a fresh
    // program has them.
    ::setpgid(0, 0);
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // shows that.
    if (::getppid() != parent) ::_exit(127);
#endif
    struct sigaction fresh {};
    fresh.sa_handler = SIG_DFL;
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) ::sigaction(signal, &fresh, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    int error = 0;
    const int in = ::open("/dev/null", O_RDONLY);
    // Opened before chdir, so a relative `output` is taken from the caller's folder, while a
    // relative `program` is looked up from `folder`.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0)
      error = errno;
    if (error == 0 && ::chdir(folder.c_str()) != 0) error = errno;
    if (error == 0) {
      ::execv(program.c_str(), argv.data());
      error = errno;
    }
    [[maybe_unused]] const ssize_t written = ::write(told[1], &error, sizeof error);
    ::_exit(127);
  }
  // Saved at once, since the calls that follow may change errno. The parent must also close its
  // writing end, or the read below would never see end of file.
  const int forkError = errno;
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(told[1]);
  if (pid < 0) {
    ::close(told[0]);
    reason = std::strerror(forkError);
    return std::nullopt;
  }
  // Nothing comes through the pipe when the program was started: exec closed it.
  int error = 0;
  ssize_t got;
  while ((got = ::read(told[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(told[0]);
  if (got > 0) {
    // The child that failed to start is reaped here, so no zombie stays behind.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reason = std::strerror(error);
    return std::nullopt;
  }
  // The child made its group before exec, so by now a signal to the negative id reaches it.
  ChildProcess child;
  child.m_id = pid;
  child.m_waitable = WaitableOf(pid);
  return child;
}

bool ChildProcess::Ended() {
  // An object that holds no process counts as ended, with status -1.
  if (m_ended || m_id <= 0) return true;
  // Zeroed because waitid also succeeds when nothing has ended yet; si_pid still being 0 tells the
  // two apart.
  siginfo_t info{};
  // Looked at without being reaped: the group keeps its number while it is ended.
  if (::waitid(P_PID, static_cast<id_t>(m_id), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
      info.si_pid == 0)
    return false;
  ::kill(-static_cast<pid_t>(m_id), SIGKILL);
  int status = 0;
  while (::waitpid(static_cast<pid_t>(m_id), &status, 0) < 0 && errno == EINTR) {
  }
  // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
  m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  m_ended = true;
  if (m_waitable >= 0) ::close(static_cast<int>(std::exchange(m_waitable, -1)));
  return true;
}

void ChildProcess::EndAll() {
  // Only sends the signal: m_ended stays false until Ended reaps the process and takes its status.
  if (m_id > 0 && !m_ended) ::kill(-static_cast<pid_t>(m_id), SIGKILL);
}

void ChildProcess::AskToEnd() {
  if (m_id > 0 && !m_ended) ::kill(-static_cast<pid_t>(m_id), SIGTERM);
}

void WaitForAny(std::span<ChildProcess* const> children, std::chrono::milliseconds most,
                std::intptr_t wake) {
  std::vector<pollfd> watched;
  bool blind = false;  // a child with nothing to wait on: looked at again soon
  for (const ChildProcess* child : children) {
    if (child->m_ended) return;
    if (child->m_waitable >= 0)
      watched.push_back({static_cast<int>(child->m_waitable), POLLIN, 0});
    else
      blind = true;
  }
  if (wake >= 0) watched.push_back({static_cast<int>(wake), POLLIN, 0});
  // With a blind child, a wait of 2000 ms becomes 5 ms and one of 3 ms stays 3, so the caller has
  // to call again in a loop.
  const auto wait = blind ? std::min(most, std::chrono::milliseconds(5)) : most;
  ::poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
  // `wake` was added last, so back() is its entry. The pipe is emptied, or the next wait would
  // return at once; reading ends because the descriptor does not block.
  if (wake >= 0 && (watched.back().revents & POLLIN)) {
    char bytes[64];
    while (::read(static_cast<int>(wake), bytes, sizeof bytes) > 0) {
    }
  }
}

InterruptSignals::InterruptSignals() {
  g_interrupts = 0;
  int ends[2];
  // Made before the handlers are installed, so the first signal finds it. Without a pipe signals
  // are still counted, but Wake gives -1.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    g_wakeRead = ends[0];
    g_wakeWrite = ends[1];
  }
  struct sigaction action {};
  action.sa_handler = CountInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &g_previousInt);
  ::sigaction(SIGTERM, &action, &g_previousTerm);
}

InterruptSignals::~InterruptSignals() {
  ::sigaction(SIGINT, &g_previousInt, nullptr);
  ::sigaction(SIGTERM, &g_previousTerm, nullptr);
  // Closed only after the former actions are back, so that the handler does not write to a closed
  // descriptor.
  if (g_wakeRead >= 0) ::close(std::exchange(g_wakeRead, -1));
  if (g_wakeWrite >= 0) ::close(std::exchange(g_wakeWrite, -1));
}

int InterruptSignals::Count() const { return g_interrupts.load(std::memory_order_relaxed); }

std::intptr_t InterruptSignals::Wake() const { return g_wakeRead; }

StopRequest::StopRequest() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    m_wake = ends[0];
    m_signal = ends[1];
  }
}

StopRequest::~StopRequest() {
  if (m_wake >= 0) ::close(static_cast<int>(m_wake));
  if (m_signal >= 0) ::close(static_cast<int>(m_signal));
}

void StopRequest::Ask() {
  // Counted before the byte is written, so a thread woken by it already sees the request in Count.
  m_count.fetch_add(1);
  const char byte = 1;
  if (m_signal >= 0) [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(m_signal), &byte, 1);
}

bool IsTerminal(int stream) { return ::isatty(stream) == 1; }

unsigned Processors() {
  cpu_set_t set;
  // Counts the processors this process is allowed to run on: held to 4 of 16, it gives 4. The
  // number online serves only when the mask cannot be read, and 1 when that fails too.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

}  // namespace talven::platform
