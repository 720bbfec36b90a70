// SPDX-License-Identifier: MIT
#include "ui/folders/FolderBrowser.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/folders/NewFolder.h"
#include "platform/Platform.h"
#include "ui/base/ByteText.h"
#include "ui/folders/CreateFolderDlg.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

// Shows the file system's folders as a tree read from disk piece by piece, and lets the user pick
// a folder or create one. Each item carries its path and a flag telling whether its children have
// been read; expanding an item fills it, and SelectFolder uses the same filling step to walk down
// to a given path. Selecting an existing folder sets m_current, which is the parent for New Folder
// and which Run() copies to m_result on OK.
constexpr int kPathRole = Qt::UserRole;
constexpr int kFilledRole = Qt::UserRole + 1;

// Each item keeps its folder's path as bytes, however its name shows.
std::string PathOf(const QTreeWidgetItem* item) {
  const QByteArray path = item->data(0, kPathRole).toByteArray();
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

QTreeWidgetItem* MakeItem(const std::string& path, const std::string& name) {
  auto* item = new QTreeWidgetItem(QStringList{ShowBytes(name)});
  item->setData(0, kPathRole, QByteArray(path.data(), static_cast<qsizetype>(path.size())));
  item->setToolTip(0, ShowBytes(path));
  item->setData(0, kFilledRole, false);
  // Children are read when the folder is first opened.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

// An absolute path without "." and ".." steps or doubled separators, as bytes.
std::string CleanPath(const std::string& path) {
  // With "/" as separator, "/a/./b//../c" gives the steps "", "a", "b", then ".." takes "b" away
  // and "c" follows: "/a/c". The empty first step stands for the root; later empty steps come from
  // doubled or trailing separators and are dropped.
  std::vector<std::string> steps;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(platform::kSeparator, start), path.size());
    const std::string step = path.substr(start, end - start);
    if (step == "..") {
      // The first step is the root or drive and is not removed, so "/.." stays "/".
      if (steps.size() > 1) steps.pop_back();
    } else if (!(step.empty() && !steps.empty()) && step != ".") {
      steps.push_back(step);
    }
    start = end + 1;
  }
  std::string clean;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) clean += platform::kSeparator;
    clean += steps[i];
  }
  // The root alone keeps its separator.
  return steps.size() == 1 && steps.front().empty() ? std::string(1, platform::kSeparator) : clean;
}

