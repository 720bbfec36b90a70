// SPDX-License-Identifier: MIT
#include "ui/base/DialogStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace talven {
namespace {

constexpr double kReadableContrast = 4.5;

double Luminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

double Contrast(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor Readable(const QColor& wanted, const QColor& background) {
  if (Contrast(wanted, background) >= kReadableContrast) return wanted;
  // Toward black on a light background, toward white on a dark one: whichever end has the
  // more contrast with it.
  const bool darker = Contrast(Qt::black, background) >= Contrast(Qt::white, background);
  const QColor hsl = wanted.toHsl();
  const float hue = hsl.hslHueF();
  const float saturation = hsl.hslSaturationF();
  float lightness = hsl.lightnessF();
  for (int step = 0; step < 100; ++step) {
    lightness = std::clamp(lightness + (darker ? -0.01F : 0.01F), 0.0F, 1.0F);
    const QColor tried = QColor::fromHslF(hue, saturation, lightness).toRgb();
    if (Contrast(tried, background) >= kReadableContrast) return tried;
  }
  return darker ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ReadableOn(const QWidget* widget, const QColor& wanted) {
  return Readable(wanted, QApplication::palette(widget).color(QPalette::Window));
}

QFont FixedPitchFont() {
  QFont courier("Courier");
  courier.setStyleHint(QFont::TypeWriter);
  if (QFontInfo(courier).fixedPitch()) return courier;
  const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (QFontInfo(system).fixedPitch()) return system;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(family)) return QFont(family);
  return system;
}

void SetCaptionColour(QWidget* groupBox, const QColor& colour) {
  groupBox->setStyleSheet(
      QString("QGroupBox::title { color: %1; }").arg(ReadableOn(groupBox, colour).name()));
}

QLabel* CaptionLabel(const QString& text) {
  auto* label = new QLabel(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ReadableOn(label, kCaptionColour));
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
