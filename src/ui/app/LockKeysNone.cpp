// SPDX-License-Identifier: MIT
#include "ui/app/LockKeys.h"

namespace talven {

// This platform does not tell the lock keys' states: the panes stay blank.
LockKeyStates QueryLockKeys() { return {}; }

std::unique_ptr<QObject> WatchPlatformLockKeys(QObject*, std::function<void()>) { return nullptr; }

}  // namespace talven
