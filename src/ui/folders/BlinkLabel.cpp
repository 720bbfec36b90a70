// SPDX-License-Identifier: MIT
#include "ui/folders/BlinkLabel.h"

#include <QTimer>

#include "ui/base/DialogStyle.h"

namespace talven {

CBlinkLabel::CBlinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      m_onColour(palette().color(QPalette::WindowText)),
      m_timer(new QTimer(this)) {
  m_timer->setObjectName("blinkTimer");
  connect(m_timer, &QTimer::timeout, this, &CBlinkLabel::Blink);
  m_timer->start(500);
}

void CBlinkLabel::SetOnColour(const QColor& colour) {
  m_onColour = ReadableOn(this, colour);
  Paint();
}

void CBlinkLabel::Blink() {
  m_on = !m_on;
  Paint();
}

void CBlinkLabel::Paint() {
  QPalette colours = palette();
  // Off: the text is drawn in nothing at all, so it vanishes on any background.
  colours.setColor(QPalette::WindowText, m_on ? m_onColour : QColor(Qt::transparent));
  setPalette(colours);
  repaint();
}

}  // namespace talven
