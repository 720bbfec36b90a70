// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace talven {

// Plain values in one block grown with realloc: a large block's pages are then moved by
// the system rather than copied, so that a list grown to a million names was never held
// twice on its way.
template <typename T>
class GrowingArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GrowingArray() = default;
  GrowingArray(const GrowingArray& other) { Append(other.data(), other.size()); }
  GrowingArray(GrowingArray&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)),
        m_size(std::exchange(other.m_size, 0)),
        m_capacity(std::exchange(other.m_capacity, 0)) {}
  GrowingArray& operator=(GrowingArray other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    return *this;
  }
  ~GrowingArray() { std::free(m_data); }

  T* data() { return m_data; }
  const T* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }

  void Reserve(std::size_t count) {
    if (count > m_capacity) Reallocate(count);
  }
  void Append(const T* values, std::size_t count) {
    if (count == 0) return;
    if (count > m_capacity - m_size) Reallocate(std::max(m_size + count, 2 * m_capacity));
    std::memcpy(m_data + m_size, values, count * sizeof(T));
    m_size += count;
  }
  void push_back(T value) { Append(&value, 1); }
  // Whether a value lies in the array, which may move as it grows.
  bool Holds(const T* value) const {
    const std::less<const T*> before;
    return !before(value, m_data) && before(value, m_data + m_size);
  }
  // Keeps the first `count` values.
  void Truncate(std::size_t count) { m_size = std::min(count, m_size); }

 private:
  void Reallocate(std::size_t capacity) {
    if (capacity > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* grown = std::realloc(m_data, capacity * sizeof(T));
    if (!grown) throw std::bad_alloc();
    m_data = static_cast<T*>(grown);
    m_capacity = capacity;
  }

  T* m_data = nullptr;
  std::size_t m_size = 0, m_capacity = 0;
};

// Names of drawings in one block of bytes with where each starts: a folder of a million
// drawings costs its names' bytes and four bytes a name, not a string (and for most
// names a heap block) each, and a pass over them in list order reads memory in order.
class NameList {
 public:
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const NameList* list, std::size_t at) : m_list(list), m_at(at) {}
    std::string_view operator*() const { return (*m_list)[m_at]; }
    std::string_view operator[](difference_type n) const {
      return (*m_list)[m_at + static_cast<std::size_t>(n)];
    }
    Iterator& operator++() { return ++m_at, *this; }
    Iterator operator++(int) { return {m_list, m_at++}; }
    Iterator& operator--() { return --m_at, *this; }
    Iterator operator--(int) { return {m_list, m_at--}; }
    Iterator& operator+=(difference_type n) { return m_at += static_cast<std::size_t>(n), *this; }
    Iterator& operator-=(difference_type n) { return m_at -= static_cast<std::size_t>(n), *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.m_at) - static_cast<difference_type>(b.m_at);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_at == b.m_at; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_at <=> b.m_at; }

   private:
    const NameList* m_list = nullptr;
    std::size_t m_at = 0;
  };

  NameList() = default;
  NameList(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) push_back(name);
  }
  explicit NameList(std::span<const std::string> names) {
    for (const std::string& name : names) push_back(name);
  }

  // The starts begin with that of the first name once there is one.
  std::size_t size() const { return m_starts.size() == 0 ? 0 : m_starts.size() - 1; }
  bool IsEmpty() const { return size() == 0; }
  // The bytes of all names together.
  std::size_t Bytes() const { return m_bytes.size(); }
  std::string_view operator[](std::size_t i) const {
    return {m_bytes.data() + m_starts[i], m_starts[i + 1] - m_starts[i]};
  }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  void Reserve(std::size_t names, std::size_t bytes) {
    m_starts.Reserve(names + 1);
    m_bytes.Reserve(bytes);
  }
  // A name made of two parts, as a folder's path and a name in it.
  void push_back(std::string_view name, std::string_view more = {}) {
    // Past what a four-byte start can say, as past the memory there is.
    if (m_bytes.size() + name.size() + more.size() > kMostBytes) throw std::bad_alloc();
    if (m_bytes.Holds(name.data()) || m_bytes.Holds(more.data())) {
      // A name of the list itself, taken out before the block may move.
      const std::string held = std::string(name).append(more);
      return push_back(held);
    }
    if (m_starts.size() == 0) m_starts.push_back(0);
    m_bytes.Append(name.data(), name.size());
    m_bytes.Append(more.data(), more.size());
    m_starts.push_back(static_cast<std::uint32_t>(m_bytes.size()));
  }
  // Keeps the names that `drop` does not take, in their order.
  template <typename Drop>
  void EraseIf(Drop&& drop) {
    std::size_t kept = 0, to = 0;
    for (std::size_t i = 0; i < size(); ++i) {
      const std::size_t from = m_starts[i], length = m_starts[i + 1] - from;
      if (drop(std::string_view(m_bytes.data() + from, length))) continue;
      // Moved towards the front: `to` never passes `from`.
      if (length > 0) std::memmove(m_bytes.data() + to, m_bytes.data() + from, length);
      to += length;
      m_starts[++kept] = static_cast<std::uint32_t>(to);
    }
    m_bytes.Truncate(to);
    m_starts.Truncate(kept == 0 ? 0 : kept + 1);
  }

  friend bool operator==(const NameList& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

  // Puts the names in order where they are, part by part (FillDrawingList.h).
  friend void SortNames(NameList& names);

 private:
  static constexpr std::size_t kMostBytes = UINT32_MAX;
  GrowingArray<char> m_bytes;
  GrowingArray<std::uint32_t> m_starts;
};

}  // namespace talven
