// SPDX-License-Identifier: MIT
// Opening the line editor on a script of a million lines, against a bare list of the
// same lines.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <filesystem>
#include <fstream>

#include "BareList.h"
#include "ui/base/QtPrompter.h"
#include "ui/viewer/SpView.h"

namespace {

namespace fs = std::filesystem;
using namespace talven;

// A writer's script of that many lines, in a folder of its own.
struct BigScript {
  explicit BigScript(std::int64_t lines) {
    home = fs::temp_directory_path() / ("talven-bench-view-" + std::to_string(::getpid()));
    fs::create_directories(home);
    file = (home / "BIG.SCR").string();
    std::ofstream out(file, std::ios::binary);
    for (std::int64_t i = 0; i < lines; ++i)
      out << "_OPEN /srv/cad/DWG/DRAWING_" << i << ".DWG _SAVEAS _R13 /srv/cad/R13/DRAWING_" << i
          << ".DWG _QUIT _Y\r\n";
    out << "_RESUME ";
  }
  ~BigScript() { fs::remove_all(home); }
  fs::path home;
  std::string file;
};

void BM_OpenLineEditor(benchmark::State& state) {
  const BigScript script(state.range(0));
  QtPrompter prompter;
  const Session session{prompter, script.home.string() + "/"};
  for (auto _ : state) {
    CSpView view(session, nullptr, script.file);
    view.show();  // reads the script and fills the list
    QApplication::processEvents();
    view.hide();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenLineEditor)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The line editor's floor: the file read and split into a bare list of its lines.
void BM_OpenBareLineList(benchmark::State& state) {
  const BigScript script(state.range(0));
  for (auto _ : state) {
    QFile file(QString::fromStdString(script.file));
    file.open(QIODevice::ReadOnly);
    bench::ShowBareList(QString::fromLocal8Bit(file.readAll()).split("\r\n"), false);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenBareLineList)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
