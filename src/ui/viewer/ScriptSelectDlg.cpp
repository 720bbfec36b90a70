// SPDX-License-Identifier: MIT
#include "ui/viewer/ScriptSelectDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Platform.h"
#include "ui/base/ByteText.h"
#include "ui/viewer/SpView.h"
#include "ui/base/Translate.h"

namespace talven {

// Lists the scripts of the stored folder and opens the chosen one in the line editor. The list is
// filled at the first show, not in the constructor. FillList keeps the folder and the file names
// as bytes beside the rows, and OpenChosenScript takes the name from there by row number, not from
// the text shown. accept, which a double click also calls, runs the editor and then closes the
// dialog.
CScriptSelectDlg::CScriptSelectDlg(Session& session, QWidget* parent)
    : CTalvenDialog(parent), m_session(session) {
  setWindowTitle(Ui::tr("Talven - select script file to view"));
  setObjectName("scriptSelectDlg");
  m_list = new QListWidget;
  m_list->setObjectName("scriptList");
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setMinimumSize(260, 240);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CScriptSelectDlg::accept);
  m_total = new QLineEdit;
  m_total->setObjectName("totalFiles");
  m_total->setReadOnly(true);
  m_total->setFocusPolicy(Qt::ClickFocus);
  auto* hint = new QLabel(Ui::tr("Select SCR file  to\nView."));
  hint->setObjectName("hint");

  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel(Ui::tr("Total Files:")), 0, 0);
  counts->addWidget(m_total, 0, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(hint);
  side->addStretch(1);
  side->addLayout(counts);
  auto* columns = new QHBoxLayout;
  columns->addWidget(m_list, 1);
  columns->addLayout(side);

  QDialogButtonBox* buttons = MakeButtons();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
}

void CScriptSelectDlg::OnFirstShow() {
  FillList();
  FocusEntries(m_list);
}

void CScriptSelectDlg::FillList() {
  CSave14 record(m_session);
  if (!record.ReadFile()) return;
  m_folder = record.scriptFolder;
  auto names = ListScripts(record.scriptFolder);
  if (!names) {
    const std::string folder = record.scriptFolder;
    // Told from the event loop, after FillList has returned, not in the middle of the first show.
    // The folder is captured by value because record is gone by then.
    QTimer::singleShot(0, this, [this, folder] {
      m_session.Warn(UnreadableFolderText("script folder", folder), kApplicationTitle);
    });
    return;
  }
  m_names = std::move(*names);
  for (const std::string& name : m_names) m_list->addItem(ShowBytes(name));
  // The find-folder dialog starts where the user last looked for scripts.
  if (platform::Status(record.scriptFolder) == platform::PathKind::Folder)
    m_session.findFolderStart = record.scriptFolder;
  // A folder that was read but has no scripts leaves the total blank, not 0, and goes on to the
  // message. Otherwise the first row becomes current, so there is a script to open at once.
  if (!m_names.empty()) {
    m_total->setText(QString::number(m_list->count()));
    m_list->setCurrentRow(0);
    return;
  }
  const std::string folder = record.scriptFolder;
  QTimer::singleShot(0, this,
                     [this, folder] { m_session.prompter.ShowMessage(NoScriptsMessage(folder)); });
}

bool CScriptSelectDlg::OpenChosenScript() {
  const int row = m_list->currentRow();
  // The current row can be unselected, as after a Ctrl+click on it; then nothing is stored or
  // opened.
  if (row < 0 || !m_list->item(row)->isSelected()) return false;
  std::string file;
  // The store comes before the editor because it also fills in file, which the editor is opened
  // on.
  if (!StoreChosenScript(m_session, m_folder, m_names[static_cast<std::size_t>(row)], &file))
    return false;
  CSpView editor(m_session, this, file);
  return editor.exec() == QDialog::Accepted;
}

void CScriptSelectDlg::accept() {
  // The dialog closes whatever the editor did.
  OpenChosenScript();
  QDialog::accept();
}

}  // namespace talven
