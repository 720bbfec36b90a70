// SPDX-License-Identifier: MIT
#include "ui/scripts/SelectDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/config/Save14.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/DrawingRelease.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/Writers.h"
#include "core/viewer/LineStates.h"
#include "core/viewer/ScriptCheck.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

QLineEdit* ReadOnlyText(const std::string& text, const char* objectName) {
  auto* edit = new QLineEdit;
  SetBytes(edit, text);
  edit->setObjectName(objectName);
  SetReadOnly(edit, true);
  return edit;
}

constexpr int kReleaseRole = Qt::UserRole + 1;

// The colour a style pens the text of a selected row in: the highlighted-text colour,
// except in the Windows Vista style, which selects in a pale colour and pens the text as
// any other row's.
QColor SelectedTextColor(const QStyleOptionViewItem& option) {
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
  const bool vista = style->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0;
  return option.palette.color(vista ? QPalette::Text : QPalette::HighlightedText);
}

// Paints each drawing's release in a margin of its own at the right of its row, and "not a
// drawing" in red: AutoCAD would stop the script at such a file. A name too long for the
// rest is shortened in the middle, where names of one family differ least, and shown whole
// as the row's tip.
class ReleaseDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shown(option);
    initStyleOption(&shown, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style keeps a text margin at each side of a row's text.
    const int textMargins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1);
    const int room = shown.rect.width() - ReleaseMargin(shown) - textMargins;
    shown.text = shown.fontMetrics.elidedText(shown.text, Qt::ElideMiddle, std::max(room, 0));
    shown.textElideMode = Qt::ElideNone;
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);

    const QVariant release = index.data(kReleaseRole);
    if (!release.isValid()) return;
    const bool drawing = index.data(kReleaseRole + 1).toBool();
    painter->save();
    painter->setPen(option.state & QStyle::State_Selected
                        ? SelectedTextColor(option)
                        : (drawing
                               ? option.palette.color(QPalette::PlaceholderText)
                               : Readable(kProblemColour, option.palette.color(QPalette::Base))));
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                      release.toString());
    painter->restore();
  }

  // No wider than a short name: a row takes the list's width, and a long name is shortened
  // to it rather than scrolled, which would hide the releases to the right.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(
        std::min(size.width(), ReleaseMargin(option) + 16 * option.fontMetrics.averageCharWidth()));
    return size;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip = index.data(Qt::DisplayRole).toString();
    if (const QVariant release = index.data(kReleaseRole); release.isValid())
      tip += "\n" + release.toString();
    QToolTip::showText(event->globalPos(), tip, view, view->visualRect(index));
    return true;
  }

  // Room for the widest release text, so that no name runs under one; measured once for
  // a font, not for each row painted.
  int ReleaseMargin(const QStyleOptionViewItem& option) const {
    if (m_margin >= 0 && m_marginFont == option.font) return m_margin;
    const QFontMetrics& metrics = option.fontMetrics;
    int widest = 0;
    for (const DrawingRelease& release : DrawingReleases())
      widest =
          std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(
                               release.name.data(), static_cast<qsizetype>(release.name.size()))));
    for (const char* text : {"not a drawing", "cannot be read"})
      widest = std::max(widest, metrics.horizontalAdvance(CoreText(text)));
    m_marginFont = option.font;
    m_margin = widest + 2 * metrics.averageCharWidth();
    return m_margin;
  }

 private:
  mutable int m_margin = -1;
  mutable QFont m_marginFont;  // the font it was measured in
};

}  // namespace

CSelectDlg::~CSelectDlg() {
  m_stopReading = true;
  if (m_releaseReader.joinable()) m_releaseReader.join();
}

