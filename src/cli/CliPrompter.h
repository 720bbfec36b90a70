// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Output.h"
#include "core/session/Prompter.h"

namespace talven::cli {

// How a failure is told on the error output: "talven-cli: ", and the caption with ": "
// when there is one.
inline std::string Failure(std::string_view caption = {}) {
  std::string start = "talven-cli: ";
  if (!caption.empty()) start.append(caption).append(": ");
  return start;
}

// Information goes to the output stream, everything else to the error stream; a
// question never waits for input.
class CliPrompter : public Prompter {
 public:
  CliPrompter(Output& out, Output& err) : m_out(out), m_err(err) {}

  // Whether an existing script may be replaced when the script-name step asks.
  void AllowOverwrite(bool allow) { m_overwrite = allow; }
  // Whether information (the Created line) is left out: --quiet.
  void SetQuiet(bool quiet) { m_quiet = quiet; }
  // How long a lock that another run holds is waited for (--wait); none: as long as it
  // takes.
  void SetWaitLimit(std::optional<std::chrono::seconds> limit) { m_waitLimit = limit; }

  void ShowMessage(const Message& message) override;
  bool AskYesNo(const Message& question) override;
  SaveFileAnswer AskSaveFile(const SaveFileRequest& request) override;
  // Says once, after a second, that another run holds the file and that this one waits.
  bool KeepWaiting(const std::string& path, std::chrono::milliseconds waited) override;
  void WaitOver() override { m_toldWaiting = false; }

 private:
  Output& m_out;
  Output& m_err;
  bool m_overwrite = false;
  bool m_quiet = false;
  std::optional<std::chrono::seconds> m_waitLimit;
  bool m_toldWaiting = false;
};

// How long a wait goes untold: most locks are held for a moment only.
inline constexpr std::chrono::seconds kWaitUntold{1};

// The refusal to replace an existing script without --overwrite.
std::string ScriptExistsText(const std::string& scriptFile);

}  // namespace talven::cli
