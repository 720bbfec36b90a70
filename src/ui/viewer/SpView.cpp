// SPDX-License-Identifier: MIT
#include "ui/viewer/SpView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QBrush>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <string_view>
#include <unordered_map>

#include "core/scripts/Names.h"
#include "core/scripts/OverWrite.h"
#include "core/viewer/LineStates.h"
#include "core/viewer/ScriptCheck.h"
#include "core/viewer/ScriptLines.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"
#include "ui/viewer/RunDlg.h"

namespace talven {

constexpr int kStateRole = Qt::UserRole + 1;

// The lines of the script read, shown from its bytes as they are drawn: a script of a
// million lines costs its bytes and their index, not a string and an item a line.
class ScriptLinesModel final : public QAbstractListModel {
 public:
  explicit ScriptLinesModel(QObject* parent) : QAbstractListModel(parent) {}

  void SetScript(const ScriptFile* script) {
    beginResetModel();
    m_script = script;
    m_states.clear();
    m_tips.clear();
    endResetModel();
  }
  // The states of the lines, by line from 0; none where no line has one.
  void SetStates(std::vector<LineState> states) {
    m_states = std::move(states);
    // Translated once here, not for each line as it is painted.
    m_stateTexts = {QString(), Ui::tr("done"), Ui::tr("to do"), Ui::tr("gone")};
    qsizetype longest = 0;
    for (const QString& text : m_stateTexts) longest = std::max(longest, text.size());
    m_stateColumn = static_cast<int>(longest) + 2;
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {kStateRole});
  }
  // The line's state as the files tell it, by line from 0; None where there is none.
  LineState State(std::size_t row) const {
    return row < m_states.size() ? m_states[row] : LineState::None;
  }
  bool HasStates() const { return !m_states.empty(); }
  // The characters of the column of states before each line: the longest state and two
  // blanks.
  int StateColumn() const { return m_stateColumn; }
  // The problems found, by line from 0; none clears them.
  void SetTips(std::unordered_map<std::size_t, QString> tips) {
    m_tips = std::move(tips);
    if (rowCount() > 0)
      emit dataChanged(index(0), index(rowCount() - 1), {Qt::ToolTipRole, Qt::ForegroundRole});
  }

  QString Problems(int row) const {
    const auto tip = m_tips.find(static_cast<std::size_t>(row));
    return tip == m_tips.end() ? QString() : tip->second;
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid() || !m_script) return 0;
    return static_cast<int>(std::min<std::size_t>(m_script->LineCount(), INT_MAX));
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!m_script || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) return ShowBytes(m_script->Line(row));
    if (role == kStateRole) return StateText(row);
    if (role == Qt::AccessibleTextRole) {
      const QString state = StateText(row);
      const QString line = ShowBytes(m_script->Line(row));
      return state.isEmpty() ? line : state + ": " + line;
    }
    if (role != Qt::ToolTipRole && role != Qt::ForegroundRole) return {};
    const auto tip = m_tips.find(row);
    if (tip == m_tips.end()) return {};
    if (role == Qt::ToolTipRole) return tip->second;
    return QBrush(m_problemColour);
  }

 private:
  // A line's state as the column before it shows it; empty for none.
  QString StateText(std::size_t row) const {
    return m_stateTexts[static_cast<std::size_t>(State(row))];
  }

  const ScriptFile* m_script = nullptr;
  std::vector<LineState> m_states;
  // By LineState: None, Done, ToDo, Gone.
  std::array<QString, 4> m_stateTexts;
  int m_stateColumn = 0;
  std::unordered_map<std::size_t, QString> m_tips;
  QColor m_problemColour = Readable(kProblemColour, QApplication::palette().color(QPalette::Base));
};

namespace {

// The lines, marked as the mouse marks them; the keyboard moves among them without marking:
// Space (or Ctrl+Space) marks or unmarks the current line, and Shift with a move extends
// the marks. Enter presses Save only once lines are marked.
class LineList final : public QListView {
 public:
  using QListView::QListView;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    // Moves without Shift do not come here: keyPressEvent moves the current line itself.
    if (event && event->type() == QEvent::KeyPress &&
        static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space)
      return QItemSelectionModel::Toggle;
    return QListView::selectionCommand(index, event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !selectionModel()->hasSelection()) {
      event->accept();
      return;
    }
    // The current line moves even where the style would have the selection follow it.
    if (Moves(event->key()) && !(event->modifiers() & Qt::ShiftModifier)) {
      const QModelIndex next = moveCursor(CursorFor(event->key()), event->modifiers());
      if (next.isValid()) {
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        scrollTo(next);
      }
      event->accept();
      return;
    }
    QListView::keyPressEvent(event);
  }