CSelectDlg::CSelectDlg(const Session& session, const SelectionStep& step,
                       const SelectDlgTexts& member, std::vector<std::string> texts,
                       std::optional<ConfigRecord> record, QWidget* parent)
    : CTalvenDialog(parent), m_session(session), m_record(std::move(record)), m_step(step) {
  setWindowTitle(UiText(member.caption));
  setObjectName(member.objectName);

  m_list = new QListWidget;
  m_list->setObjectName("drawingList");
  m_list->viewport()->installEventFilter(this);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setUniformItemSizes(true);
  m_list->setMinimumSize(300, 280);
  m_list->setItemDelegate(new ReleaseDelegate(m_list));
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CSelectDlg::UpdateSelectedCount);

  m_leftOut = new QLabel;
  m_leftOut->setObjectName("leftOutNote");
  m_leftOut->setWordWrap(true);
  m_leftOut->hide();
  m_leftOutDetails = new QPushButton(Ui::tr("&Details..."));
  m_leftOutDetails->setObjectName("leftOutDetails");
  m_leftOutDetails->setAutoDefault(false);
  m_leftOutDetails->hide();
  connect(m_leftOutDetails, &QPushButton::clicked, this, [this] {
    QtPrompter::ShowDetails(Message{.text = m_leftOut->text().toStdString(),
                                    .caption = kApplicationTitle,
                                    .icon = MessageIcon::Information},
                            m_leftOutList);
  });

  // A pattern that selects among thousands at once; typing costs nothing until a
  // button or Enter applies it.
  m_filter = new QLineEdit;
  m_filter->setObjectName("filterEdit");
  m_filter->setPlaceholderText(Ui::tr("*.DWG, Level 1*, A1??.DWG"));
  m_filter->installEventFilter(this);
  QLabel* filterLabel = CaptionLabel(Ui::tr("&Filter:"));
  filterLabel->setBuddy(m_filter);
  auto* selectMatching = new QPushButton(Ui::tr("Select &matching"));
  selectMatching->setObjectName("selectMatching");
  connect(selectMatching, &QPushButton::clicked, this, [this] { SelectMatching(true); });
  auto* clearMatching = new QPushButton(Ui::tr("C&lear matching"));
  clearMatching->setObjectName("clearMatching");
  connect(clearMatching, &QPushButton::clicked, this, [this] { SelectMatching(false); });
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(m_filter, 1);
  auto* filterButtons = new QHBoxLayout;
  filterButtons->addWidget(selectMatching);
  filterButtons->addWidget(clearMatching);
  filterButtons->addStretch(1);
  if (m_step.targetRank) {
    // A re-run of a conversion: only what is not yet in the target's release or older.
    auto* newer = new QPushButton(Ui::tr("Select ne&wer than the target"));
    newer->setObjectName("selectNewer");
    connect(newer, &QPushButton::clicked, this, &CSelectDlg::SelectNewerThanTarget);
    filterButtons->addWidget(newer);
  }
  // A nightly run again: only what the script's files do not show done.
  auto* notDone = new QPushButton(Ui::tr("Select what is &not done"));
  notDone->setObjectName("selectNotDone");
  connect(notDone, &QPushButton::clicked, this, &CSelectDlg::SelectNotDone);
  filterButtons->addWidget(notDone);
  m_doneNote = new QLabel;
  m_doneNote->setObjectName("doneNote");
  m_doneNote->setWordWrap(true);
  m_doneNote->hide();

  auto* left = new QVBoxLayout;
  left->addWidget(CaptionLabel(Ui::tr("Select drawings")));
  left->addLayout(filterRow);
  left->addLayout(filterButtons);
  left->addWidget(m_list, 1);
  left->addWidget(m_doneNote);
  auto* note = new QHBoxLayout;
  note->addWidget(m_leftOut, 1);
  note->addWidget(m_leftOutDetails, 0, Qt::AlignTop);
  left->addLayout(note);

  auto* right = new QVBoxLayout;
  for (std::size_t i = 0; i < member.fields.size(); ++i) {
    right->addWidget(CaptionLabel(UiText(member.fields[i].label)));
    const std::string text = i < texts.size() ? texts[i] : std::string();
    right->addWidget(ReadOnlyText(text, member.fields[i].objectName));
  }
  for (const char* hint : member.hints) right->addWidget(new QLabel(UiText(hint)));
  right->addStretch(1);

  m_total = ReadOnlyText("0", "totalFiles");
  m_selected = ReadOnlyText("0", "filesSelected");
  auto* counts = new QGridLayout;
  counts->addWidget(CaptionLabel(Ui::tr("Total Files:")), 0, 0);
  counts->addWidget(m_total, 0, 1);
  counts->addWidget(CaptionLabel(Ui::tr("Files Selected:")), 1, 0);
  counts->addWidget(m_selected, 1, 1);
  right->addLayout(counts);

  QDialogButtonBox* buttons = MakeButtons();

  // The list takes what the dialog grows by: made wider, or the whole screen, it shows
  // more of long names.
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 0);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
}

