// SPDX-License-Identifier: MIT
#include "ui/app/LockKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace talven {
namespace {

// The lock keys' own presses and a return to the front are when their states change
// for this program to see.
class KeyWatch : public QObject {
 public:
  explicit KeyWatch(std::function<void()> changed) : m_changed(std::move(changed)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
          m_changed();
        break;
      }
      case QEvent::ApplicationActivate:
        m_changed();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_changed;
};

}  // namespace

// The platform's own events, where it has them (LockKeysX11.cpp); none elsewhere.
std::unique_ptr<QObject> WatchPlatformLockKeys(QObject* parent, std::function<void()> changed);

std::unique_ptr<QObject> WatchLockKeys(std::function<void()> changed) {
  auto watch = std::make_unique<KeyWatch>(changed);
  WatchPlatformLockKeys(watch.get(), std::move(changed)).release();  // owned by the watch
  return watch;
}

}  // namespace talven
