// SPDX-License-Identifier: MIT
#include "ui/base/TalvenDialog.h"

#include <QPushButton>

namespace talven {

QDialogButtonBox* CTalvenDialog::MakeButtons(QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(true);
    break;
  }
  return box;
}

void CTalvenDialog::showEvent(QShowEvent* event) {
  if (!m_shown) {
    m_shown = true;
    OnFirstShow();
  }
  QDialog::showEvent(event);
}

}  // namespace talven
