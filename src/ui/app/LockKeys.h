// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talven {

// The lock keys' states where the platform tells them; nothing where it cannot.
struct LockKeyStates {
  std::optional<bool> caps;
  std::optional<bool> num;
  std::optional<bool> scroll;
};

LockKeyStates QueryLockKeys();

// Calls back whenever the lock keys may have changed, from events and never from a
// timer: the keyboard extension's indicator events on X11, and everywhere the lock
// keys' own key events and the application coming back to the front.
std::unique_ptr<QObject> WatchLockKeys(std::function<void()> changed);

}  // namespace talven
