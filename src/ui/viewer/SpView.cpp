#include "ui/viewer/SpView.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/Save14.h"
#include "core/viewer/ScriptLines.h"
#include "ui/app/ByteText.h"

namespace talven {
namespace {

QLineEdit* ReadOnlyField(const char* objectName) {
  auto* edit = new QLineEdit;
  edit->setObjectName(objectName);
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

}  // namespace

CSpView::CSpView(const Session& session, QWidget* parent) : QDialog(parent), m_session(session) {
  setWindowTitle("Talven - view script");
  setObjectName("spView");
  m_list = new QListWidget;
  m_list->setObjectName("lineList");
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setUniformItemSizes(true);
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

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Save)->setText("Save");
  buttons->button(QDialogButtonBox::Save)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSpView::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

void CSpView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_read) return;
  m_read = true;
  ReadScriptLines();
}

void CSpView::ReadScriptLines() {
  CSave14 record(m_session);
  if (!record.ReadFile()) return;
  SetBytes(m_scriptFile, record.scriptPath);
  const auto script = talven::ReadScriptLines(m_session);
  if (!script) return;
  m_lines = script->lines;
  QStringList items;
  items.reserve(static_cast<qsizetype>(m_lines.size()));
  for (const std::string& line : m_lines) items << ShowBytes(line);
  m_list->addItems(items);
  m_total->setText(QString::number(m_list->count()));
  if (!m_lines.empty()) UpdateMarkedCount();
}

void CSpView::UpdateMarkedCount() {
  m_marked->setText(QString::number(m_list->selectionModel()->selectedIndexes().size()));
}

void CSpView::accept() {
  std::vector<bool> marked(m_lines.size(), false);
  for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes())
    marked[static_cast<std::size_t>(index.row())] = true;
  // The editor closes whatever the save did; it has told the user already.
  SaveScriptWithoutMarked(m_session, m_lines, marked);
  QDialog::accept();
}

}  // namespace talven
