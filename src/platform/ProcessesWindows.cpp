// SPDX-License-Identifier: MIT
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/Processes.h"

namespace talven::platform {
namespace {

HANDLE AsHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::intptr_t AsLong(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

std::string LastErrorText() {
  char text[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, GetLastError(), 0, text, sizeof text, nullptr);
  std::string said(text, length);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == '.'))
    said.pop_back();
  return said;
}

// An argument as the C runtime splits a command line: in double quotes when it holds a
// blank or a quote, its quotes and the backslashes before them escaped.
void AppendArgument(std::string& line, const std::string& argument) {
  if (!line.empty()) line += ' ';
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
    line += argument;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

std::atomic<int> g_interrupts{0};
HANDLE g_wake = nullptr;

BOOL WINAPI CountInterrupt(DWORD) {
  g_interrupts.fetch_add(1);
  if (g_wake) SetEvent(g_wake);
  return TRUE;
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : m_id(std::exchange(other.m_id, -1)),
      m_waitable(std::exchange(other.m_waitable, -1)),
      m_job(std::exchange(other.m_job, -1)),
      m_status(other.m_status),
      m_ended(other.m_ended) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    ChildProcess before(std::move(*this));
    m_id = std::exchange(other.m_id, -1);
    m_waitable = std::exchange(other.m_waitable, -1);
    m_job = std::exchange(other.m_job, -1);
    m_status = other.m_status;
    m_ended = other.m_ended;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  if (m_waitable != -1 && !m_ended) {
    EndAll();
    WaitForSingleObject(AsHandle(m_waitable), INFINITE);
  }
  if (m_waitable != -1) CloseHandle(AsHandle(m_waitable));
  if (m_job != -1) CloseHandle(AsHandle(m_job));
}

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                const std::string& folder,
                                                const std::string& output, std::string& reason) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                          OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
    reason = LastErrorText();
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    return std::nullopt;
  }
  std::string line;
  AppendArgument(line, program);
  for (const std::string& argument : arguments) AppendArgument(line, argument);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION started{};
  // Suspended until it is in its job, so that nothing it starts escapes the job.
  const BOOL made = CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                   CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP | CREATE_NO_WINDOW,
                                   nullptr, folder.c_str(), &startup, &started);
  if (!made) reason = LastErrorText();
  CloseHandle(in);
  CloseHandle(out);
  if (!made) return std::nullopt;
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(job, started.hProcess);
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  ChildProcess child;
  child.m_id = static_cast<long>(started.dwProcessId);
  child.m_waitable = AsLong(started.hProcess);
  child.m_job = job ? AsLong(job) : -1;
  return child;
}

bool ChildProcess::Ended() {
  if (m_ended || m_waitable == -1) return true;
  if (WaitForSingleObject(AsHandle(m_waitable), 0) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  GetExitCodeProcess(AsHandle(m_waitable), &code);
  m_status = static_cast<int>(code);
  // What it started and left running goes with it.
  if (m_job != -1) TerminateJobObject(AsHandle(m_job), 1);
  m_ended = true;
  return true;
}

void ChildProcess::EndAll() {
  if (m_ended || m_waitable == -1) return;
  if (m_job != -1)
    TerminateJobObject(AsHandle(m_job), 1);
  else
    TerminateProcess(AsHandle(m_waitable), 1);
}

void ChildProcess::AskToEnd() { EndAll(); }

void WaitForAny(std::span<ChildProcess* const> children, std::chrono::milliseconds most,
                std::intptr_t wake) {
  std::vector<HANDLE> handles;
  for (const ChildProcess* child : children) {
    if (child->m_ended) return;
    handles.push_back(AsHandle(child->m_waitable));
  }
  if (wake != -1) handles.push_back(AsHandle(wake));
  // At most 64 handles a wait: beyond that, looked at again soon.
  const DWORD count = static_cast<DWORD>(std::min<std::size_t>(handles.size(), MAXIMUM_WAIT_OBJECTS));
  const DWORD wait = handles.size() > MAXIMUM_WAIT_OBJECTS ? 5 : static_cast<DWORD>(most.count());
  if (count == 0) {
    Sleep(wait);
    return;
  }
  WaitForMultipleObjects(count, handles.data(), FALSE, wait);
  if (wake != -1) ResetEvent(AsHandle(wake));
}

InterruptSignals::InterruptSignals() {
  g_interrupts = 0;
  g_wake = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(CountInterrupt, TRUE);
}

InterruptSignals::~InterruptSignals() {
  SetConsoleCtrlHandler(CountInterrupt, FALSE);
  if (g_wake) CloseHandle(std::exchange(g_wake, nullptr));
}

int InterruptSignals::Count() const { return g_interrupts.load(); }

std::intptr_t InterruptSignals::Wake() const { return g_wake ? AsLong(g_wake) : -1; }

StopRequest::StopRequest() {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  m_wake = event ? AsLong(event) : -1;
}

StopRequest::~StopRequest() {
  if (m_wake != -1) CloseHandle(AsHandle(m_wake));
}

void StopRequest::Ask() {
  m_count.fetch_add(1);
  if (m_wake != -1) SetEvent(AsHandle(m_wake));
}

bool IsTerminal(int stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), &mode) != 0;
}

unsigned Processors() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return std::max<unsigned>(1, info.dwNumberOfProcessors);
}

}  // namespace talven::platform
