// SPDX-License-Identifier: MIT
#pragma once

// The base of the program's dialogs.

#include <QDialog>
#include <QDialogButtonBox>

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

  void showEvent(QShowEvent* event) override;

 private:
  bool m_shown = false;
};

}  // namespace talven
