// SPDX-License-Identifier: MIT
#pragma once

// What a dialog's list is measured against: the same rows in a bare QListWidget of a
// dialog, filled, shown and hidden again.

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace talven::bench {

inline void ShowBareList(const QStringList& rows, bool selectAll) {
  QDialog dialog;
  auto* list = new QListWidget(&dialog);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setUniformItemSizes(true);
  (new QVBoxLayout(&dialog))->addWidget(list);
  list->addItems(rows);
  if (selectAll) list->selectAll();
  dialog.show();
  QApplication::processEvents();
  dialog.hide();
}

}  // namespace talven::bench
