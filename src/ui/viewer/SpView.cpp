#include "ui/viewer/SpView.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "core/scripts/OverWrite.h"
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

  QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Save)->setText("Save");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  // It may be made larger, or the whole screen, with the list growing; nothing of the
  // size is kept.
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  layout->addLayout(fields);
  layout->addWidget(buttons);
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
