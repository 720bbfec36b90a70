// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace talven::test {

// The drivers still waiting for their dialog. A test ends them, so that one left over
// from a failed test cannot act on a dialog of the next.
inline std::vector<QPointer<QTimer>>& PendingDrivers() {
  static std::vector<QPointer<QTimer>> drivers;
  return drivers;
}

// Ends the drivers still waiting, failing the test that left them.
inline void EndPendingDrivers() {
  for (const QPointer<QTimer>& driver : PendingDrivers()) {
    if (!driver || !driver->isActive()) continue;  // done, and deleted soon
    ADD_FAILURE() << "a dialog driver was still waiting when the test ended: "
                  << driver->objectName().toStdString();
    delete driver.data();
  }
  PendingDrivers().clear();
}

// Acts on the next modal dialog of the given type as soon as it shows, from a timer,
// so that the code under test can sit in its exec(). Fails the test when none shows.
// With a name, only a dialog of that object name will do: the dialogs of the script
// functions are one class each, told apart by name.
template <typename Dialog>
void WhenModal(const char* objectName, std::function<void(Dialog*)> act, int timeoutMs = 5000) {
  auto* timer = new QTimer;
  auto waited = std::make_shared<int>(0);
  const QString name = objectName ? QString(objectName) : QString();
  timer->setObjectName(QString(Dialog::staticMetaObject.className()) + " " + name);
  PendingDrivers().emplace_back(timer);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act, timeoutMs, name] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible() && (name.isEmpty() || dialog->objectName() == name)) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
    *waited += 10;
    if (*waited >= timeoutMs) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " "
                    << name.toStdString() << " showed";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  timer->start(10);
}

template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act, int timeoutMs = 5000) {
  WhenModal<Dialog>(nullptr, std::move(act), timeoutMs);
}

}  // namespace talven::test
