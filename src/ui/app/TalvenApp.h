// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/session/Session.h"
#include "ui/base/QtPrompter.h"

namespace talven {

class CMainFrame;

// Start-up: the main window first, then the settings file.
class CTALVENApp {
 public:
  CTALVENApp();
  ~CTALVENApp();

  // arguments: the command line as bytes, the program first. false when the program
  // is to end at once (after --help, --version or a usage error, which it has
  // reported); exitCode then says how.
  bool InitInstance(const std::vector<std::string>& arguments, int& exitCode);

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  Session& GetSession() { return m_session; }

 private:
  QtPrompter m_prompter;
  Session m_session{m_prompter, {}};
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace talven
