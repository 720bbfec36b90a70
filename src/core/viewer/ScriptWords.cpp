// SPDX-License-Identifier: MIT
#include "core/viewer/ScriptWords.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/config/Values.h"
#include "core/scripts/Names.h"
#include "platform/Platform.h"

namespace talven {
namespace {

// What each byte is to the words of a line.
enum ByteKind : unsigned char { kPlain, kBlank, kQuote, kControl };
constexpr std::array<unsigned char, 256> ByteKinds() {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c)
    kinds[c] = IsControlByte(static_cast<char>(c)) ? kControl
               : c == ' '                          ? kBlank
               : c == '"'                          ? kQuote
                                                   : kPlain;
  return kinds;
}
constexpr std::array<unsigned char, 256> kByteKinds = ByteKinds();

struct SaveAsFormat {
  CommandWord word;
  SavedFile::As as;
  int rank;
};
constexpr SaveAsFormat kSaveAsFormats[] = {
    {"_R12", SavedFile::As::Release, 12},   {"_R13", SavedFile::As::Release, 13},
    {"_R14", SavedFile::As::Release, 14},   {"R12", SavedFile::As::Release, 12},
    {"R13", SavedFile::As::Release, 13},    {"R14", SavedFile::As::Release, 14},
    {"2000", SavedFile::As::Release, 2000}, {"2004", SavedFile::As::Release, 2004},
    {"2007", SavedFile::As::Release, 2007}, {"2010", SavedFile::As::Release, 2010},
    {"2013", SavedFile::As::Release, 2013}, {"2018", SavedFile::As::Release, 2018},
    {"_DXF", SavedFile::As::Dxf, 0},        {"DXF", SavedFile::As::Dxf, 0},
};

const SaveAsFormat* FormatOf(const Word& word) {
  for (const SaveAsFormat& format : kSaveAsFormats)
    if (Is(word, format.word)) return &format;
  return nullptr;
}

}  // namespace

// The words of a line as AutoCAD reads them: a blank ends a word, except inside double
// quotes. Words without quotes are views of the line; the texts of quoted ones are kept
// in `texts`, which must not grow while they are used. The words are the first of `room`,
// which keeps the most a line has had, and `count` says how many. A control character
// anywhere, or quotes that do not balance, give no words.
LineWords SplitWords(std::string_view line, std::string& texts, std::vector<Word>& room,
                     std::size_t& count) {
  count = 0;
  // A slot of the room, which grows only for a line of more words than any before.
  const auto put = [&](Word word) {
    if (count == room.size()) room.resize(2 * count + 16);
    room[count++] = word;
  };
  // Most lines have no quotes: their words are found in the one pass that looks for
  // control characters, eight bytes at a time where the bytes can be read so.
  std::size_t wordStart = 0;
  unsigned seen = 0;
  std::size_t at = 0;
  const auto add = [&](std::size_t end) {
    put({std::string_view(line.data() + wordStart, end - wordStart)});
  };
#if defined(__SSE2__)
  // Sixteen bytes at a time where the processor compares them so, the last sixteen read
  // where they end: of the bytes from `from`, only the bits of `fresh` are new.
  if (line.size() >= 16) {
    const std::size_t last = line.size() - 16;
    unsigned fresh = 0xFFFFu;
    for (std::size_t from = 0;;) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + from));
      const auto matching = [&](char c) {
        return fresh &
               static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
      };
      // Below 0x20 when the larger of it and 0x1F is 0x1F.
      const unsigned control =
          (fresh & static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                       _mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F))))) |
          matching('\x7F');
      if (control != 0) seen |= 1u << kControl;
      if (matching('"') != 0) seen |= 1u << kQuote;
      for (unsigned blanks = matching(' '); blanks != 0; blanks &= blanks - 1) {
        const std::size_t blank = from + static_cast<std::size_t>(std::countr_zero(blanks));
        if (blank > wordStart) add(blank);
        wordStart = blank + 1;
      }
      if (from == last) break;
      const std::size_t next = std::min(from + 16, last);
      fresh = (0xFFFFu << static_cast<unsigned>(from + 16 - next)) & 0xFFFFu;
      from = next;
    }
    at = line.size();
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // The high bit of each byte that is zero, and of no other.
    const auto zeros = [](std::uint64_t x) {
      constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
      return ~(((x & kLow7) + kLow7) | x) & ~kLow7;
    };
    const auto each = [](unsigned char byte) { return 0x0101010101010101u * byte; };
    for (; at + 8 <= line.size(); at += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, line.data() + at, 8);
      // Below 0x20: the low seven bits plus 0x60 stay below 0x80, and the byte's own
      // high bit is clear.
      const std::uint64_t control =
          (~(((bytes & each(0x7F)) + each(0x60)) | bytes) & each(0x80)) | zeros(bytes ^ each(0x7F));
      if (control != 0) seen |= 1u << kControl;
      if (zeros(bytes ^ each('"')) != 0) seen |= 1u << kQuote;
      for (std::uint64_t blanks = zeros(bytes ^ each(' ')); blanks != 0; blanks &= blanks - 1) {
        const std::size_t blank = at + static_cast<std::size_t>(std::countr_zero(blanks) / 8);
        if (blank > wordStart) add(blank);
        wordStart = blank + 1;
      }
    }
  }
  for (; at < line.size(); ++at) {
    const unsigned kind = kByteKinds[static_cast<unsigned char>(line[at])];
    seen |= 1u << kind;
    if (kind != kBlank) continue;
    if (at > wordStart) add(at);
    wordStart = at + 1;
  }
  if (seen & (1u << kControl)) return LineWords::HasControl;
  if (!(seen & (1u << kQuote))) {
    if (line.size() > wordStart) add(line.size());
    return LineWords::Split;
  }
  count = 0;
  texts.clear();
  texts.reserve(line.size());
  bool inQuotes = false, started = false, quoted = false;
  std::size_t begin = 0;
  const auto end = [&] {
    if (started) put({std::string_view(texts).substr(begin), quoted});
    begin = texts.size();
    started = quoted = false;
  };
  for (const char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      quoted = started = true;
    } else if (c == ' ' && !inQuotes) {
      end();
    } else {
      texts += c;
      started = true;
    }
  }
  end();
  return inQuotes ? LineWords::QuoteWithoutPair : LineWords::Split;
}


bool IsSaveAsFormat(const Word& word) { return FormatOf(word) != nullptr; }

bool LooksLikeRestOfPath(const Word& word) {
  if (word.quoted || word.text.empty() || word.text.front() == '_') return false;
  return IsDrawingName(word.text) || std::any_of(word.text.begin(), word.text.end(),
                                                 [](char c) { return platform::IsSeparator(c); });
}


std::optional<SavedFile> NextSave(std::span<const Word> words, std::size_t from) {
  for (std::size_t i = from; i < words.size(); ++i) {
    SavedFile saved;
    if (Is(words[i], "_SAVE")) {
      saved = {i + 1, SavedFile::As::Drawing};
    } else if (Is(words[i], "_DXFOUT")) {
      saved = {i + 1, SavedFile::As::Dxf};
    } else if (Is(words[i], "_SAVEAS") && i + 1 < words.size()) {
      const SaveAsFormat* format = FormatOf(words[i + 1]);
      if (!format) continue;
      saved = {i + 2, format->as, format->rank};
    } else {
      continue;
    }
    if (saved.word < words.size()) return saved;
  }
  return std::nullopt;
}

}  // namespace talven
