// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace talven::cli {

// Where a command's output goes: a stdio file, or a text kept for the caller. Not an
// std::ostream: a stream sets up the C++ locale, which costs a scheduled run more at its
// start than many a command takes to do its work.
class Output {
 public:
  // Kept as text, for str().
  Output() = default;
  explicit Output(std::FILE* file);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  Output& operator<<(std::string_view text) {
    if (m_file == nullptr)
      m_text.append(text);
    else if (m_console != nullptr)
      ToConsole(text);
    else if (!text.empty())
      std::fwrite(text.data(), 1, text.size(), m_file);
    return *this;
  }
  Output& operator<<(const char* text) { return *this << std::string_view(text); }
  Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
  template <std::integral Number>
  requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) Output& operator<<(
      Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }

  // What was written, for an output kept as text.
  const std::string& str() const { return m_text; }
  // Writes out what a console output holds back (the rest of a line).
  void Flush();

 private:
  // A console is written as text, the bytes read in the ANSI code page, as the console
  // shows another code page (OEM's) to programs that write bytes. Redirected, the bytes go
  // out as they are.
  void ToConsole(std::string_view text);
  void WriteToConsole(std::size_t bytes);

  std::FILE* m_file = nullptr;
  void* m_console = nullptr;  // the console's handle, on Windows only
  std::string m_text;         // kept, or held back for the console up to a line's end
};

}  // namespace talven::cli
