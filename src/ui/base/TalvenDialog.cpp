// SPDX-License-Identifier: MIT
#include "ui/base/TalvenDialog.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <algorithm>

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

void CTalvenDialog::FocusEntries(QAbstractItemView* view) {
  view->setFocus();
  QItemSelectionModel* selection = view->selectionModel();
  if (!selection || view->currentIndex().isValid()) return;
  const QModelIndexList selected = selection->selectedIndexes();
  const QModelIndex first = selected.isEmpty()
                                ? view->model()->index(0, 0)
                                : *std::min_element(selected.begin(), selected.end());
  if (first.isValid()) selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void CTalvenDialog::showEvent(QShowEvent* event) {
  if (!m_shown) {
    m_shown = true;
    OnFirstShow();
  }
  QDialog::showEvent(event);
}

}  // namespace talven
