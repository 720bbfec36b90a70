// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "cli/Cli.h"

namespace talven::test {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// talven-cli --home HOME ARGS, in process.
inline CliRun RunCliIn(const std::string& home, std::vector<std::string> args) {
  args.insert(args.begin(), {"--home", home});
  cli::Output out, err;
  const int status = cli::RunCli(args, out, err);
  return {status, out.str(), err.str()};
}

// The state folder of a test (where in-place saves keep their recovery copies), for as
// long as it lives.
class StateFolder {
 public:
  StateFolder() : m_env("XDG_STATE_HOME", m_dir.Path().string()) {
    std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::all);
  }
  std::string Talven() const { return m_dir / "talven"; }
  std::size_t Files() const {
    if (!std::filesystem::exists(Talven())) return 0;
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(Talven()), {}));
  }

 private:
  TempDir m_dir;
  ScopedEnv m_env;
};

}  // namespace talven::test
