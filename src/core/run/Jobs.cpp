// SPDX-License-Identifier: MIT
#include "core/run/Jobs.h"

#include <algorithm>

#include "core/scripts/FingerprintMap.h"
#include "core/scripts/Names.h"
#include "core/scripts/ScriptWriter.h"
#include "core/viewer/ScriptWords.h"

namespace talven {
namespace {

std::uint64_t FileKey(std::string_view path) {
  std::string folded(path);
  FoldLetters(folded);
  return TextHash(folded);
}

// Where the words after the command and the drawing begin in the line as it stands: the
// host gets them unchanged.
std::size_t RestAfterDrawing(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  at = at == std::string_view::npos ? line.size() : line.find(' ', at);
  at = at == std::string_view::npos ? line.size() : line.find_first_not_of(' ', at);
  if (at == std::string_view::npos) return line.size();
  if (line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    at = line.find(' ', at);
    if (at == std::string_view::npos) return line.size();
  }
  const std::size_t rest = line.find_first_not_of(' ', at);
  return rest == std::string_view::npos ? line.size() : rest;
}

}  // namespace

void JobMaker::Hand(RunJob&& job) {
  job.number = ++m_jobs;
  m_sink(std::move(job));
}

void JobMaker::Line(std::string_view line) {
  const std::size_t number = ++m_lines;
  std::size_t count = 0;
  const bool split = SplitWords(line, m_texts, m_room, count) == LineWords::Split;
  const std::span<const Word> words(m_room.data(), split ? count : 0);
  if (std::exchange(m_pending, false)) {
    // The line after one that opened a drawing without saving it: its save goes with it.
    if (words.size() >= 2 && Is(words[0], "_SAVE")) {
      m_held.lines = 2;
      m_held.text.append(line).append(kScriptLineEnd);
      m_held.script.append(line).append(kScriptLineEnd);
      const std::uint64_t saved = FileKey(words[1].text);
      m_held.files.push_back(saved);
      m_held.shareKey = saved;
      Hand(std::move(m_held));
      return;
    }
    // A drawing opened and left unsaved is work too: its host runs it.
    Hand(std::move(m_held));
  }
  if (words.size() < 2 || !Is(words[0], "_OPEN")) return;
  RunJob job;
  job.line = number;
  job.drawing.assign(words[1].text);
  job.text.assign(line).append(kScriptLineEnd);
  job.script.assign(line.substr(RestAfterDrawing(line))).append(kScriptLineEnd);
  job.files.push_back(FileKey(job.drawing));
  job.shareKey = job.files.front();
  bool saves = false;
  for (auto saved = NextSave(words, 2); saved; saved = NextSave(words, saved->word + 1)) {
    const std::uint64_t key = FileKey(words[saved->word].text);
    if (!saves) job.shareKey = key;
    saves = true;
    if (std::find(job.files.begin(), job.files.end(), key) == job.files.end())
      job.files.push_back(key);
  }
  if (!saves) {
    m_held = std::move(job);
    m_pending = true;
    return;
  }
  Hand(std::move(job));
}

void JobMaker::Finish() {
  if (std::exchange(m_pending, false)) Hand(std::move(m_held));
}

}  // namespace talven
