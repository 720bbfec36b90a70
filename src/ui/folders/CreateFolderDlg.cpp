// SPDX-License-Identifier: MIT
#include "ui/folders/CreateFolderDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"

namespace talven {

CCreateFolderDlg::CCreateFolderDlg(const QString& currentFolder, QWidget* parent)
    : CTalvenDialog(parent) {
  setWindowTitle(Ui::tr("Talven - create new folder"));
  auto* hint = new QLabel(Ui::tr("Enter a name for the new folder that you want to create."));

  auto* current = new QLabel(currentFolder);
  current->setObjectName("currentFolder");
  auto* currentBox = new QGroupBox(Ui::tr("Current Folder"));
  (new QVBoxLayout(currentBox))->addWidget(current);

  m_name = new QLineEdit;
  m_name->setObjectName("folderName");
  m_name->setMaxLength(260);
  SetWidthInCharacters(m_name, 48);
  auto* nameBox = new QGroupBox(Ui::tr("New Folder Name"));
  (new QVBoxLayout(nameBox))->addWidget(m_name);

  QDialogButtonBox* buttons = MakeButtons();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(currentBox);
  layout->addWidget(nameBox);
  layout->addWidget(buttons);
  // The name is what the user came to type: not OK, which Enter presses anyway.
  m_name->setFocus();
}

QString CCreateFolderDlg::FolderName() const { return m_name->text(); }

}  // namespace talven
