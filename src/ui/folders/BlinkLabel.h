// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QLabel>

class QTimer;

namespace talven {

// A label that alternates every 500 ms between its on colour and no visible text,
// starting visible, and keeps its rhythm while hidden.
class CBlinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CBlinkLabel(const QString& text, QWidget* parent = nullptr);

  void SetOnColour(const QColor& colour);
  bool IsOn() const { return m_on; }
  QTimer* Timer() const { return m_timer; }

  // One tick of the timer.
  void Blink();

 private:
  void Paint();

  QColor m_onColour;
  bool m_on = true;
  QTimer* m_timer;
};

}  // namespace talven
