// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "core/session/Prompter.h"

namespace talven {

// The window a message or dialog opened now belongs to: the dialog on top, else the window
// the user works in, else the main window. A box with no owner may open behind, and leave
// the keyboard on no window of the program when it closes.
QWidget* DialogOwner();

// The Prompter on message boxes and the save-file dialog.
class QtPrompter : public Prompter {
 public:
  void ShowMessage(const Message& message) override;
  bool AskYesNo(const Message& question) override;
  SaveFileAnswer AskSaveFile(const SaveFileRequest& request) override;
  // A busy cursor at once, then after a second a message with Cancel, which gives up.
  bool KeepWaiting(const std::string& path, std::chrono::milliseconds waited) override;
  void WaitOver() override;
  // A message with a list under it: its first lines shown, a longer one whole under Show
  // Details.
  static void ShowDetails(const Message& message, const QString& details);

  // Test hook: the next message box or save question is answered from these queues
  // without showing a dialog; what was answered this way is kept in AnsweredMessages().
  static void AnswerNextMessage(QMessageBox::StandardButton button);
  static void AnswerNextSaveFile(SaveFileAnswer answer);
  static std::vector<Message>& AnsweredMessages();
  static void ClearTestAnswers();

  // The message shown while waiting for another run's lock, once it shows.
  QMessageBox* WaitMessage() const { return m_waitBox; }

 private:
  QPointer<QMessageBox> m_waitBox;
  bool m_busy = false;
  bool m_waitCancelled = false;
};

// The save dialog's filters from the "Name(*.ext)|*.ext|...||" form.
QStringList SaveDialogFilters(const std::string& filter);

}  // namespace talven
