#include <windows.h>

#include "ui/app/LockKeys.h"

namespace talven {

LockKeyStates QueryLockKeys() {
  const auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
  return {toggled(VK_CAPITAL), toggled(VK_NUMLOCK), toggled(VK_SCROLL)};
}

}  // namespace talven
