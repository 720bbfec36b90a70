#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace talven::test {

// Acts on the next modal dialog of the given type as soon as it shows, from a timer,
// so that the code under test can sit in its exec(). Fails the test when none shows.
template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act, int timeoutMs = 5000) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act, timeoutMs] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
    *waited += 10;
    if (*waited >= timeoutMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " showed";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  timer->start(10);
}

}  // namespace talven::test