void CSelectDlg::OnFirstShow() {
  FillList();
  FocusEntries(m_list);
}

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
                               record.includeSubfolders == 1, OutputFolders(record));
  }
  // The names come sorted; one pass keeps a large folder quick to open. The bytes stay
  // beside the rows, so the writer gets the names exactly as the folder has them.
  QStringList items;
  items.reserve(static_cast<qsizetype>(drawings.names.size()));
  for (const std::string_view name : drawings.names) items << ShowBytes(name);
  m_list->addItems(items);
  m_names = std::move(drawings.names);
  // Read once the list is painted: the reader's work and the rows it fills in would
  // otherwise hold up the window's first showing.
  m_releaseFolder = FolderPrefix(record.inputFolder);
  if (record.drawingSelection == 0) m_list->selectAll();
  UpdateSelectedCount();
  if (m_list->count() > 0) m_total->setText(QString::number(m_list->count()));

  if (const std::string note = LeftOutNote(drawings); !note.empty()) {
    m_leftOut->setText(CoreText(note));
    m_leftOut->show();
    QStringList lines;
    for (const LeftOut& item : LeftOutItems(drawings))
      lines << ShowBytes(Printable(item.path)) + ": " + ShowBytes(item.why);
    m_leftOutList = lines.join('\n');
    m_leftOutDetails->show();
    // Its own space below the list, at the list's width: the dialog's size does not
    // follow a wrapped label's height for its width, and the label would lie over the list.
    m_leftOut->setMinimumHeight(
        m_leftOut->heightForWidth(m_list->width() - m_leftOutDetails->sizeHint().width()));
    layout()->activate();
    if (height() < minimumSizeHint().height()) resize(width(), minimumSizeHint().height());
  }
  m_partialQuestion = UnreadableFoldersQuestion(drawings);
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

NameList CSelectDlg::SelectedNames() const {
  NameList names;
  for (int row = 0; row < m_list->count(); ++row) {
    const QListWidgetItem* item = m_list->item(row);
    if (item->isSelected()) names.push_back(m_names[static_cast<std::size_t>(row)]);
  }
  return names;
}

bool CSelectDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::Paint && m_releaseFolder) {
    QTimer::singleShot(0, this, [this] {
      if (const auto folder = std::exchange(m_releaseFolder, std::nullopt))
        StartReadingReleases(*folder);
    });
  }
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

void CSelectDlg::SelectRows(const std::function<bool(std::size_t)>& chosen,
                            QItemSelectionModel::SelectionFlags how) {
  // One selection of the runs of chosen rows, so that 100,000 rows change at once.
  QItemSelection rows;
  const auto add = [&](std::size_t first, std::size_t last) {
    rows.select(m_list->model()->index(static_cast<int>(first), 0),
                m_list->model()->index(static_cast<int>(last), 0));
  };
  std::size_t runStart = 0;
  bool inRun = false;
  for (std::size_t row = 0; row < m_names.size(); ++row) {
    const bool take = chosen(row);
    if (take && !inRun) runStart = row;
    if (!take && inRun) add(runStart, row - 1);
    inRun = take;
  }
  if (inRun) add(runStart, m_names.size() - 1);
  m_list->selectionModel()->select(rows, how);
}

