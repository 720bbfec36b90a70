// SPDX-License-Identifier: MIT
#include "ui/base/TalvenDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace talven {
namespace {

// A body as large as it asks to be, as far as the screen has room for it beside what the
// dialog shows around it; beyond that it scrolls, following the focus.
class FittingScrollArea final : public QScrollArea {
 public:
  FittingScrollArea(QWidget* body, QLayout* around) : m_around(around) {
    setObjectName("dialogBody");
    setWidget(body);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && widget()->isAncestorOf(now)) ensureWidgetVisible(now);
    });
  }

  QSize sizeHint() const override {
    QSize wanted = widget()->sizeHint();
    const QSize room = Room();
    if (wanted.height() > room.height()) wanted.rwidth() += verticalScrollBar()->sizeHint().width();
    if (wanted.width() > room.width())
      wanted.rheight() += horizontalScrollBar()->sizeHint().height();
    return wanted.boundedTo(room);
  }
  QSize minimumSizeHint() const override { return widget()->minimumSizeHint().boundedTo(Room()); }

 private:
  // The screen's room for the body: less the window's frame and title, the dialog's margins
  // and what stands below the body.
  QSize Room() const {
    const QScreen* screen = window()->screen();
    if (!screen) return widget()->sizeHint();
    constexpr int kFrame = 16;
    constexpr int kTitle = 40;
    const QLayout* dialog = window()->layout();
    const QMargins margins = dialog ? dialog->contentsMargins() : QMargins();
    const int spacing = dialog ? std::max(dialog->spacing(), 0) : 0;
    const QSize available = screen->availableSize();
    return {available.width() - kFrame - margins.left() - margins.right(),
            available.height() - kFrame - kTitle - margins.top() - margins.bottom() - spacing -
                m_around->sizeHint().height()};
  }

  const QLayout* m_around;
};

}  // namespace

void CTalvenDialog::SetBody(QLayout* body, QLayout* buttons) {
  auto* inner = new QWidget;
  body->setContentsMargins(0, 0, 0, 0);
  inner->setLayout(body);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new FittingScrollArea(inner, buttons), 1);
  layout->addLayout(buttons);
}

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
