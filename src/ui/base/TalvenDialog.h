// SPDX-License-Identifier: MIT
#pragma once

// The base of the program's dialogs.

#include <QDialog>
#include <QDialogButtonBox>

class QAbstractItemView;
class QLayout;
class QShowEvent;

namespace talven {

class CTalvenDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

 protected:
  // Runs once, when the dialog is first shown and before it is placed on the screen, as
  // the framework's OnInitDialog: fills the controls and lists, and tells what it must.
  virtual void OnFirstShow() {}
  // The dialog's button box, made in the dialog so that the dialog knows its default
  // button (the accepting one), and connected to accept and reject.
  QDialogButtonBox* MakeButtons(
      QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  // Lays the dialog out: its body above its buttons. Where the screen is too small for the
  // body, the body scrolls, so that the buttons stay on the screen.
  void SetBody(QLayout* body, QLayout* buttons);

  void showEvent(QShowEvent* event) override;
  // Puts the focus in a list or tree where the user acts first, with its selected entry
  // (or else its first) current, the selection as it is: the arrow keys then move in it,
  // not between the buttons, and Enter still presses the default button.
  static void FocusEntries(QAbstractItemView* view);

 private:
  bool m_shown = false;
};

}  // namespace talven
