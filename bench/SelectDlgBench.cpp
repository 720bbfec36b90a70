// SPDX-License-Identifier: MIT
// Opening the selection dialog on a folder of 10,000 drawings: the list must fill
// without a visible stall.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "BareList.h"
#include "core/config/Save14.h"
#include "platform/Platform.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/QtPrompter.h"
#include "ui/scripts/SelectDlgs.h"

namespace {

namespace fs = std::filesystem;
using namespace talven;

// The drawings and the saved record are made before the loop, so the time measured is that of
// building, showing, hiding and destroying one dialog per pass.
void BM_OpenSelectionDialog(benchmark::State& state) {
  const fs::path home =
      fs::temp_directory_path() / ("talven-bench-ui-" + std::to_string(::getpid()));
  fs::create_directories(home / "DWG");
  for (int i = 0; i < state.range(0); ++i)
    std::ofstream(home / "DWG" / ("DRAWING_" + std::to_string(i) + ".DWG")) << "x";
  QtPrompter prompter;
  Session session{prompter, home.string() + "/"};
  ConfigRecord record = FirstRunRecord(session.homeFolder);
  record.inputFolder = (home / "DWG").string();
  // The buffer has the record's full size before the record is encoded into it.
  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  // The stream is a temporary, closed at the end of this statement, so the record is on disk
  // before the first dialog is built.
  std::ofstream(session.ConfigPath(), std::ios::binary) << image;

  for (auto _ : state) {
    CSelectDlg dialog(session, SelectionStepFor("r13"), SelectTextsFor("r13"),
                      {"in", "MYSCRIPT.SCR", "out"});
    dialog.show();  // lists, selects all and counts
    QApplication::processEvents();
    dialog.hide();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove_all(home);
}
BENCHMARK(BM_OpenSelectionDialog)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the selection dialog is measured against: a bare list of the same folder's names,
// read and sorted, filled, selected and shown the same way.
void BM_OpenBareList(benchmark::State& state) {
  const fs::path home =
      fs::temp_directory_path() / ("talven-bench-bare-" + std::to_string(::getpid()));
  fs::create_directories(home / "DWG");
  for (int i = 0; i < state.range(0); ++i)
    std::ofstream(home / "DWG" / ("DRAWING_" + std::to_string(i) + ".DWG")) << "x";
  for (auto _ : state) {
    // The folder is read and sorted inside the loop, so both count in the time, as the dialog's
    // own listing does.
    QStringList names;
    for (const platform::DirEntry& entry : platform::ListFolder((home / "DWG").string()))
      names << QString::fromLocal8Bit(entry.longName.data(),
                                      static_cast<qsizetype>(entry.longName.size()));
    names.sort(Qt::CaseInsensitive);
    bench::ShowBareList(names, true);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove_all(home);
}
BENCHMARK(BM_OpenBareList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is built, so the variable must be set before
  // that. Offscreen needs no display, and a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The application takes ownership of the style.
  QApplication::setStyle(new talven::CTalvenStyle);
  // QApplication has taken its own options out of argv by now, and this call takes out the
  // benchmark library's.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
