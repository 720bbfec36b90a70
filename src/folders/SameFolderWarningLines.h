#pragma once

#include <QWidget>

#include "folders/DialogColours.h"
#include "folders/SameFolderWarning.h"

class QLabel;

namespace talven {

class CBlinkLabel;

// The three-line warning of an option dialog: a blinking red "WARNING:" and two lines
// of the dialog's own text, shown only when the two folders are the same.
class CSameFolderWarningLines : public QWidget {
  Q_OBJECT

 public:
  explicit CSameFolderWarningLines(QWidget* parent = nullptr);

  // With the result of CPathCompare::Compare on the two short paths.
  void Update(int compareResult, SameFolderTexts texts);

  CBlinkLabel* Label() const { return m_label; }

 private:
  CBlinkLabel* m_label;
  QLabel* m_line2;
  QLabel* m_line3;
};

// Draws a group box's caption in a colour, leaving what it holds alone.
void SetCaptionColour(QWidget* groupBox, Rgb colour);

}  // namespace talven
