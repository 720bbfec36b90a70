// SPDX-License-Identifier: MIT
#include "cli/CliPrompter.h"

#include "cli/Text.h"

namespace talven::cli {

std::string ScriptExistsText(const std::string& scriptFile) {
  return "The script file " + scriptFile +
         " exists already: give --overwrite to replace it, or --as PATH to write another.";
}

void CliPrompter::ShowMessage(const Message& message) {
  // A message of several lines, as a box shows it; each line with its control bytes shown.
  if (m_quiet && message.icon == MessageIcon::Information) return;
  const bool told = message.icon != MessageIcon::Information;
  Output& output = told ? m_err : m_out;
  // What goes wrong is told as tools tell it: the program, the box's caption when it says
  // more than the program's name, the text, and what failed.
  if (told) output << Failure(message.caption == kApplicationTitle ? "" : message.caption);
  std::string_view text = message.text;
  for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;
       text.remove_prefix(end + 1))
    output << Shown(text.substr(0, end)) << '\n';
  output << Shown(text);
  if (told && !message.detail.empty()) output << " (" << Shown(message.detail) << ")";
  output << '\n';
}

bool CliPrompter::AskYesNo(const Message& question) {
  m_err << Failure() << Shown(question.text)
        << " (answered No: talven-cli never waits for input)\n";
  return false;
}

bool CliPrompter::KeepWaiting(const std::string& path, std::chrono::milliseconds waited) {
  if (m_waitLimit && waited >= *m_waitLimit) {
    m_err << Failure() << "another run still holds " << Shown(path) << " after "
          << m_waitLimit->count()
          << " s (--wait): not waiting any longer. Nothing more was done.\n";
    return false;
  }
  if (!m_toldWaiting && waited >= kWaitUntold) {
    m_err << Failure() << "another run holds " << Shown(path) << "; waiting for it to finish"
          << (m_waitLimit ? " (for up to " + std::to_string(m_waitLimit->count()) + " s)"
                          : std::string(" (--wait SECONDS bounds the wait)"))
          << "\n";
    m_toldWaiting = true;
  }
  return true;
}

SaveFileAnswer CliPrompter::AskSaveFile(const SaveFileRequest& request) {
  // The save dialog, answered as a user who keeps the proposed name.
  if (m_overwrite)
    return {SaveFileAnswer::Result::Ok, request.proposedPath + "." + request.defaultExtension};
  m_err << Failure() << Shown(ScriptExistsText(request.proposedPath + ".SCR")) << '\n';
  return {SaveFileAnswer::Result::Cancel, {}};
}

}  // namespace talven::cli
