// SPDX-License-Identifier: MIT
#include "ui/viewer/RunsDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"
#include "ui/viewer/RunDlg.h"

namespace talven {

// Shows past runs in two panes, a table of runs above and the text of the chosen run below. The
// constructor only builds the widgets; the table stays empty until OnFirstShow lists the runs.
// From then on row N of the table stands for element N of m_runs, and ShowChosen relies on that to
// find the run behind a selection. Sorting the table alone would break the match.
CRunsDlg::CRunsDlg(QWidget* parent) : CTalvenDialog(parent) {
  setWindowTitle(Ui::tr("Talven - runs"));
  setObjectName("runsDlg");
  m_list = new QTableWidget(0, 4);
  m_list->setObjectName("runList");
  m_list->setHorizontalHeaderLabels(
      {Ui::tr("Run"), Ui::tr("Started"), Ui::tr("Script"), Ui::tr("Drawings")});
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setWordWrap(false);
  m_list->setTextElideMode(Qt::ElideMiddle);
  m_list->verticalHeader()->hide();
  m_list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  m_list->setMinimumSize(720, 160);
  // Connected before there are rows, so selecting the first row in OnFirstShow fills the log with
  // no call of its own.
  connect(m_list, &QTableWidget::itemSelectionChanged, this, &CRunsDlg::ShowChosen);
  m_log = new QPlainTextEdit;
  m_log->setObjectName("runLog");
  m_log->setReadOnly(true);
  m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_log->setFont(FixedPitchFont());
  m_log->setMinimumHeight(220);
  auto* body = new QVBoxLayout;
  auto* runsLabel = CaptionLabel(Ui::tr("&Runs:"));
  runsLabel->setBuddy(m_list);
  body->addWidget(runsLabel);
  body->addWidget(m_list, 1);
  auto* logLabel = CaptionLabel(Ui::tr("&Log:"));
  logLabel->setBuddy(m_log);
  body->addWidget(logLabel);
  body->addWidget(m_log, 2);
  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Close);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(buttons);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  SetBody(body, bottom);
}

void CRunsDlg::OnFirstShow() {
  m_runs = ListRuns();
  std::reverse(m_runs.begin(), m_runs.end());  // the newest first
  // The row count comes first: setItem does nothing for a row the table does not have.
  m_list->setRowCount(static_cast<int>(m_runs.size()));
  for (std::size_t i = 0; i < m_runs.size(); ++i) {
    const PastRun& run = m_runs[i];
    const int row = static_cast<int>(i);
    m_list->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(run.id)));
    m_list->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(RunTime(run.started))));
    m_list->setItem(row, 2, new QTableWidgetItem(ShowBytes(run.script)));
    m_list->setItem(row, 3,
                    new QTableWidgetItem(RunCountsShown(run) +
                                         (run.ended ? QString() : Ui::tr(" (not ended)"))));
  }
  // Measured once the cells are filled, as the widths come from their contents; column 2 stretches
  // over what remains.
  m_list->resizeColumnToContents(0);
  m_list->resizeColumnToContents(1);
  m_list->resizeColumnToContents(3);
  // The script's column keeps room for a name however wide the others grow (the counts
  // are longer in some languages): the dialog grows instead.
  const int others = m_list->columnWidth(0) + m_list->columnWidth(1) + m_list->columnWidth(3);
  const int frame = 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width();
  // Room for 24 average characters of script name is added to the three measured columns. With
  // columns of 130, 150 and 420 pixels, characters of 7 and a frame of 17, that is 700 + 168 + 17
  // = 885, above the 720 set at first, so the minimum becomes 885.
  const int wanted = others + 24 * m_list->fontMetrics().averageCharWidth() + frame;
  if (wanted > m_list->minimumWidth()) {
    m_list->setMinimumWidth(wanted);
    // The body's scroll area asks its contents again, and the dialog takes the new width.
    if (auto* body = findChild<QWidget*>("dialogBody")) body->updateGeometry();
    adjustSize();
  }
  if (m_runs.empty())
    m_log->setPlainText(
        Ui::tr("No script has been run drawing by drawing yet: the line "
               "editor's Run... and talven-cli run do it."));
  else
    m_list->selectRow(0);
  FocusEntries(m_list);
}

// Reads the chosen run anew at each selection, by its id. A selected row gives several items, all
// with the same row number, so the first is enough. With no selection the log keeps what it
// showed.
void CRunsDlg::ShowChosen() {
  const QList<QTableWidgetItem*> chosen = m_list->selectedItems();
  if (chosen.isEmpty()) return;
  const auto row = static_cast<std::size_t>(chosen.front()->row());
  if (row >= m_runs.size()) return;
  const auto run = ReadRun(m_runs[row].id);
  m_log->setPlainText(run ? ShowBytes(RunReport(*run)) : Ui::tr("The run's log cannot be read."));
}

}  // namespace talven
