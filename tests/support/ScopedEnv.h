// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace talven::test {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    if (const char* before = std::getenv(name)) m_before = before;
    Set(value.c_str());
  }
  ~ScopedEnv() { Set(m_before ? m_before->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) const {
#ifdef _WIN32
    _putenv_s(m_name, value ? value : "");
#else
    if (value)
      ::setenv(m_name, value, 1);
    else
      ::unsetenv(m_name);
#endif
  }
  const char* m_name;
  std::optional<std::string> m_before;
};

// The user's own state and configuration folders (a run's logs, the settings file) in
// folders of the test's, on every system.
class UserFolders {
 public:
  UserFolders(const std::string& state, const std::string& config)
#ifdef _WIN32
      : m_state("LOCALAPPDATA", state), m_config("APPDATA", config) {}
#else
      : m_state("XDG_STATE_HOME", state), m_config("XDG_CONFIG_HOME", config) {}
#endif

 private:
  ScopedEnv m_state, m_config;
};

}  // namespace talven::test
