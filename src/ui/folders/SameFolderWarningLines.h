// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "core/folders/SameFolderWarning.h"

class QLabel;

namespace talven {

class CBlinkLabel;

// The three-line warning of an option dialog: a blinking "WARNING:" and two lines of
// the dialog's own text, shown only when the two folders are the same. Its place is
// kept while it is hidden, so nothing around it moves.
class CSameFolderWarningLines : public QWidget {
  Q_OBJECT

 public:
  explicit CSameFolderWarningLines(QWidget* parent = nullptr);

  // With the result of CPathCompare::Compare on the two short paths.
  void Update(int compareResult, SameFolderTexts texts);
  void Hide();

  CBlinkLabel* Label() const { return m_label; }

 private:
  CBlinkLabel* m_label;
  QLabel* m_line2;
  QLabel* m_line3;
};

}  // namespace talven
