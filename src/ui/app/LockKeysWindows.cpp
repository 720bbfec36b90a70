// SPDX-License-Identifier: MIT
#include <windows.h>

#include "ui/app/LockKeys.h"

namespace talven {

LockKeyStates QueryLockKeys() {
  const auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
  return {toggled(VK_CAPITAL), toggled(VK_NUMLOCK), toggled(VK_SCROLL)};
}

// The key and focus events of the application tell every change here.
std::unique_ptr<QObject> WatchPlatformLockKeys(QObject*, std::function<void()>) { return nullptr; }

}  // namespace talven
