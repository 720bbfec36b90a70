// SPDX-License-Identifier: MIT
#include "ui/folders/FindFolderDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Platform.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/QtPrompter.h"
#include "ui/folders/FolderBrowser.h"
#include "ui/base/Translate.h"

namespace talven {

// Shows a read-only folder path that the folder browser can replace. The edit is the only store:
// OnBrowse starts the browser from its text and writes the chosen path back, and SelectedFolder
// reads the same text. RunFindFolder runs the dialog modally and drops both the outcome and the
// path.
CFindFolderDlg::CFindFolderDlg(const Session& session, QWidget* parent)
    : CTalvenDialog(parent), m_session(session) {
  setWindowTitle(Ui::tr("Talven - find folder"));
  auto* hint = new QLabel(
      Ui::tr("Click Browse to find an existing folder or create a new one. Select or scroll the edit "
      "below to see the full path name."));
  hint->setWordWrap(true);

  m_selected = new QLineEdit;
  // Without a start folder in the session the platform's current folder is shown, and when that
  // has no value either the field starts empty.
  SetBytes(m_selected, session.findFolderStart.empty() ? platform::CurrentFolder().value_or("")
                                                       : session.findFolderStart);
  m_selected->setObjectName("selectedFolder");
  SetWidthInCharacters(m_selected, 56);
  m_selected->setReadOnly(true);
  // Browse stands beside the field it fills, away from the buttons that close the dialog.
  auto* browse = new QPushButton(Ui::tr("&Browse..."));
  browse->setObjectName("browse");
  // Push buttons in a dialog are auto-default in Qt, so Enter would press Browse, which takes the
  // focus below.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &CFindFolderDlg::OnBrowse);
  auto* selectedBox = new QGroupBox(Ui::tr("Selected folder"));
  auto* row = new QHBoxLayout(selectedBox);
  row->addWidget(m_selected, 1);
  row->addWidget(browse);

  QDialogButtonBox* buttons = MakeButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(selectedBox);
  layout->addWidget(buttons);
  browse->setFocus();
}

QString CFindFolderDlg::SelectedFolder() const { return m_selected->text(); }

void CFindFolderDlg::OnBrowse() {
  // The browser opens at the folder now shown, so repeated browsing goes on from the last choice.
  // Cancelling leaves the field as it was.
  CFolderBrowser browser(m_session, this, Ui::tr("Click New Folder to create a new folder"),
                         Bytes(m_selected), {/*statusLine=*/true, /*newFolderButton=*/true});
  // The long path as the browser gives it.
  if (browser.Run()) SetBytes(m_selected, browser.Result());
}

void RunFindFolder(const Session& session) {
  CFindFolderDlg(session, DialogOwner()).exec();
}

}  // namespace talven
