// SPDX-License-Identifier: MIT
// The order of the sorted lists: a byte's rank (case aside), the comparison, and the sort.
//
// A list's names are sorted by an LSD radix sort on a 64-bit key (the eight ranks after
// the prefix that all names share), with std::sort breaking the key's ties. A long list
// is sorted in cache-sized runs, each in place, which a k-way merge (a binary heap of the
// runs' heads) then writes into a new list; as the merge passes a run, the pages behind it
// are released with madvise(MADV_DONTNEED), so that the list is not held twice (Windows
// keeps them).
//
// Held to std::sort on the names in capitals, then their bytes, by SortNames.* in
// tests/core/scripts/FillDrawingListTest.cpp: every size of run, case twins, long names.
#include "core/scripts/Names.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

#include "platform/Platform.h"

namespace talven {
namespace {

// The rank of each byte in the order of a sorted list: control characters, then
// punctuation (the underscore among it), digits, letters without case, and the bytes
// from 0x80 last, each group in byte order.
constexpr std::array<unsigned char, 256> SortRanks() {
  std::array<unsigned char, 256> ranks{};
  unsigned char next = 0;
  const auto isDigit = [](int c) { return c >= '0' && c <= '9'; };
  const auto isLetter = [](int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (int c = 0; c < 0x20; ++c) ranks[c] = next++;
  for (int c = 0x20; c < 0x80; ++c)
    if (!isDigit(c) && !isLetter(c)) ranks[c] = next++;
  for (int c = '0'; c <= '9'; ++c) ranks[c] = next++;
  for (int c = 'A'; c <= 'Z'; ++c) ranks[c] = ranks[c - 'A' + 'a'] = next++;
  for (int c = 0x80; c < 0x100; ++c) ranks[c] = next++;
  return ranks;
}
constexpr std::array<unsigned char, 256> kSortRanks = SortRanks();

int Rank(char c) { return kSortRanks[static_cast<unsigned char>(c)]; }

}  // namespace

int CompareCaseAside(std::string_view a, std::string_view b) {
  const std::size_t both = std::min(a.size(), b.size());
  std::size_t at = 0;
  // Names side by side in a list are mostly the same bytes for long: those are passed
  // over eight at a time.
  while (at < both) {
    if constexpr (std::endian::native == std::endian::little) {
      for (std::uint64_t x, y; at + 8 <= both; at += 8) {
        std::memcpy(&x, a.data() + at, 8);
        std::memcpy(&y, b.data() + at, 8);
        if (x != y) {
          at += static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
          break;
        }
      }
    }
    if (at < both && Rank(a[at]) != Rank(b[at])) return Rank(a[at]) - Rank(b[at]);
    ++at;
  }
  // A name that ends sorts before one that goes on.
  return (a.size() > both) - (b.size() > both);
}

namespace {

// Puts the places in the order of their heads, a byte a pass from the lowest, each pass
// in the order of the one before (a byte that all heads share takes none); what the heads
// leave equal, `less` decides. The places alone move, four bytes each: the tables of a
// listing's run stay few pages and in the caches.
template <typename Less>
void SortByHeads(std::vector<std::uint32_t>& places, const std::vector<std::uint64_t>& heads,
                 const Less& less) {
  const std::size_t count = places.size();
  if (count < 2) return;
  std::array<std::array<std::size_t, 256>, 8> counts{};
  for (const std::uint64_t head : heads)
    for (unsigned byte = 0; byte < 8; ++byte) ++counts[byte][(head >> (8 * byte)) & 0xFF];
  std::vector<std::uint32_t> other(count);
  for (unsigned byte = 0; byte < 8; ++byte) {
    const unsigned shift = 8 * byte;
    std::array<std::size_t, 256>& starts = counts[byte];
    if (starts[(heads[0] >> shift) & 0xFF] == count) continue;
    std::size_t at = 0;
    for (std::size_t& start : starts) at += std::exchange(start, at);
    for (const std::uint32_t place : places)
      other[starts[(heads[place] >> shift) & 0xFF]++] = place;
    places.swap(other);
  }
  for (std::size_t first = 0; first < count;) {
    const std::uint64_t head = heads[places[first]];
    std::size_t last = first + 1;
    while (last < count && heads[places[last]] == head) ++last;
    if (last - first > 1) std::sort(places.begin() + first, places.begin() + last, less);
    first = last;
  }
}

// How many bytes every name begins with alike, case aside.
template <typename Names>
std::size_t SharedBeginning(const Names& names) {
  if (names.size() == 0) return 0;
  const std::string_view first(names[0]);
  std::size_t shared = first.size();
  for (std::size_t i = 1; i < names.size() && shared > 0; ++i) {
    const std::string_view name(names[i]);
    shared = std::min(shared, name.size());
    // Mostly the same bytes: a mismatch of raw bytes is where ranks are first looked at.
    std::size_t at = 0;
    for (;;) {
      at = static_cast<std::size_t>(
          std::mismatch(first.begin() + at, first.begin() + shared, name.begin() + at).first -
          first.begin());
      if (at == shared || Rank(name[at]) != Rank(first[at])) break;
      ++at;  // a letter in the other case
    }
    shared = at;
  }
  return shared;
}

// The eight folded bytes after the shared ones as one number, the first highest.
std::uint64_t HeadOf(std::string_view name, std::size_t shared) {
  std::uint64_t head = 0;
  for (std::size_t at = shared; at < shared + 8; ++at) {
    // A name that ends sorts before one that goes on: a missing byte is below them all,
    // and every rank is one more than itself. The highest rank is 228, so it fits.
    const unsigned byte = at < name.size() ? Rank(name[at]) + 1u : 0u;
    head = (head << 8) | byte;
  }
  return head;
}

// Whether a name comes before another in the list: case aside, then by their bytes.
bool ListedBefore(std::string_view x, std::string_view y) {
  const int order = CompareCaseAside(x, y);
  return order != 0 ? order < 0 : x < y;
}

// The order that sorts the names, by their places. The names of one folder tend to share
// a beginning ("DRAWING_"), so the eight folded bytes after what all share decide most
// comparisons as one number; the rest of the folded names, and then the bytes of names
// that differ only in case, decide the others. No folded copy is kept: the tables cost
// sixteen bytes a name while they are sorted (a head and two places), and what they leave
// is four.
template <typename Names>
std::vector<std::uint32_t> SortedOrder(const Names& names, std::size_t shared) {
  const std::size_t count = names.size();
  std::vector<std::uint64_t> heads(count);
  for (std::size_t i = 0; i < count; ++i) heads[i] = HeadOf(names[i], shared);
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), std::uint32_t{0});
  SortByHeads(order, heads,
              [&](std::uint32_t a, std::uint32_t b) { return ListedBefore(names[a], names[b]); });
  return order;
}

}  // namespace

