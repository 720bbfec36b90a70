// SPDX-License-Identifier: MIT
#pragma once

// Everything core tells or asks the user passes through a Prompter, so the same
// core runs under the dialogs, the command line and the tests.

#include <chrono>
#include <functional>
#include <string>

namespace talven {

enum class MessageIcon { None, Warning, Information, Question, Error };

// The caption of messages raised through the framework (the application title).
inline constexpr const char* kApplicationTitle = "TALVEN - ACAD Script Utility";

struct Message {
  std::string text;
  std::string caption;  // empty: the platform's default caption
  MessageIcon icon = MessageIcon::Warning;
  // What failed, for a terminal or a log: the path and the system's words for it. The
  // dialogs show the text as it stands.
  std::string detail = {};
  // A question whose Yes would do what may not be undone, or only part of the work: No is
  // what Enter answers.
  bool defaultNo = false;
};

struct SaveFileRequest {
  std::string proposedPath;  // full path, usually without extension
  std::string defaultExtension;
  std::string filter;  // "Description(*.ext)|*.ext|...||"
  bool overwritePrompt = true;
  // The file that will be written for a path chosen: the replace question is about it.
  std::function<std::string(const std::string& chosen)> finalPath = {};
};

struct SaveFileAnswer {
  enum class Result {
    Ok,
    Cancel,
    Other  // the dialog ended some other way; callers keep what they had
  };
  Result result = Result::Cancel;
  std::string path;  // the chosen full path, with Ok
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual void ShowMessage(const Message& message) = 0;
  virtual bool AskYesNo(const Message& question) = 0;
  virtual SaveFileAnswer AskSaveFile(const SaveFileRequest& request) = 0;
  // Another run holds a file this one must lock (TALVEN.CFG, or a script it saves): asked
  // now and then while this one waits, with the file and the time waited so far. False
  // gives up the wait, and the step fails without a further message. Until WaitOver.
  virtual bool KeepWaiting(const std::string& /*path*/, std::chrono::milliseconds /*waited*/) {
    return true;
  }
  // The wait KeepWaiting was asked about is over: the lock was taken, or given up.
  virtual void WaitOver() {}
};

// Shows nothing and declines every question: for runs no one watches, such as the
// benchmarks and the user guide's pictures.
class SilentPrompter : public Prompter {
 public:
  void ShowMessage(const Message&) override {}
  bool AskYesNo(const Message&) override { return false; }
  SaveFileAnswer AskSaveFile(const SaveFileRequest&) override { return {}; }
};

}  // namespace talven
