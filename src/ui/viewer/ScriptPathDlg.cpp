// SPDX-License-Identifier: MIT
#include "ui/viewer/ScriptPathDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/Save14.h"
#include "core/folders/PathCompact.h"
#include "core/viewer/ScriptLines.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/folders/BrowseForFolder.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {
// Lets the user confirm or change the folder of scripts and stores the choice. RunScriptPath reads
// the record, opens the dialog on its folder and stores the folder only after OK. In between the
// dialog holds two strings, the folder and its shortened form for display; OnBrowse has both
// changed together and ShowFolder puts them in the fields. The limit here is in bytes, and accept
// checks both strings against it.
constexpr std::size_t kCapacity = 255;
}

// The order of the members matters: m_folder is declared before m_display, so it already holds the
// moved string when the shortened form is made from it.
CScriptPathDlg::CScriptPathDlg(const Session& session, std::string folder, QWidget* parent)
    : CTalvenDialog(parent),
      m_session(session),
      m_folder(std::move(folder)),
      m_display(CPathCompact::Compacted(m_folder, kScriptPathDisplayWidth)) {
  setWindowTitle(Ui::tr("Talven - path to scripts"));
  setObjectName("scriptPathDlg");
  m_shown = new QLineEdit;
  m_shown->setObjectName("scriptFolderDisplay");
  m_shown->setReadOnly(true);
  m_shown->setFocusPolicy(Qt::ClickFocus);
  SetWidthInCharacters(m_shown, kShownPathCharacters);
  m_path = new QLineEdit;
  m_path->setObjectName("scriptFolderPath");
  m_path->setReadOnly(true);
  m_path->hide();
  auto* browse = new QPushButton(Ui::tr("Browse..."));
  browse->setObjectName("browse");
  browse->setToolTip(Ui::tr("Find scripts folder"));
  // Browse has the focus at the start; as an auto-default button it would take Enter, which is
  // left to the dialog instead.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &CScriptPathDlg::OnBrowse);
  auto* label = new QLabel(Ui::tr("Path to scripts"));
  label->setBuddy(m_shown);

  QDialogButtonBox* buttons = MakeButtons();
  auto* grid = new QGridLayout;
  grid->addWidget(label, 0, 0, 1, 2);
  grid->addWidget(m_shown, 1, 0);
  grid->addWidget(browse, 1, 1);
  grid->setColumnStretch(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(m_path);
  layout->addStretch(1);
  layout->addWidget(buttons);
  // The field only shows the folder: choosing another one starts at Browse.
  browse->setFocus();
  ShowFolder();
}

void CScriptPathDlg::ShowFolder() {
  SetBytes(m_path, m_folder);
  SetBytes(m_shown, m_display);
  // The start of the shortened path, as the other folder fields show it; the whole
  // path as the field's tip.
  m_shown->setCursorPosition(0);
  m_shown->setToolTip(ShowBytes(m_folder));
}

void CScriptPathDlg::OnBrowse() {
  // Both members take the short form; nothing changes when no folder is chosen.
  if (!BrowseForFolder(m_session, this,
                       {&ConfigRecord::scriptFolder,
                        &m_folder,
                        &m_display,
                        {},
                        kScriptPathDisplayWidth,
                        /*displayFromShortPath=*/true}))
    return;
  ShowFolder();
}

void CScriptPathDlg::accept() {
  // A size of 255 passes and 256 is refused. The return leaves the dialog open with its folder
  // unchanged, for another choice or Cancel.
  if (m_folder.size() > kCapacity || m_display.size() > kCapacity) {
    m_session.prompter.ShowMessage(
        {WithArgs(Ui::tr("Enter no more than %1 characters."), {std::to_string(kCapacity)}),
         kApplicationTitle,
         MessageIcon::Warning});
    return;
  }
  QDialog::accept();
}

// false covers a record that cannot be read, a dialog not ended with OK, and a store that returns
// anything but 1; the caller cannot tell these apart.
bool RunScriptPath(const Session& session, QWidget* parent) {
  CSave14 record(session);
  if (!record.ReadFile()) return false;
  CScriptPathDlg dialog(session, record.scriptFolder, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return StoreScriptFolder(session, dialog.Folder()) == 1;
}

}  // namespace talven
