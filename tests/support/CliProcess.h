// SPDX-License-Identifier: MIT
#pragma once

// talven-cli itself, run as a process of its own (POSIX).

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace talven::test {

// The program under test: the build's, or a copy's named by TALVEN_CLI_PROGRAM (the
// suite run as another user over a copy of the build).
inline const char* CliProgram() {
  static const char* const program = [] {
    const char* named = std::getenv("TALVEN_CLI_PROGRAM");
    return named && *named ? named : TALVEN_CLI_PATH;
  }();
  return program;
}

// Starts talven-cli with the arguments, its errors and output going to the files given and
// its input read from the one given, as the user given (root may run it as another); gives
// its process.
inline pid_t Spawned(std::vector<std::string> args, const std::string& errors = "/dev/null",
                     const std::string& output = "/dev/null", uid_t user = ::getuid(),
                     const std::string& input = "/dev/null") {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(CliProgram()));
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);  // or the child would write out what this process holds
  const pid_t child = ::fork();
  if (child == 0) {
    if (!std::freopen(input.c_str(), "r", stdin)) ::_exit(127);
    if (!std::freopen(output.c_str(), "w", stdout)) ::_exit(127);
    if (!std::freopen(errors.c_str(), "w", stderr)) ::_exit(127);
    if (user != ::getuid() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0))
      ::_exit(126);
    ::execv(CliProgram(), argv.data());
    ::_exit(127);
  }
  return child;
}

// Waits for the process; its exit status, or -1 when a signal ended it.
inline int Status(pid_t child) {
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace talven::test
