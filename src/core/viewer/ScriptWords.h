// SPDX-License-Identifier: MIT
#pragma once

// A script line's words as AutoCAD reads them, and the commands among them that open and
// save files: what the check and the line states both read a line by.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace talven {

struct Word {
  std::string_view text;  // without its quotes
  bool quoted = false;
};

enum class LineWords { Split, HasControl, QuoteWithoutPair };

// The words of a line as AutoCAD reads them: a blank ends a word, except inside double
// quotes. Words without quotes are views of the line; the texts of quoted ones are kept
// in `texts`, which must not grow while they are used. The words are the first of `room`,
// which keeps the most a line has had, and `count` says how many. A control character
// anywhere, or quotes that do not balance, give no words.
LineWords SplitWords(std::string_view line, std::string& texts, std::vector<Word>& room,
                     std::size_t& count);

// Up to eight bytes as one number, the first lowest.
inline std::uint64_t BytesAsNumber(std::string_view text) {
  const std::size_t size = text.size();
  if (std::endian::native == std::endian::little && size >= 4) {
    // Two loads that overlap, with no call to copy the bytes.
    const auto four = [&](std::size_t at) {
      std::uint32_t part;
      std::memcpy(&part, text.data() + at, sizeof part);
      return std::uint64_t{part};
    };
    return four(0) | four(size - 4) << (8 * (size - 4));
  }
  std::uint64_t number = 0;
  for (std::size_t at = 0; at < size; ++at)
    number |= std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at);
  return number;
}

// A command word of up to eight bytes, which every line is compared with (made from a
// literal): its bytes as one number with each letter in lower case, so that a word of the
// line, its letters put in lower case by setting one bit, is compared letter case aside in
// one step.
class CommandWord {
 public:
  template <std::size_t N>
  consteval CommandWord(const char (&text)[N]) : m_size(N - 1) {
    static_assert(N - 1 <= sizeof(std::uint64_t));
    for (std::size_t at = 0; at < m_size; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
      const std::uint64_t caseBit = letter ? 0x20u : 0u;
      m_lower |= (byte | caseBit) << (8 * at);
      m_caseBits |= caseBit << (8 * at);
    }
  }
  bool Matches(std::string_view text) const {
    return text.size() == m_size && (BytesAsNumber(text) | m_caseBits) == m_lower;
  }

 private:
  std::size_t m_size;
  std::uint64_t m_lower = 0, m_caseBits = 0;
};

inline bool Is(const Word& word, const CommandWord& command) {
  return !word.quoted && command.Matches(word.text);
}

// Whether a word is an answer SAVEAS takes at its format prompt, a release's or a current
// one's.
bool IsSaveAsFormat(const Word& word);

// Whether a word would be the rest of a path cut at an unquoted blank.
bool LooksLikeRestOfPath(const Word& word);

// A file a line saves, and in what: a drawing of the release AutoCAD runs (SAVE), of a
// release named (SAVEAS _R13, SAVEAS 2013, ...) or a DXF (DXFOUT, SAVEAS _DXF).
struct SavedFile {
  enum class As : unsigned char { Drawing, Release, Dxf };
  std::size_t word = 0;  // the path's place among the words
  As as = As::Drawing;
  int rank = 0;  // of the release named, as DrawingRelease ranks it
};
// The first save among the words from `from` on that names its file; nothing when none
// does.
std::optional<SavedFile> NextSave(std::span<const Word> words, std::size_t from);

}  // namespace talven
