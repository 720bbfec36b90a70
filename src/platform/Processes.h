// SPDX-License-Identifier: MIT
#pragma once

// Programs started and ended as a whole: each with what it starts (a process group here, a
// job object on Windows), its standard input closed, its output kept in a file.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace talven::platform {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Ends what is still running of it.
  ~ChildProcess();

  // Starts `program` with `arguments`, in `folder`, its standard input empty and its
  // standard output and errors into `output` (made anew); nothing, with the system's words
  // in `reason`, when it cannot be started.
  static std::optional<ChildProcess> Start(const std::string& program,
                                           const std::vector<std::string>& arguments,
                                           const std::string& folder, const std::string& output,
                                           std::string& reason);

  // Whether it has ended; then its status (its exit code; 128 and the signal for one that a
  // signal ended), and whatever it started is ended too.
  bool Ended();
  int Status() const { return m_status; }
  // Ends it and everything it started, at once.
  void EndAll();
  // Asks it and what it started to end (SIGTERM; on Windows, as EndAll).
  void AskToEnd();

 private:
  std::intptr_t m_id = -1;        // the process, and its group
  std::intptr_t m_waitable = -1;  // a descriptor to wait on, where the system gives one; a handle on Windows
  std::intptr_t m_job = -1;       // the job object, on Windows
  int m_status = -1;
  bool m_ended = false;
  friend void WaitForAny(std::span<ChildProcess* const>, std::chrono::milliseconds, std::intptr_t);
};

// Waits until one of the children may have ended, the time given has passed, or `wake`
// (a descriptor, see InterruptSignals) can be read; returns early, never late.
void WaitForAny(std::span<ChildProcess* const> children, std::chrono::milliseconds most,
                std::intptr_t wake = -1);

// Counts the signals that ask a program to stop (SIGINT, SIGTERM; a console's Ctrl+C or
// close on Windows) while one exists, instead of ending it.
class InterruptSignals {
 public:
  InterruptSignals();
  ~InterruptSignals();
  InterruptSignals(const InterruptSignals&) = delete;
  InterruptSignals& operator=(const InterruptSignals&) = delete;

  // How many have come.
  int Count() const;
  // What WaitForAny watches to return when one comes; -1 where there is none.
  std::intptr_t Wake() const;
};

// A request to stop that any thread may make, which WaitForAny watches as it watches
// InterruptSignals: a dialog's Cancel.
class StopRequest {
 public:
  StopRequest();
  ~StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  void Ask();
  int Count() const { return m_count.load(); }
  std::intptr_t Wake() const { return m_wake; }

 private:
  std::atomic<int> m_count{0};
  std::intptr_t m_wake = -1, m_signal = -1;  // the pipe's ends here, one event on Windows
};

// How many processors this program may use.
unsigned Processors();

// Whether the standard output (1) or errors (2) go to a terminal or console, where a line
// may be drawn again in place.
bool IsTerminal(int stream);

}  // namespace talven::platform
