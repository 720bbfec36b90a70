#include "ui/app/LockKeys.h"

namespace talven {

// This platform does not tell the lock keys' states: the panes stay blank.
LockKeyStates QueryLockKeys() { return {}; }

}  // namespace talven
