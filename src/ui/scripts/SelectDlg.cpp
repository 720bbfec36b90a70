#include "ui/scripts/SelectDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/Writers.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"

namespace talven {
namespace {

QLineEdit* ReadOnlyText(const std::string& text, const char* objectName) {
  auto* edit = new QLineEdit;
  SetBytes(edit, text);
  edit->setObjectName(objectName);
  SetReadOnly(edit, true);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

class WaitCursor {
 public:
  explicit WaitCursor(bool show) : m_shown(show) {
    if (m_shown) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (m_shown) QApplication::restoreOverrideCursor();
  }

 private:
  bool m_shown;
};

}  // namespace

CSelectDlg::CSelectDlg(const Session& session, const SelectionStep& step,
                       const SelectDlgTexts& member, std::vector<std::string> texts,
                       std::optional<ConfigRecord> record, QWidget* parent)
    : CTalvenDialog(parent), m_session(session), m_record(std::move(record)), m_step(step) {
  setWindowTitle(member.caption);
  setObjectName(member.objectName);

  m_list = new QListWidget;
  m_list->setObjectName("drawingList");
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setUniformItemSizes(true);
  m_list->setMinimumSize(240, 280);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CSelectDlg::UpdateSelectedCount);

  m_leftOut = new QLabel;
  m_leftOut->setObjectName("leftOutNote");
  m_leftOut->setWordWrap(true);
  m_leftOut->hide();

  // A pattern that selects among thousands at once; typing costs nothing until a
  // button or Enter applies it.
  m_filter = new QLineEdit;
  m_filter->setObjectName("filterEdit");
  m_filter->setPlaceholderText("*.DWG, Level 1*, A1??.DWG");
  m_filter->installEventFilter(this);
  QLabel* filterLabel = CaptionLabel("&Filter:");
  filterLabel->setBuddy(m_filter);
  auto* selectMatching = new QPushButton("Select &matching");
  selectMatching->setObjectName("selectMatching");
  selectMatching->setAutoDefault(false);
  connect(selectMatching, &QPushButton::clicked, this, [this] { SelectMatching(true); });
  auto* clearMatching = new QPushButton("C&lear matching");
  clearMatching->setObjectName("clearMatching");
  clearMatching->setAutoDefault(false);
  connect(clearMatching, &QPushButton::clicked, this, [this] { SelectMatching(false); });
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(m_filter, 1);
  auto* filterButtons = new QHBoxLayout;
  filterButtons->addWidget(selectMatching);
  filterButtons->addWidget(clearMatching);
  filterButtons->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addWidget(CaptionLabel("Select drawings"));
  left->addLayout(filterRow);
  left->addLayout(filterButtons);
  left->addWidget(m_list, 1);
  left->addWidget(m_leftOut);

  auto* right = new QVBoxLayout;
  for (std::size_t i = 0; i < member.fields.size(); ++i) {
    right->addWidget(CaptionLabel(member.fields[i].label));
    const std::string text = i < texts.size() ? texts[i] : std::string();
    right->addWidget(ReadOnlyText(text, member.fields[i].objectName));
  }
  for (const char* hint : member.hints) right->addWidget(new QLabel(hint));
  right->addStretch(1);

  m_total = ReadOnlyText("0", "totalFiles");
  m_selected = ReadOnlyText("0", "filesSelected");
  auto* counts = new QGridLayout;
  counts->addWidget(CaptionLabel("Total Files:"), 0, 0);
  counts->addWidget(m_total, 0, 1);
  counts->addWidget(CaptionLabel("Files Selected:"), 1, 0);
  counts->addWidget(m_selected, 1, 1);
  right->addLayout(counts);

  QDialogButtonBox* buttons = MakeButtons();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
}

void CSelectDlg::OnFirstShow() { FillList(); }

void CSelectDlg::FillList() {
  if (!m_record) {
    CSave14 read(m_session);
    if (!read.ReadFile()) return;
    m_record = read;
  }
  const ConfigRecord& record = *m_record;

  DrawingList drawings;
  {
    const WaitCursor wait(m_step.renaming == RenamingPass::Never);
    drawings = FillDrawingList(record.inputFolder, record.longFilenames, m_step.renaming,
                               record.includeSubfolders == 1);
  }
  // The names come sorted; one pass keeps a large folder quick to open. The bytes stay
  // beside the rows, so the writer gets the names exactly as the folder has them.
  QStringList items;
  items.reserve(static_cast<qsizetype>(drawings.names.size()));
  for (const std::string& name : drawings.names) items << ShowBytes(name);
  m_list->addItems(items);
  m_names = std::move(drawings.names);
  if (record.drawingSelection == 0) m_list->selectAll();
  UpdateSelectedCount();
  if (m_list->count() > 0) m_total->setText(QString::number(m_list->count()));

  if (const std::string note = LeftOutNote(drawings); !note.empty()) {
    m_leftOut->setText(ShowBytes(note));
    m_leftOut->show();
    // Its own space below the list, at the list's width: the dialog's size does not
    // follow a wrapped label's height for its width, and the label would lie over the list.
    m_leftOut->setMinimumHeight(m_leftOut->heightForWidth(m_list->width()));
    layout()->activate();
    if (height() < minimumSizeHint().height()) resize(width(), minimumSizeHint().height());
  }
  if (m_list->count() == 0) {
    // Over the dialog once it shows, as the folder is named as stored.
    const std::string folder = record.inputFolder;
    const bool unreadable = drawings.unreadable;
    QTimer::singleShot(0, this, [this, folder, unreadable] {
      if (unreadable)
        m_session.Warn(UnreadableFolderText("input folder", folder), kApplicationTitle);
      else
        m_session.prompter.ShowMessage(NoDrawingsMessage(folder));
    });
  }
}

void CSelectDlg::UpdateSelectedCount() {
  // Counted over the selected ranges: a large list selected whole is one range.
  qsizetype selected = 0;
  for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
    selected += range.height();
  m_selected->setText(QString::number(selected));
}

std::vector<std::string> CSelectDlg::SelectedNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem* item = m_list->item(row);
    if (item->isSelected()) names.push_back(m_names[static_cast<std::size_t>(row)]);
  }
  return names;
}

bool CSelectDlg::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the filter applies it, rather than pressing OK under the user's typing.
  if (watched == m_filter && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SelectMatching(true);
      return true;
    }
  }
  return CTalvenDialog::eventFilter(watched, event);
}

void CSelectDlg::SelectMatching(bool select) {
  const std::string pattern = TypedBytes(m_filter->text());
  if (pattern.empty()) return;
  // One selection of the runs of matching rows, so that 100,000 rows change at once.
  QItemSelection matching;
  const auto add = [&](int first, int last) {
    matching.select(m_list->model()->index(first, 0), m_list->model()->index(last, 0));
  };
  int runStart = -1;
  const int rows = static_cast<int>(m_names.size());
  for (int row = 0; row < rows; ++row) {
    const bool matches = MatchesPattern(m_names[static_cast<std::size_t>(row)], pattern);
    if (matches && runStart < 0) runStart = row;
    if (!matches && runStart >= 0) {
      add(runStart, row - 1);
      runStart = -1;
    }
  }
  if (runStart >= 0) add(runStart, rows - 1);
  m_list->selectionModel()->select(
      matching, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void CSelectDlg::accept() {
  // The dialog closes whatever the writer did; it has told the user already.
  RunWriter(m_session, m_step, SelectedNames(), m_record ? &*m_record : nullptr);
  QDialog::accept();
}

}  // namespace talven