void SortNames(std::vector<std::string>& names) {
  if (names.size() > UINT32_MAX) throw std::bad_alloc();  // past a four-byte place
  std::vector<std::uint32_t> order = SortedOrder(names, SharedBeginning(names));
  // The names put in that order where they are, each cycle of the order followed once.
  const std::size_t count = names.size();
  for (std::size_t start = 0; start < count; ++start) {
    if (order[start] == start) continue;
    std::string held = std::move(names[start]);
    std::size_t at = start;
    while (order[at] != start) {
      names[at] = std::move(names[order[at]]);
      const std::size_t next = order[at];
      order[at] = static_cast<std::uint32_t>(at);
      at = next;
    }
    names[at] = std::move(held);
    order[at] = static_cast<std::uint32_t>(at);
  }
}

void SortNames(NameList& names) {
  // Runs of names that a processor's caches hold. A list of one run is copied into a new
  // list in order. A longer one has each run sorted in place; a k-way merge then writes
  // the runs into a new list, releasing each run's pages behind it as it goes (where the
  // system takes pages back), so that the list is not held twice.
  constexpr std::size_t kRunNames = std::size_t{1} << 17, kRunBytes = std::size_t{1} << 21;
  const std::size_t count = names.size();
  if (count < 2) return;
  std::uint32_t* const starts = names.m_starts.data();
  char* const bytes = names.m_bytes.data();
  struct Run {
    std::size_t first, last;
  };
  std::vector<Run> runs;
  for (std::size_t first = 0; first < count;) {
    std::size_t last = first + 1;
    while (last < count && last - first < kRunNames &&
           starts[last + 1] - starts[first] <= kRunBytes)
      ++last;
    runs.push_back({first, last});
    first = last;
  }
  // Every run is sorted, and the runs merged, by the heads after what all names share.
  const std::size_t shared = SharedBeginning(names);
  if (runs.size() < 2) {
    // The copy is made once the order is found, so that it does not stand beside the
    // sort's tables.
    const std::vector<std::uint32_t> order = SortedOrder(names, shared);
    NameList sorted;
    sorted.Reserve(count, names.Bytes());
    for (const std::uint32_t at : order) sorted.push_back(names[at]);
    names = std::move(sorted);
    return;
  }
  // A run's names and starts as they were, while the run is written over.
  std::string held;
  std::vector<std::uint32_t> was;
  struct Part {
    const std::string& held;
    const std::vector<std::uint32_t>& was;
    std::size_t size() const { return was.size() - 1; }
    std::string_view operator[](std::size_t i) const {
      return std::string_view(held).substr(was[i] - was[0], was[i + 1] - was[i]);
    }
  };
  const Part part{held, was};
  for (const Run& run : runs) {
    const std::size_t size = run.last - run.first;
    const std::uint32_t base = starts[run.first];
    held.assign(bytes + base, starts[run.last] - base);
    was.assign(starts + run.first, starts + run.last + 1);
    const std::vector<std::uint32_t> order = SortedOrder(part, shared);
    std::uint32_t at = base;
    for (std::size_t i = 0; i < size; ++i) {
      const std::string_view name = part[order[i]];
      std::copy(name.begin(), name.end(), bytes + at);
      at += static_cast<std::uint32_t>(name.size());
      starts[run.first + i + 1] = at;
    }
  }

  struct Cursor {
    std::uint64_t head;
    std::size_t at, last;
    // Up to where the run's bytes and starts are released, as offsets in bytes.
    std::size_t releasedBytes, releasedStarts;
  };
  const auto before = [&](const Cursor& a, const Cursor& b) {
    return a.head != b.head ? a.head < b.head : ListedBefore(names[a.at], names[b.at]);
  };
  // A binary min-heap of the runs' next names.
  std::vector<Cursor> heap;
  for (const Run& run : runs)
    // A run's first start is the end of the run before it: it is not released.
    heap.push_back({HeadOf(names[run.first], shared), run.first, run.last, starts[run.first],
                    (run.first + 1) * sizeof(std::uint32_t)});
  const auto sink = [&](std::size_t i) {
    const Cursor moved = heap[i];
    for (std::size_t child = 2 * i + 1; child < heap.size(); child = 2 * i + 1) {
      if (child + 1 < heap.size() && before(heap[child + 1], heap[child])) ++child;
      if (!before(heap[child], moved)) break;
      heap[i] = heap[child];
      i = child;
    }
    heap[i] = moved;
  };
  for (std::size_t i = heap.size(); i-- > 0;) sink(i);
  // The merged part of a run is released in whole pages, a few at a time.
  const std::uintptr_t page = platform::PageSize();
  const auto release = [page](char* block, std::size_t& released, std::size_t upTo) {
    constexpr std::size_t kFewPages = std::size_t{1} << 16;
    const auto base = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t end = (base + upTo) / page * page;
    if (end < base + released + kFewPages) return;
    platform::ReleasePages(block + released, end - base - released);
    released = end - base;
  };
  NameList sorted;
  sorted.Reserve(count, names.Bytes());
  while (!heap.empty()) {
    Cursor& top = heap.front();
    sorted.push_back(names[top.at]);
    if (++top.at == top.last) {
      top = heap.back();
      heap.pop_back();
    } else {
      top.head = HeadOf(names[top.at], shared);
      release(bytes, top.releasedBytes, starts[top.at]);
      release(reinterpret_cast<char*>(starts), top.releasedStarts, top.at * sizeof(std::uint32_t));
    }
    if (!heap.empty()) sink(0);
  }
  names = std::move(sorted);
}

}  // namespace talven
