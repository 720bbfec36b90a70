// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace talven {

// A 64-bit fingerprint that stands for a text where keeping the texts would make memory
// grow with a script's bytes.
inline std::uint64_t TextHash(std::string_view text) { return std::hash<std::string_view>()(text); }

// Numbers kept by 64-bit keys, in one block: a script's million lines cost no million
// allocations.
class FingerprintMap {
 public:
  // Room for that many keys without growing.
  void Reserve(std::size_t keys) {
    std::size_t slots = 1024;
    while (slots < keys * 2) slots *= 2;
    if (slots > m_slots.size()) Rehash(slots);
  }

  // Asks the processor to fetch the key's first slot now, for a TryEmplace a little later:
  // the keys of a million lines fall anywhere in a block far larger than its caches.
  void Prefetch(std::uint64_t key) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[(key == 0 ? 1 : key) & (m_slots.size() - 1)]);
  }

  // The value kept for the key, with whether it was put there now.
  std::pair<std::uint64_t*, bool> TryEmplace(std::uint64_t key, std::uint64_t value) {
    if ((m_count + 1) * 2 > m_slots.size()) Rehash(std::max<std::size_t>(1024, m_slots.size() * 2));
    key = key == 0 ? 1 : key;  // 0 marks a free slot
    for (std::size_t at = key & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
      Slot& slot = m_slots[at];
      if (slot.key == key) return {&slot.value, false};
      if (slot.key == 0) {
        slot = {key, value};
        ++m_count;
        return {&slot.value, true};
      }
    }
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint64_t value = 0;
  };
  void Rehash(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    m_count = 0;
    for (const Slot& slot : old)
      if (slot.key != 0) TryEmplace(slot.key, slot.value);
  }
  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};

}  // namespace talven