// The folders from the root down to the path: "/", "/a", "/a/b".
std::vector<std::string> Ancestry(const std::string& path) {
  std::vector<std::string> chain;
  for (std::string current = path; !current.empty();) {
    chain.push_back(current);
    // The search starts before the last character, so a trailing separator is not taken for the
    // cut. "/a/b" is cut at 2 to "/a", then at 0, where one character is kept to leave "/". A
    // drive path ends at "C:", which has no separator left.
    const auto cut = current.find_last_of(platform::kSeparator, current.size() - 2);
    if (current.size() < 2 || cut == std::string::npos) break;
    current.resize(cut == 0 ? 1 : cut);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

CFolderBrowser::CFolderBrowser(const Session& session, QWidget* owner, const QString& title,
                               const std::string& initialFolder, Options options)
    : CTalvenDialog(owner), m_session(session) {
  setObjectName("folderBrowser");
  setWindowTitle(Ui::tr("Browse for Folder"));
  auto* titleLine = new QLabel(title);
  titleLine->setObjectName("title");

  m_tree = new QTreeWidget;
  m_tree->setObjectName("folderTree");
  m_tree->setHeaderHidden(true);
  m_tree->setMinimumSize(320, 300);
  // Long names are shown whole, the tree scrolling sideways, rather than cut with "...".
  m_tree->header()->setStretchLastSection(false);
  m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  for (const std::string& root : platform::RootFolders())
    m_tree->addTopLevelItem(MakeItem(root, root));
  connect(m_tree, &QTreeWidget::itemExpanded, this, &CFolderBrowser::Populate);
  connect(m_tree, &QTreeWidget::itemExpanded, this, [this] {
    if (isVisible()) FitNames();
  });
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CFolderBrowser::OnSelectionChanged);

  // A path may be typed too: a network share that no drive stands for, a folder far down.
  m_folder = new QLineEdit;
  m_folder->setObjectName("folderPath");
  auto* folderLabel = new QLabel(Ui::tr("&Folder:"));
  folderLabel->setBuddy(m_folder);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folderLabel);
  folderRow->addWidget(m_folder, 1);

  QDialogButtonBox* buttons = MakeButtons();
  m_ok = buttons->button(QDialogButtonBox::Ok);
  m_cancel = buttons->button(QDialogButtonBox::Cancel);
  m_ok->setEnabled(false);  // only a folder may be chosen
  connect(m_folder, &QLineEdit::textEdited, this,
          [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLine);
  if (options.statusLine) {
    m_status = new QLabel;
    m_status->setObjectName("status");
    // A long path is cut at the right rather than wrapped.
    m_status->setWordWrap(false);
    m_status->setMinimumWidth(1);
    layout->addWidget(m_status);
  }
  layout->addWidget(m_tree, 1);
  layout->addLayout(folderRow);
  layout->addWidget(buttons);

  if (options.newFolderButton) {
    // Placed by hand: on the left, as far from the edge as Cancel is from the right.
    m_newFolder = new QPushButton(Ui::tr("&New Folder..."), this);
    m_newFolder->setObjectName("newFolder");
    m_newFolder->setAutoDefault(false);
    connect(m_newFolder, &QPushButton::clicked, this, &CFolderBrowser::OnNewFolder);
    m_cancel->installEventFilter(this);
    buttons->installEventFilter(this);
  }

  if (!initialFolder.empty()) SelectFolder(initialFolder);
}

int CFolderBrowser::Run() {
  // A cancelled run leaves m_result as it was.
  if (exec() != QDialog::Accepted || m_current.empty()) return 0;
  m_result = m_current;
  return 1;
}

void CFolderBrowser::Populate(QTreeWidgetItem* item) {
  if (item->data(0, kFilledRole).toBool()) return;
  // Marks the folder as read even if it turns out to have no subfolders, so it is not listed again
  // until Refill clears the flag.
  item->setData(0, kFilledRole, true);
  const std::string folder = PathOf(item);
  std::vector<std::string> names;
  for (const platform::DirEntry& entry : platform::ListFolder(folder))
    if (entry.isFolder) names.push_back(entry.longName);
  // Sorted by the names as shown, without regard to case, so the order matches what the user
  // reads.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ShowBytes(a).compare(ShowBytes(b), Qt::CaseInsensitive) < 0;
  });
  QList<QTreeWidgetItem*> children;
  for (const std::string& name : names)
    children << MakeItem(platform::JoinPath(folder, name), name);
  item->addChildren(children);
  if (children.isEmpty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void CFolderBrowser::Refill(QTreeWidgetItem* item) {
  item->setExpanded(false);
  // takeChildren gives up ownership, so the items have to be deleted here. The indicator is put
  // back below because Populate removes it from a folder without subfolders, and such a folder may
  // now have its first one.
  qDeleteAll(item->takeChildren());
  item->setData(0, kFilledRole, false);
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Looks only at children already read, so Populate must come first. Paths are compared byte for
// byte: another spelling of the same folder is not found.
QTreeWidgetItem* CFolderBrowser::ChildAt(QTreeWidgetItem* item, const std::string& path) {
  for (int i = 0; i < item->childCount(); ++i)
    if (PathOf(item->child(i)) == path) return item->child(i);
  return nullptr;
}

bool CFolderBrowser::SelectFolder(const std::string& path) {
  if (platform::Status(path) != platform::PathKind::Folder) return false;
  // Made absolute and cleaned first, because each link of the chain has to equal an item's stored
  // path exactly.
  const std::vector<std::string> chain = Ancestry(CleanPath(platform::AbsolutePath(path)));
  if (chain.empty()) return false;
  // A drive root ends in its separator (C:\ against the chain's C:), the root of POSIX is "/".
  const auto withoutSeparator = [](std::string root) {
    if (root.size() > 1 && platform::IsSeparator(root.back())) root.pop_back();
    return root;
  };
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < m_tree->topLevelItemCount() && !item; ++i)
    if (withoutSeparator(PathOf(m_tree->topLevelItem(i))) == withoutSeparator(chain.front()))
      item = m_tree->topLevelItem(i);
  for (std::size_t depth = 1; item && depth < chain.size(); ++depth) {
    // For "/a/b" this fills "/" and finds "/a", then fills "/a" and finds "/a/b", which is
    // selected but not opened. Populate is called directly because expanding an item that is
    // already open emits no signal. If a link is missing, the folders above it stay expanded.
    Populate(item);
    item->setExpanded(true);
    item = ChildAt(item, chain[depth]);
  }
  if (!item) return false;
  m_tree->setCurrentItem(item);
  m_tree->scrollToItem(item);
  return true;
}

void CFolderBrowser::OnSelectionChanged() {
  const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
  if (selected.isEmpty()) {
    m_ok->setEnabled(false);
    return;
  }
  const std::string path = PathOf(selected.front());
  const bool folder = platform::Status(path) == platform::PathKind::Folder;
  m_ok->setEnabled(folder);
  if (!folder) return;
  m_current = path;
  SetBytes(m_folder, path);
  if (m_status) m_status->setText(ShowBytes(path));
}

void CFolderBrowser::accept() {
  const std::string typed = Bytes(m_folder);
  if (!typed.empty() && typed != m_current) {
    // A name typed alone is taken in the folder selected, as the platform's browser does.
    const std::string path = platform::IsAbsolutePath(typed) || m_current.empty()
                                 ? platform::AbsolutePath(typed)
                                 : platform::JoinPath(m_current, typed);
    if (platform::Status(path) != platform::PathKind::Folder) {
      m_session.Warn(WithArgs(Ui::tr("The folder %1 does not exist, or is no folder."), {path}),
                     kApplicationTitle);
      m_folder->setFocus();
      return;
    }
    m_current = path;
  }
  CTalvenDialog::accept();
}

void CFolderBrowser::OnNewFolder() {
  if (m_current.empty() || !CheckCurrentFolder(m_session, m_current)) return;
  CCreateFolderDlg ask(ShowBytes(m_current), this);
  if (ask.exec() != QDialog::Accepted) return;
  const auto created = CreateNewFolder(m_session, m_current, TypedBytes(ask.FolderName()));
  if (!created) return;
  // The folder's children are read anew, now with the new one, which is selected.
  if (QTreeWidgetItem* item = m_tree->currentItem()) Refill(item);
  // The refill has to come first: with the old flag still set, Populate would skip the folder and
  // the new one would not be found.
  SelectFolder(*created);
}

void CFolderBrowser::FitNames() {
  // Wide enough for the names it shows, and for a path of some depth when it shows only
  // the roots, within the screen; it grows as folders open, and never shrinks.
  const int names = std::max(static_cast<QAbstractItemView*>(m_tree)->sizeHintForColumn(0),
                             60 * fontMetrics().averageCharWidth());
  // The width around the viewport plus the width of the names: a dialog of 400 with a viewport of
  // 360 and names of 500 wants 400 - 360 + 500 + 24 = 564.
  const int wanted = width() - m_tree->viewport()->width() + names + 24;
  const QRect screen =
      this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  // The upper bound is raised to the present width where needed, because std::clamp requires it
  // not to be below the lower one.
  resize(std::clamp(wanted, width(), std::max(width(), screen.width() * 9 / 10)), height());
}

void CFolderBrowser::OnFirstShow() {
  FitNames();
  FocusEntries(m_tree);
}

void CFolderBrowser::showEvent(QShowEvent* event) {
  CTalvenDialog::showEvent(event);
  // The constructor scrolled before the tree had its final size, so the selected folder is brought
  // into view again.
  if (QTreeWidgetItem* item = m_tree->currentItem())
    m_tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

bool CFolderBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) PlaceNewFolderButton();
  // The event is passed on, so Cancel and the button box still handle their own moves.
  return QDialog::eventFilter(watched, event);
}

void CFolderBrowser::PlaceNewFolderButton() {
  if (!m_newFolder) return;
  const QRect cancel(m_cancel->mapTo(this, QPoint(0, 0)), m_cancel->size());
  // In a dialog 400 wide, a Cancel 80 wide at x 310 leaves 400 - 390 = 10 on the right, so New
  // Folder goes to x 10.
  const int fromRight = width() - (cancel.x() + cancel.width());
  m_newFolder->setGeometry(fromRight, cancel.y(), cancel.width(), cancel.height());
  // The button is in no layout and shares the row with the button box, so it is put on top to stay
  // visible and clickable.
  m_newFolder->raise();
}

}  // namespace talven
