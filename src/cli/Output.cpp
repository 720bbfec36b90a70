// SPDX-License-Identifier: MIT
#include "cli/Output.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace talven::cli {

Output::Output(std::FILE* file) : m_file(file) {
#ifdef _WIN32
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  DWORD mode = 0;
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) m_console = handle;
#endif
}

Output::~Output() { Flush(); }

void Output::ToConsole(std::string_view text) {
  // Whole lines, so that no character of a double-byte code page is cut in two.
  m_text.append(text);
  if (const std::size_t end = m_text.rfind('\n'); end != std::string::npos)
    WriteToConsole(end + 1);
}

void Output::Flush() {
  if (m_console != nullptr) WriteToConsole(m_text.size());
}

void Output::WriteToConsole(std::size_t bytes) {
#ifdef _WIN32
  if (bytes == 0) return;
  std::fflush(m_file);  // what went out as bytes before comes first
  const int size = static_cast<int>(bytes);
  const int wide = MultiByteToWideChar(CP_ACP, 0, m_text.data(), size, nullptr, 0);
  std::wstring shown(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, m_text.data(), size, shown.data(), wide);
  DWORD written = 0;
  WriteConsoleW(static_cast<HANDLE>(m_console), shown.data(), static_cast<DWORD>(shown.size()),
                &written, nullptr);
#endif
  m_text.erase(0, bytes);
}

}  // namespace talven::cli
