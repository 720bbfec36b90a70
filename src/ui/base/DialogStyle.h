// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

// The fixed colours of the dialogs: group captions, descriptions, the family's labels
// and the blinking warnings.

#include <QColor>
#include <QFont>
#include <QProxyStyle>

class QLabel;
class QLineEdit;
class QWidget;

namespace talven {

inline const QColor kCaptionColour{0, 0, 195};
inline const QColor kDescriptionColour{0, 128, 0};
inline const QColor kWarningColour{255, 0, 0};
inline const QColor kCautionColour{255, 255, 0};
// What AutoCAD would stop at: a line with problems, a file that is no drawing.
inline const QColor kProblemColour{200, 0, 0};

// The colour as it stands where it reads on the background (a contrast of 4.5:1 or more);
// else the same hue made darker on a light background, lighter on a dark one, until it does.
QColor Readable(const QColor& wanted, const QColor& background);
double Contrast(const QColor& one, const QColor& other);
// The colour readable on the background the widget is drawn on.
QColor ReadableOn(const QWidget* widget, const QColor& wanted);

// The line editor's font: Courier where the system has a fixed-pitch face of that name, else
// the system's fixed font, else any fixed-pitch face it has.
QFont FixedPitchFont();

// Draws a group box's caption in a colour, leaving what it holds alone.
void SetCaptionColour(QWidget* groupBox, const QColor& colour);
// A label drawn in the caption colour, as the selection dialogs draw theirs.
QLabel* CaptionLabel(const QString& text);

// The program's style: the platform's, with buttons of dialog button boxes drawn without
// the theme's icons. Looking those icons up (and finding none) is most of the cost of
// opening a dialog under X.
class CTalvenStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

// Makes an edit read-only or not, with the look of the platform style for it (the
// window's colour behind the text), so that it does not invite typing that does nothing;
// while read-only it is no Tab stop.
void SetReadOnly(QLineEdit* edit, bool readOnly);

// Makes a field at least wide enough for so many characters of its font, so that a
// dialog grows with its font rather than clipping what it shows.
void SetWidthInCharacters(QWidget* field, int characters);

// The width of the shortened paths the dialogs show (a compacted path may run two over).
inline constexpr int kShownPathCharacters = 42;

// The wait cursor for as long as it lives, when shown: for work the user waits on.
class WaitCursor {
 public:
  explicit WaitCursor(bool show) : m_shown(show) {
    if (m_shown) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (m_shown) QApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool m_shown;
};

}  // namespace talven