 private:
  static bool Moves(int key) {
    switch (key) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        return true;
      default:
        return false;
    }
  }
  static CursorAction CursorFor(int key) {
    switch (key) {
      case Qt::Key_Up:
        return MoveUp;
      case Qt::Key_PageUp:
        return MovePageUp;
      case Qt::Key_PageDown:
        return MovePageDown;
      case Qt::Key_Home:
        return MoveHome;
      case Qt::Key_End:
        return MoveEnd;
      default:
        return MoveDown;
    }
  }
};

// Paints each line after a column of its state ("done", "to do", "gone"), read without
// colour; the font gives every character one width, so the lines stay in line.
class StateColumnDelegate final : public QStyledItemDelegate {
 public:
  explicit StateColumnDelegate(ScriptLinesModel* lines, QObject* parent)
      : QStyledItemDelegate(parent), m_lines(lines) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_lines->HasStates()) return;
    option->text =
        index.data(kStateRole).toString().leftJustified(m_lines->StateColumn()) + option->text;
  }

 private:
  const ScriptLinesModel* m_lines;
};

QLineEdit* ReadOnlyField(const char* objectName) {
  auto* edit = new QLineEdit;
  edit->setObjectName(objectName);
  SetReadOnly(edit, true);
  return edit;
}

}  // namespace

