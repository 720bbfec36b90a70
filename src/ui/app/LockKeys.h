#pragma once

#include <optional>

namespace talven {

// The lock keys' states where the platform tells them; nothing where it cannot.
struct LockKeyStates {
  std::optional<bool> caps;
  std::optional<bool> num;
  std::optional<bool> scroll;
};

LockKeyStates QueryLockKeys();

}  // namespace talven
