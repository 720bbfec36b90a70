// SPDX-License-Identifier: MIT
#pragma once

#include "ui/base/TalvenDialog.h"

namespace talven {

// Shows the program's icon, name, version and licence, with an OK button.
class CAboutDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace talven