CSpView::CSpView(const Session& session, QWidget* parent, std::string file)
    : CTalvenDialog(parent), m_session(session), m_file(std::move(file)) {
  setWindowTitle(Ui::tr("Talven - view script"));
  setObjectName("spView");
  m_list = new LineList;
  m_list->setObjectName("lineList");
  m_lines = new ScriptLinesModel(this);
  m_list->setModel(m_lines);
  m_list->setItemDelegate(new StateColumnDelegate(m_lines, m_list));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Rows of one size, for scripts of a million lines; lines are shown whole, scrolled
  // sideways, never cut with "...".
  m_list->setUniformItemSizes(true);
  m_list->setTextElideMode(Qt::ElideNone);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_list->setFont(FixedPitchFont());
  m_list->setMinimumSize(560, 300);
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CSpView::UpdateMarkedCount);

  m_marked = ReadOnlyField("markedLines");
  m_scriptFile = ReadOnlyField("scriptFile");
  m_total = ReadOnlyField("totalLines");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(Ui::tr("Script File:")), 0, 0, 1, 4);
  fields->addWidget(m_scriptFile, 1, 0, 1, 4);
  fields->addWidget(new QLabel(Ui::tr("Lines Marked for Removal:")), 2, 0);
  fields->addWidget(m_marked, 2, 1);
  fields->addWidget(new QLabel(Ui::tr("Total Lines:")), 2, 2);
  fields->addWidget(m_total, 2, 3);

  // The check before a night's run, at the lines it concerns.
  auto* check = new QPushButton(Ui::tr("C&heck"));
  check->setObjectName("checkScript");
  connect(check, &QPushButton::clicked, this, &CSpView::CheckLines);
  m_markProblems = new QPushButton(Ui::tr("Mark the lines with &problems"));
  m_markProblems->setObjectName("markProblems");
  m_markProblems->setEnabled(false);
  connect(m_markProblems, &QPushButton::clicked, this, &CSpView::MarkProblemLines);
  // After a run that stopped halfway: the lines whose files are there already.
  m_markDone = new QPushButton(Ui::tr("Mark the lines &done"));
  m_markDone->setObjectName("markDone");
  m_markDone->setEnabled(false);
  connect(m_markDone, &QPushButton::clicked, this, &CSpView::MarkDoneLines);
  // The script run drawing by drawing through a console host, from here.
  auto* run = new QPushButton(Ui::tr("&Run..."));
  run->setObjectName("runScript");
  connect(run, &QPushButton::clicked, this, &CSpView::RunScript);
  m_stateSummary = new QLabel;
  m_stateSummary->setObjectName("stateSummary");
  m_stateSummary->setWordWrap(true);
  m_checkSummary = new QLabel;
  m_checkSummary->setObjectName("checkSummary");
  m_checkSummary->setWordWrap(true);
  // The problems of the current line, read where the keyboard is, not only as a tip.
  m_lineProblems = new QLabel;
  m_lineProblems->setObjectName("lineProblems");
  m_lineProblems->setWordWrap(true);
  m_lineProblems->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_lineProblems->setAccessibleName(Ui::tr("Problems of the current line"));
  // Room kept for two lines of each: a wrapped text that took its room from the list when
  // shown would be drawn over it, as the dialog's height does not follow a wrapped label.
  for (QLabel* label : {m_lineProblems, m_checkSummary})
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
  connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &CSpView::ShowLineProblems);
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(check);
  checkRow->addWidget(m_markProblems);
  checkRow->addWidget(m_markDone);
  checkRow->addStretch(1);
  checkRow->addWidget(run);

  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Save)->setText(Ui::tr("Save"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addWidget(m_lineProblems);
  // It may be made larger, or the whole screen, with the list growing; nothing of the
  // size is kept.
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  layout->addLayout(fields);
  layout->addLayout(checkRow);
  layout->addWidget(m_stateSummary);
  layout->addWidget(m_checkSummary);
  layout->addWidget(buttons);
}

void CSpView::CheckLines() {
  const WaitCursor wait(true);
  const ScriptCheck check = CheckScript(m_script);
  m_problemLines.clear();
  std::unordered_map<std::size_t, QString> tips;
  // Each kind of problem translated once: a large script has many of a kind.
  std::unordered_map<std::string_view, QString> whats;
  for (const ScriptProblem& problem : check.problems) {
    if (problem.line < 1 || problem.line > m_script.LineCount()) continue;
    QString& tip = tips[problem.line - 1];
    const auto [what, added] = whats.try_emplace(problem.what);
    if (added) what->second = CoreText(problem.what);
    // As the check tells it ("LINE: WHAT: PATH"), what it found in the user's language.
    QString told = QString::number(problem.line) + ": " + what->second;
    if (!problem.path.empty()) told += ": " + ShowBytes(Printable(problem.path));
    tip = tip.isEmpty() ? told : tip + "\n" + told;
    if (m_problemLines.empty() || m_problemLines.back() != problem.line)
      m_problemLines.push_back(problem.line);
  }
  m_lines->SetTips(std::move(tips));
  m_markProblems->setEnabled(!m_problemLines.empty());
  m_checkSummary->setText(
      Ui::tr("%1 problem(s) in %2 line(s), %3 drawing(s); %4 line(s) not checked.")
          .arg(check.problems.size())
          .arg(check.lines)
          .arg(check.drawings)
          .arg(check.notChecked.size()) +
      (check.problems.empty() ? QString() : Ui::tr(" The lines with problems are in red.")));
  ShowLineProblems();
}

void CSpView::ShowLineProblems() {
  const QModelIndex current = m_list->currentIndex();
  const QString problems = current.isValid() ? m_lines->Problems(current.row()) : QString();
  m_lineProblems->setText(problems);
}

void CSpView::MarkProblemLines() {
  QItemSelection lines;
  for (const std::size_t line : m_problemLines) {
    const QModelIndex index = m_list->model()->index(static_cast<int>(line - 1), 0);
    lines.select(index, index);
  }
  m_list->selectionModel()->select(lines, QItemSelectionModel::Select);
}

void CSpView::RunScript() {
  if (m_script.Path().empty() || m_script.Empty()) return;
  CRunDlg run(m_session, m_script, this);
  run.exec();
  // What the run did is in the files: the states are read again, the marks as they are.
  ShowStates();
  if (run.MarkDoneAsked()) MarkDoneLines();
}

void CSpView::ShowStates() {
  std::vector<LineState> states = ReadLineStates(m_script, ScriptWritten(m_file));
  LineStateCounts counts;
  for (const LineState state : states) counts.Count(state);
  const bool stated = counts.done + counts.toDo + counts.gone > 0;
  m_stateSummary->setText(stated ? Ui::tr("Lines of drawings: %1 done, %2 to do, %3 gone.")
                                       .arg(counts.done)
                                       .arg(counts.toDo)
                                       .arg(counts.gone)
                                 : QString());
  m_markDone->setEnabled(counts.done > 0);
  m_lines->SetStates(stated ? std::move(states) : std::vector<LineState>());
}

void CSpView::MarkDoneLines() {
  QItemSelection lines;
  for (std::size_t row = 0; row < m_script.LineCount(); ++row) {
    if (m_lines->State(row) != LineState::Done) continue;
    const QModelIndex index = m_lines->index(static_cast<int>(row));
    lines.select(index, index);
  }
  m_list->selectionModel()->select(lines, QItemSelectionModel::Select);
}

void CSpView::OnFirstShow() {
  ReadScriptLines();
  FocusEntries(m_list);
}

void CSpView::ReadScriptLines() {
  try {
    FillFromScript();
  } catch (const std::bad_alloc&) {
    m_lines->SetScript(nullptr);
    m_script = {};
    m_session.Warn(WithArgs(Ui::tr("The script is too large to be shown here: this machine's "
                                   "memory does not hold it. Nothing was changed."),
                            {}));
  }
}

void CSpView::FillFromScript() {
  SetBytes(m_scriptFile, CutExtension(m_file));
  // What an earlier reading showed goes, even when this one fails.
  m_lines->SetScript(nullptr);
  m_problemLines.clear();
  m_markProblems->setEnabled(false);
  m_markDone->setEnabled(false);
  m_checkSummary->clear();
  m_stateSummary->clear();
  auto script = talven::ReadScriptLines(m_session, m_file);
  if (!script) {
    m_script = {};
    m_total->setText("0");
    return;
  }
  m_script = std::move(*script);
  m_lines->SetScript(&m_script);
  {
    // The drawings' states, each file looked at once: what a run that stopped has done.
    const WaitCursor wait(true);
    ShowStates();
  }
  if (!m_script.Empty()) {
    // Rows of one size take their width from no row: a grid as wide as the longest line
    // lets every line be scrolled to its end. A line shows no more characters than it has
    // bytes, and the font gives each the same width.
    std::string_view longest;
    for (std::size_t i = 0; i < m_script.LineCount(); ++i) {
      const std::string_view line = m_script.Line(i);
      if (line.size() > longest.size()) longest = line;
    }
    const QFontMetrics metrics(m_list->font());
    const int width = std::max(metrics.horizontalAdvance(ShowBytes(longest)),
                               static_cast<int>(std::min<std::size_t>(longest.size(), 1 << 20)) *
                                   metrics.horizontalAdvance(QLatin1Char('M')));
    const int column = m_lines->HasStates()
                           ? m_lines->StateColumn() * metrics.horizontalAdvance(QLatin1Char('M'))
                           : 0;
    m_list->setGridSize(
        QSize(column + width + 2 * metrics.averageCharWidth(), m_list->sizeHintForRow(0)));
  }
  m_total->setText(QString::number(m_lines->rowCount()));
  if (!m_script.Empty()) UpdateMarkedCount();
}

void CSpView::UpdateMarkedCount() {
  m_marked->setText(QString::number(m_list->selectionModel()->selectedIndexes().size()));
}

std::vector<bool> CSpView::Marked() const {
  std::vector<bool> marked(m_script.LineCount(), false);
  for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
    marked[static_cast<std::size_t>(index.row())] = true;
  return marked;
}

void CSpView::accept() {
  // A script that could not be read is not written over.
  if (m_script.Path().empty()) return QDialog::accept();
  const std::vector<bool> marked = Marked();
  switch (SaveScriptWithoutMarked(m_session, m_script, marked)) {
    case ScriptSave::Saved:
      return QDialog::accept();
    case ScriptSave::NotSaved:
      return;  // told; the marks stay for another try, or Cancel
    case ScriptSave::ReadAgain:
      break;
  }
  const ScriptFile before = std::move(m_script);
  ReadScriptLines();
  if (m_script.Path().empty()) return;
  const std::vector<bool> carried = CarriedMarks(before, marked, m_script);
  QItemSelection lines;
  for (std::size_t i = 0; i < carried.size(); ++i) {
    if (!carried[i]) continue;
    const QModelIndex index = m_lines->index(static_cast<int>(i));
    lines.select(index, index);
  }
  m_list->selectionModel()->select(lines, QItemSelectionModel::ClearAndSelect);
  FocusEntries(m_list);
}

}  // namespace talven
