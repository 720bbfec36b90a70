// SPDX-License-Identifier: MIT
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include "ui/app/LockKeys.h"

// After Qt: the X11 headers define macros that clash with Qt's names.
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

namespace talven {
namespace {

Display* X11Display() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

std::optional<bool> Indicator(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == 0) return std::nullopt;
  int on = 0;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return std::nullopt;
  return on != 0;
}

// The keyboard extension tells each change of the indicators as an event.
class IndicatorWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  IndicatorWatch(QObject* parent, int eventBase, std::function<void()> changed)
      : QObject(parent), m_eventBase(eventBase), m_changed(std::move(changed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~IndicatorWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // An extension event carries its own kind in the byte after the response type.
    if ((event->response_type & 0x7F) == m_eventBase &&
        reinterpret_cast<const std::uint8_t*>(event)[1] == XkbIndicatorStateNotify)
      m_changed();
    return false;
  }

 private:
  int m_eventBase;
  std::function<void()> m_changed;
};

}  // namespace

LockKeyStates QueryLockKeys() {
  Display* display = X11Display();
  if (!display) return {};
  return {Indicator(display, "Caps Lock"), Indicator(display, "Num Lock"),
          Indicator(display, "Scroll Lock")};
}

std::unique_ptr<QObject> WatchPlatformLockKeys(QObject* parent, std::function<void()> changed) {
  Display* display = X11Display();
  int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!display || !XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
    return nullptr;
  XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
  XFlush(display);
  return std::make_unique<IndicatorWatch>(parent, eventBase, std::move(changed));
}

}  // namespace talven
