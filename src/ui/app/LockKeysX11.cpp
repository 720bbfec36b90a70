#include <QGuiApplication>

#include "ui/app/LockKeys.h"

// After Qt: the X11 headers define macros that clash with Qt's names.
#include <X11/XKBlib.h>

namespace talven {
namespace {

std::optional<bool> Indicator(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == 0) return std::nullopt;
  int on = 0;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return std::nullopt;
  return on != 0;
}

}  // namespace

LockKeyStates QueryLockKeys() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return {};
  return {Indicator(display, "Caps Lock"), Indicator(display, "Num Lock"),
          Indicator(display, "Scroll Lock")};
}

}  // namespace talven
