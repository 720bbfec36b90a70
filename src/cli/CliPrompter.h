// SPDX-License-Identifier: MIT
#pragma once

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

  void ShowMessage(const Message& message) override;
  bool AskYesNo(const Message& question) override;
  SaveFileAnswer AskSaveFile(const SaveFileRequest& request) override;

 private:
  Output& m_out;
  Output& m_err;
  bool m_overwrite = false;
  bool m_quiet = false;
};

// The refusal to replace an existing script without --overwrite.
std::string ScriptExistsText(const std::string& scriptFile);

}  // namespace talven::cli
