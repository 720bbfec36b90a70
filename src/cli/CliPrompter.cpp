#include "cli/CliPrompter.h"

#include "cli/Command.h"

namespace talven::cli {

std::string ScriptExistsText(const std::string& scriptFile) {
  return "The script file " + scriptFile +
         " exists already: give --overwrite to replace it, or --as PATH to write another.";
}

void CliPrompter::ShowMessage(const Message& message) {
  (message.icon == MessageIcon::Information ? m_out : m_err) << Shown(message.text) << '\n';
}

bool CliPrompter::AskYesNo(const Message& question) {
  m_err << Shown(question.text) << " (answered No: talven-cli never waits for input)\n";
  return false;
}

SaveFileAnswer CliPrompter::AskSaveFile(const SaveFileRequest& request) {
  // The save dialog, answered as a user who keeps the proposed name.
  if (m_overwrite)
    return {SaveFileAnswer::Result::Ok, request.proposedPath + "." + request.defaultExtension};
  m_err << Shown(ScriptExistsText(request.proposedPath + ".SCR")) << '\n';
  return {SaveFileAnswer::Result::Cancel, {}};
}

}  // namespace talven::cli
