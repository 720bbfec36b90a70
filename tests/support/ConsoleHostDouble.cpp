// SPDX-License-Identifier: MIT
// A console host double: started as HOST /i DRAWING /s SCRIPT, it does what the script's
// save commands say to the drawing (writes each file they save, with the header of the
// release or the DXF it is saved as) and ends. It misbehaves on cue from the drawing's
// name: HANG waits until it is ended, CRASH aborts, FAIL exits 3, NOSAVE ends without
// saving, WRONG saves another release, SLOW takes 400 ms, UTF16 speaks UTF-16LE, CHILD
// leaves a child running behind it. TALVEN_DOUBLE_MS makes every host take that long;
// a file another host is saving at the same moment makes it exit 9.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else if (c != '\r') {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

std::string HeadFor(const std::string& format) {
  const std::string f = Upper(format);
  if (f == "_R12" || f == "R12") return "AC1009";
  if (f == "_R13" || f == "R13") return "AC1012";
  if (f == "_R14" || f == "R14") return "AC1014";
  if (f == "2000") return "AC1015";
  if (f == "2004") return "AC1018";
  if (f == "2007") return "AC1021";
  if (f == "2010") return "AC1024";
  if (f == "2013") return "AC1027";
  if (f == "2018") return "AC1032";
  if (f == "_DXF" || f == "DXF") return "  0\r\nSECTION\r\n";
  return "AC1032";  // SAVE: the release the host runs
}

bool g_quiet = false;  // after speaking UTF-16LE, which another text would break

void Pause(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Saves a file as AutoCAD would, failing when another host saves it at the same moment.
void Save(const std::string& path, const std::string& head, long holdMs) {
  const std::string busy = path + ".busy";
#ifdef _WIN32
  HANDLE mark = CreateFileA(busy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (mark == INVALID_HANDLE_VALUE) std::exit(9);
#else
  // A lock, not the file's being there: a host that is killed leaves no mark.
  const int mark = ::open(busy.c_str(), O_WRONLY | O_CREAT, 0600);
  if (mark < 0 || ::flock(mark, LOCK_EX | LOCK_NB) != 0) std::exit(9);
#endif
  if (holdMs > 0) Pause(holdMs);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << head << " saved by the double\r\n";
#ifdef _WIN32
  CloseHandle(mark);
#else
  ::close(mark);
#endif
  if (!g_quiet) std::printf("Saved %s\n", path.c_str());
}

void LeaveAChild(const char* self) {
#ifdef _WIN32
  std::string line = std::string("\"") + self + "\" sleep";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
#else
  (void)self;
  if (::fork() == 0) {
    // Holds the output open and stays, as a stray helper of a host would.
    Pause(600'000);
    ::_exit(0);
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
    Pause(600'000);
    return 0;
  }
  std::string drawing, script;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = Upper(argv[i]);
    if (option == "/I") drawing = argv[++i];
    else if (option == "/S") script = argv[++i];
  }
  if (drawing.empty() || script.empty()) {
    std::fprintf(stderr, "usage: double /i DRAWING /s SCRIPT\n");
    return 2;
  }
#ifdef _WIN32
  // Bytes as they are, as a console host writes them: no LF made CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::string cue = Upper(drawing);
  const auto has = [&](const char* word) { return cue.find(word) != std::string::npos; };
  if (has("UTF16")) {
    const char16_t said[] = u"Opening the drawing \u00e9\r\n";
    std::fwrite(said, sizeof(char16_t), std::char_traits<char16_t>::length(said), stdout);
    g_quiet = true;
  } else {
    std::printf("Opening %s\n", drawing.c_str());
  }
  std::fflush(stdout);
  const char* extra = std::getenv("TALVEN_DOUBLE_MS");
  const long took = (extra ? std::atol(extra) : 0) + (has("SLOW") ? 400 : 0);
  if (has("HANG")) {
    for (;;) Pause(1000);
  }
  if (has("CRASH")) std::abort();
  if (has("FAIL")) return 3;
  if (has("CHILD")) LeaveAChild(argv[0]);
  std::ifstream in(script, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", script.c_str());
    return 4;
  }
  std::vector<std::pair<std::string, std::string>> saves;  // path, head
  std::string line;
  while (std::getline(text, line)) {
    const std::vector<std::string> words = Words(line);
    for (std::size_t w = 0; w < words.size(); ++w) {
      const std::string word = Upper(words[w]);
      if ((word == "_SAVE" || word == "_DXFOUT") && w + 1 < words.size())
        saves.emplace_back(words[w + 1], word == "_DXFOUT" ? HeadFor("DXF") : HeadFor(""));
      else if (word == "_SAVEAS" && w + 2 < words.size())
        saves.emplace_back(words[w + 2], HeadFor(words[w + 1]));
    }
  }
  if (has("NOSAVE")) return 0;
  for (auto& [path, head] : saves) {
    if (has("WRONG")) head = head == "AC1015" ? "AC1018" : "AC1015";
    Save(path, head, took);
  }
  if (saves.empty() && took > 0) Pause(took);
  return 0;
}
