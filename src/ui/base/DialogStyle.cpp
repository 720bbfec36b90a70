// SPDX-License-Identifier: MIT
#include "ui/base/DialogStyle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace talven {

void SetCaptionColour(QWidget* groupBox, const QColor& colour) {
  groupBox->setStyleSheet(QString("QGroupBox::title { color: %1; }").arg(colour.name()));
}

QLabel* CaptionLabel(const QString& text) {
  auto* label = new QLabel(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionColour);
  label->setPalette(palette);
  return label;
}

int CTalvenStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void SetWidthInCharacters(QWidget* field, int characters) {
  // Room for the frame and the text margins as well.
  field->setMinimumWidth(field->fontMetrics().averageCharWidth() * characters + 12);
}

void SetReadOnly(QLineEdit* edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  // A field that cannot be typed in is no Tab stop; a click still selects its text.
  edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  QPalette palette = edit->palette();
  const QPalette standard = QApplication::palette(edit);
  palette.setColor(QPalette::Base,
                   readOnly ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
  edit->setPalette(palette);
}

}  // namespace talven
