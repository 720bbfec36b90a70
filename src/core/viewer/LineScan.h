// SPDX-License-Identifier: MIT
#pragma once

// SIMD scan (SSE2) of a buffer's complete lines that splits each line into its
// blank-separated words in the same pass that finds the line's end. Sixteen bytes are
// compared at once with the blank, LF, CR, the double quote, DEL and the other control
// characters; the positions come out of the compare masks one trailing zero at a time.
// The last block is loaded so that it ends with the buffer, and only its bits not seen
// before are taken.
//
// Held to the scalar SplitWords by tests/core/viewer/ScriptCheckTest.cpp: a script fed in
// pieces of every size, words and bad bytes at every offset, lines of every length.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/viewer/ScriptLines.h"
#include "core/viewer/ScriptWords.h"

namespace talven {

// Hands each complete line of `buffer` on: a line without a double quote or a control
// character (but the CR of its CR LF) to `plain(text, end, words)`, its words the first of
// `room`; any other line to `other(text, end)`, to be split by SplitWords. Returns where
// the first line without its LF begins: 0 without SSE2 or for a buffer under sixteen
// bytes, where the caller's scalar path takes it all.
template <typename Plain, typename Other>
std::size_t ScanLines(std::string_view buffer, std::vector<Word>& room, Plain&& plain,
                      Other&& other) {
  std::size_t lineStart = 0;
#if defined(__SSE2__)
  if (buffer.size() < 16) return 0;
  const char* const data = buffer.data();
  std::size_t wordStart = 0, count = 0;
  std::size_t crs = 0, lastCr = 0;  // the line's CRs, and where the last one stands
  bool odd = false;                 // a double quote or another control character
  // Kept at hand: asked of the vector, the size is a division a word.
  std::size_t roomSize = room.size();
  const auto put = [&](std::size_t end) {
    if (count == roomSize) room.resize(roomSize = 2 * count + 16);
    room[count++] = {std::string_view(data + wordStart, end - wordStart)};
  };
  const auto endLine = [&](std::size_t at) {
    // A CR just before the LF ends the line with it.
    const bool crlf = crs > 0 && lastCr + 1 == at;
    const std::size_t end = crlf ? at - 1 : at;
    const std::string_view text(data + lineStart, end - lineStart);
    const LineEnd kind = crlf ? LineEnd::CrLf : LineEnd::Lf;
    if (odd || crs > (crlf ? 1u : 0u)) {
      other(text, kind);
    } else {
      if (end > wordStart) put(end);
      plain(text, kind, std::span<const Word>(room.data(), count));
    }
    lineStart = wordStart = at + 1;
    count = crs = 0;
    odd = false;
  };
  const std::size_t last = buffer.size() - 16;
  unsigned fresh = 0xFFFFu;  // the bits of the block not seen in the block before
  for (std::size_t from = 0;;) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const auto same = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    const unsigned blanks = fresh & static_cast<unsigned>(_mm_movemask_epi8(same(' ')));
    // Below 0x20 when the larger of it and 0x1F is 0x1F; and the quote and DEL.
    const __m128i marked = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F)),
        _mm_or_si128(same('"'), same('\x7F')));
    const unsigned marks = fresh & static_cast<unsigned>(_mm_movemask_epi8(marked));
    if (marks == 0) {
      for (unsigned bits = blanks; bits != 0; bits &= bits - 1) {
        const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(bits));
        if (at > wordStart) put(at);
        wordStart = at + 1;
      }
    } else {
      // The line's end, its CR and any byte that makes it be split again, in their order
      // among the blanks.
      for (unsigned bits = blanks | marks; bits != 0; bits &= bits - 1) {
        const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(bits));
        switch (data[at]) {
          case ' ':
            if (at > wordStart) put(at);
            wordStart = at + 1;
            break;
          case '\r':
            ++crs;
            lastCr = at;
            break;
          case '\n':
            endLine(at);
            break;
          default:
            odd = true;
        }
      }
    }
    if (from == last) break;
    const std::size_t next = std::min(from + 16, last);
    fresh = (0xFFFFu << static_cast<unsigned>(from + 16 - next)) & 0xFFFFu;
    from = next;
  }
#else
  (void)room;
  (void)plain;
  (void)other;
#endif
  return lineStart;
}

}  // namespace talven
