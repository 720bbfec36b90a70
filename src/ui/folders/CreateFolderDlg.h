// SPDX-License-Identifier: MIT
#pragma once

#include "ui/base/TalvenDialog.h"

class QLineEdit;

namespace talven {

// Asks for the name of a new folder under the current one.
class CCreateFolderDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  explicit CCreateFolderDlg(const QString& currentFolder, QWidget* parent = nullptr);
  QString FolderName() const;

 private:
  QLineEdit* m_name = nullptr;
};

}  // namespace talven
