// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>

namespace talven::test {

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // A name no other test run takes: created exclusively, tried until one is free.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
#ifdef _WIN32
      // Eight characters: a name that is its own 8.3 short form.
      char name[16];
      std::snprintf(name, sizeof name, "TV%06X", random() & 0xFFFFFFu);
      const auto path = std::filesystem::temp_directory_path() / name;
#else
      const auto path = std::filesystem::temp_directory_path() /
                        ("talven-" + std::to_string(random()) + std::to_string(attempt));
#endif
      if (std::filesystem::create_directory(path)) m_path = path;
    }
    if (m_path.empty()) throw std::runtime_error("no temporary folder could be made");
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The folder with its trailing separator, as the home folder is kept.
  std::string Home() const {
    return m_path.string() + static_cast<char>(std::filesystem::path::preferred_separator);
  }
  // A path in the folder; the slashes of the name become the system's separators.
  std::string operator/(const std::string& name) const {
    return (m_path / std::filesystem::path(name).make_preferred()).string();
  }

 private:
  std::filesystem::path m_path;
};

// The system's path separator, for paths that the program joins itself.
inline const std::string kSep(1, static_cast<char>(std::filesystem::path::preferred_separator));

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline void Touch(const std::filesystem::path& path) { WriteBytes(path, "dwg"); }

}  // namespace talven::test