void CSelectDlg::SelectMatching(bool select) {
  const std::string pattern = TypedBytes(m_filter->text());
  if (pattern.empty()) return;
  SelectRows([&](std::size_t row) { return MatchesPattern(m_names[row], pattern); },
             select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void CSelectDlg::StartReadingReleases(const std::string& folder) {
  m_releases.assign(m_names.size(), ReleaseOfFile{ReleaseOfFile::Kind::Unreadable});
  m_releasesRead = 0;
  if (m_names.IsEmpty()) return;
  // The thread reads from its own copy of the names, so the dialog stays free; each batch
  // reaches the rows through the event loop.
  m_releaseReader = std::thread([this, folder, names = m_names] {
    constexpr std::size_t kBatch = 512;
    for (std::size_t first = 0; first < names.size() && !m_stopReading; first += kBatch) {
      std::vector<ReleaseOfFile> batch;
      for (std::size_t i = first; i < std::min(names.size(), first + kBatch) && !m_stopReading; ++i)
        batch.push_back(ReadDrawingRelease(PathIn(folder, names[i])));
      QMetaObject::invokeMethod(
          this, [this, first, batch = std::move(batch)]() mutable { ShowReleases(first, batch); },
          Qt::QueuedConnection);
    }
  });
}

void CSelectDlg::ShowReleases(std::size_t first, std::vector<ReleaseOfFile> releases) {
  for (std::size_t i = 0; i < releases.size() && first + i < m_releases.size(); ++i) {
    const ReleaseOfFile& release = releases[i];
    m_releases[first + i] = release;
    QListWidgetItem* item = m_list->item(static_cast<int>(first + i));
    item->setData(kReleaseRole, release.kind == ReleaseOfFile::Kind::Drawing
                                    ? QString::fromStdString(std::string(release.release->name))
                                    : CoreText(ReleaseText(release)));
    item->setData(kReleaseRole + 1, release.kind == ReleaseOfFile::Kind::Drawing);
  }
  m_releasesRead = std::max(m_releasesRead, first + releases.size());
}

void CSelectDlg::SelectNewerThanTarget() {
  if (!m_step.targetRank || !m_record) return;
  const int target = m_step.targetRank(*m_record);
  const std::string folder = FolderPrefix(m_record->inputFolder);
  // A row the background has not reached yet is read now.
  SelectRows(
      [&](std::size_t row) {
        return IsNewerThan(row < m_releasesRead ? m_releases[row]
                                                : ReadDrawingRelease(PathIn(folder, m_names[row])),
                           target);
      },
      QItemSelectionModel::ClearAndSelect);
}

void CSelectDlg::SelectNotDone() {
  if (!m_record) return;
  const WaitCursor wait(true);
  // A save in place is done once its drawing changed after the script there was written.
  const std::vector<bool> done = DoneDrawings(*m_record, m_names, m_step.format(),
                                              ScriptWritten(ScriptFileOf(m_record->scriptPath)));
  SelectRows([&](std::size_t row) { return !done[row]; }, QItemSelectionModel::ClearAndSelect);
  const auto count = std::count(done.begin(), done.end(), true);
  m_doneNote->setText(Ui::tr("%1 drawing(s) are done already, by the files their lines save, "
                              "and were left unselected.")
                          .arg(count));
  m_doneNote->show();
}

void CSelectDlg::accept() {
  const NameList selected = SelectedNames();
  // The script looked at is composed as the writer composes it, from the same record.
  bool refusalChecked = false;
  std::optional<Message> outputsQuestion;
  if (m_record) {
    OutputProblems outputs;
    const ScriptLook look =
        LookAtScript(*m_record, selected, m_step.format(), CheckScope::Outputs,
                     [&outputs](ScriptProblem&& problem) { outputs.Take(std::move(problem)); });
    // A refusal keeps the dialog and its selection, so that the user can leave out what
    // was refused and press OK again.
    if (look.refusal) {
      m_session.Warn(*look.refusal, kApplicationTitle);
      return;
    }
    refusalChecked = true;
    outputsQuestion = outputs.Question(look.check.drawings);
  }
  // A tree read in part would convert part of it and look done; then what would stop
  // AutoCAD at the outputs. No to either goes back to the list as it was.
  if (m_partialQuestion && !m_session.prompter.AskYesNo(*m_partialQuestion)) return;
  if (outputsQuestion && !m_session.prompter.AskYesNo(*outputsQuestion)) return;
  // The dialog closes whatever the writer did; it has told the user already.
  RunWriter(m_session, m_step, selected, m_record ? &*m_record : nullptr, refusalChecked);
  QDialog::accept();
}

}  // namespace talven
