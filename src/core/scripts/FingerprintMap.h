// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace talven {

// A 64-bit fingerprint that stands for a text where keeping the texts would make memory
// grow with a script's bytes.
inline std::uint64_t TextHash(std::string_view text) { return std::hash<std::string_view>()(text); }

// Puts fingerprints in order. A large number by their bytes, lowest first, one pass a
// byte: each pass reads and writes in order, where a table of a million would be looked
// up anywhere.
inline void SortFingerprints(std::vector<std::uint64_t>& keys) {
  if (keys.size() < 4096) return std::sort(keys.begin(), keys.end());
  std::vector<std::uint64_t> other(keys.size());
  for (unsigned shift = 0; shift < 64; shift += 8) {
    std::array<std::size_t, 257> starts{};
    for (const std::uint64_t key : keys) ++starts[((key >> shift) & 0xFF) + 1];
    for (std::size_t digit = 1; digit < starts.size(); ++digit) starts[digit] += starts[digit - 1];
    for (const std::uint64_t key : keys) other[starts[(key >> shift) & 0xFF]++] = key;
    keys.swap(other);
  }
}

// 64-bit keys, each kept once, by their places in the order they came: a script's
// million lines cost no million allocations, and sixteen bytes a key (a key and two
// four-byte slots).
class FingerprintMap {
 public:
  // Room for that many keys without growing.
  void Reserve(std::size_t keys) {
    if (keys > m_keys.capacity()) {
      m_keys.reserve(keys);
      platform::PreferLargePages(m_keys.data(), m_keys.capacity() * sizeof(std::uint64_t));
    }
    std::size_t slots = 1024;
    while (slots < keys * 2) slots *= 2;
    if (slots > m_slots.size()) Rehash(slots);
  }

  // Asks the processor to fetch the key's first slot now, for a TryEmplace a little later:
  // the keys of a million lines fall anywhere in a block far larger than its caches.
  void Prefetch(std::uint64_t key) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[key & (m_slots.size() - 1)]);
  }

  // The place of the key, with whether it came now.
  std::pair<std::size_t, bool> TryEmplace(std::uint64_t key) {
    if ((m_keys.size() + 1) * 2 > m_slots.size())
      Rehash(std::max<std::size_t>(1024, m_slots.size() * 2));
    const std::size_t at = SlotOf(key);
    if (m_slots[at] != 0) return {m_slots[at] - 1, false};
    if (m_keys.size() >= UINT32_MAX) throw std::bad_alloc();  // past a four-byte place
    m_keys.push_back(key);
    m_slots[at] = static_cast<std::uint32_t>(m_keys.size());
    return {m_keys.size() - 1, true};
  }

  bool Contains(std::uint64_t key) const { return Find(key).has_value(); }
  // The place of the key; none when it never came.
  std::optional<std::size_t> Find(std::uint64_t key) const {
    if (m_slots.empty()) return std::nullopt;
    const std::uint32_t slot = m_slots[SlotOf(key)];
    if (slot == 0) return std::nullopt;
    return slot - 1;
  }

  // The key at a place.
  std::uint64_t Key(std::size_t place) const { return m_keys[place]; }
  std::size_t size() const { return m_keys.size(); }

 private:
  // The slot that holds the key, or the free one where it would go.
  std::size_t SlotOf(std::uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = key & mask;
    while (m_slots[at] != 0 && m_keys[m_slots[at] - 1] != key) at = (at + 1) & mask;
    return at;
  }
  void Rehash(std::size_t slots) {
    // Advised before the slots are first written, which is when the pages are given.
    std::vector<std::uint32_t>().swap(m_slots);
    m_slots.reserve(slots);
    platform::PreferLargePages(m_slots.data(), slots * sizeof(std::uint32_t));
    m_slots.assign(slots, 0);  // each slot: the key's place plus one; 0 is free
    for (std::size_t place = 0; place < m_keys.size(); ++place)
      m_slots[SlotOf(m_keys[place])] = static_cast<std::uint32_t>(place + 1);
  }
  std::vector<std::uint32_t> m_slots;
  std::vector<std::uint64_t> m_keys;
};

}  // namespace talven
