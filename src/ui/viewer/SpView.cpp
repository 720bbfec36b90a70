#include "ui/viewer/SpView.h"

#include <QBrush>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "core/scripts/OverWrite.h"
#include "core/viewer/ScriptCheck.h"
#include "core/viewer/ScriptLines.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"

namespace talven {
namespace {

QLineEdit* ReadOnlyField(const char* objectName) {
  auto* edit = new QLineEdit;
  edit->setObjectName(objectName);
  SetReadOnly(edit, true);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

}  // namespace

CSpView::CSpView(const Session& session, QWidget* parent, std::string file)
    : CTalvenDialog(parent), m_session(session), m_file(std::move(file)) {
  setWindowTitle("Talven - view script");
  setObjectName("spView");
  m_list = new QListWidget;
  m_list->setObjectName("lineList");
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows of one size, for scripts of a million lines; lines are shown whole, scrolled
  // sideways, never cut with "...".
  m_list->setUniformItemSizes(true);
  m_list->setTextElideMode(Qt::ElideNone);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_list->setMinimumSize(560, 300);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CSpView::UpdateMarkedCount);

  m_marked = ReadOnlyField("markedLines");
  m_scriptFile = ReadOnlyField("scriptFile");
  m_total = ReadOnlyField("totalLines");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Script File:"), 0, 0, 1, 4);
  fields->addWidget(m_scriptFile, 1, 0, 1, 4);
  fields->addWidget(new QLabel("Lines Marked for Removal:"), 2, 0);
  fields->addWidget(m_marked, 2, 1);
  fields->addWidget(new QLabel("Total Lines:"), 2, 2);
  fields->addWidget(m_total, 2, 3);

  // The check before a night's run, at the lines it concerns.
  auto* check = new QPushButton("C&heck");
  check->setObjectName("checkScript");
  connect(check, &QPushButton::clicked, this, &CSpView::CheckLines);
  m_markProblems = new QPushButton("Mark the lines with &problems");
  m_markProblems->setObjectName("markProblems");
  m_markProblems->setEnabled(false);
  connect(m_markProblems, &QPushButton::clicked, this, &CSpView::MarkProblemLines);
  m_checkSummary = new QLabel;
  m_checkSummary->setObjectName("checkSummary");
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(check);
  checkRow->addWidget(m_markProblems);
  checkRow->addWidget(m_checkSummary, 1);

  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Save)->setText("Save");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  // It may be made larger, or the whole screen, with the list growing; nothing of the
  // size is kept.
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  layout->addLayout(fields);
  layout->addLayout(checkRow);
  layout->addWidget(buttons);
}

void CSpView::CheckLines() {
  const WaitCursor wait(true);
  const ScriptCheck check = CheckScript(m_script);
  for (const std::size_t line : m_problemLines) {
    if (QListWidgetItem* item = m_list->item(static_cast<int>(line - 1))) {
      item->setToolTip({});
      item->setForeground(QBrush());
    }
  }
  m_problemLines.clear();
  for (const ScriptProblem& problem : check.problems) {
    QListWidgetItem* item = m_list->item(static_cast<int>(problem.line - 1));
    if (!item) continue;
    const QString told = ShowBytes(ProblemLine(problem));
    item->setToolTip(item->toolTip().isEmpty() ? told : item->toolTip() + "\n" + told);
    item->setForeground(QColor(200, 0, 0));
    if (m_problemLines.empty() || m_problemLines.back() != problem.line)
      m_problemLines.push_back(problem.line);
  }
  m_markProblems->setEnabled(!m_problemLines.empty());
  QString summary = QString::number(check.problems.size()) + " problem(s) in " +
                    QString::number(m_problemLines.size()) + " line(s)";
  if (!check.notChecked.empty())
    summary += ", " + QString::number(check.notChecked.size()) + " line(s) not checked";
  m_checkSummary->setText(summary + (check.problems.empty() ? "." : ": the lines in red."));
}

void CSpView::MarkProblemLines() {
  QItemSelection lines;
  for (const std::size_t line : m_problemLines) {
    const QModelIndex index = m_list->model()->index(static_cast<int>(line - 1), 0);
    lines.select(index, index);
  }
  m_list->selectionModel()->select(lines, QItemSelectionModel::Select);
}

void CSpView::OnFirstShow() { ReadScriptLines(); }

void CSpView::ReadScriptLines() {
  try {
    FillFromScript();
  } catch (const std::bad_alloc&) {
    m_script = {};
    m_list->clear();
    m_session.Warn(
        "The script is too large to be shown here: this machine's memory does not "
        "hold it. Nothing was changed.");
  }
}

void CSpView::FillFromScript() {
  SetBytes(m_scriptFile, CutExtension(m_file));
  auto script = talven::ReadScriptLines(m_session, m_file);
  if (!script) return;
  m_script = std::move(*script);
  QStringList items;
  items.reserve(static_cast<qsizetype>(m_script.lines.size()));
  qsizetype longest = -1;
  for (const std::string& line : m_script.lines) {
    items << ShowBytes(line);
    if (longest < 0 || items.back().size() > items[longest].size()) longest = items.size() - 1;
  }
  m_list->addItems(items);
  if (longest >= 0) {
    // Rows of one size take their width from no row: a grid as wide as the longest line
    // (in the fixed-width font, the one with the most characters) lets every line be
    // scrolled to its end.
    const QFontMetrics metrics(m_list->font());
    m_list->setGridSize(
        QSize(metrics.horizontalAdvance(items[longest]) + 2 * metrics.averageCharWidth(),
              m_list->sizeHintForRow(0)));
  }
  m_total->setText(QString::number(m_list->count()));
  if (!m_script.lines.empty()) UpdateMarkedCount();
}

void CSpView::UpdateMarkedCount() {
  m_marked->setText(QString::number(m_list->selectionModel()->selectedIndexes().size()));
}

void CSpView::accept() {
  std::vector<bool> marked(m_script.lines.size(), false);
  for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
    marked[static_cast<std::size_t>(index.row())] = true;
  // The editor closes whatever the save did; it has told the user already.
  // A script that could not be read is not written over.
  if (!m_script.path.empty()) SaveScriptWithoutMarked(m_session, m_script, marked);
  QDialog::accept();
}

}  // namespace talven
