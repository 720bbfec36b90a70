// The work behind a folder of 10,000 drawings: listing it and writing its script.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/config/Save14.h"
#include "core/scripts/FillDrawingList.h"
#include "core/scripts/Writers.h"

namespace {

namespace fs = std::filesystem;
using namespace talven;

class SilentPrompter : public Prompter {
 public:
  void ShowMessage(const Message&) override {}
  bool AskYesNo(const Message&) override { return false; }
  SaveFileAnswer AskSaveFile(const SaveFileRequest&) override { return {}; }
};

struct Drawings {
  explicit Drawings(int count) {
    folder = fs::temp_directory_path() / ("talven-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "DWG");
    fs::create_directories(folder / "SCRIPTS");
    for (int i = 0; i < count; ++i)
      std::ofstream(folder / "DWG" / ("Drawing " + std::to_string(i) + ".dwg")) << "x";
  }
  ~Drawings() { fs::remove_all(folder); }
  fs::path folder;
};

void BM_FillDrawingList(benchmark::State& state) {
  const Drawings drawings(static_cast<int>(state.range(0)));
  const std::string input = (drawings.folder / "DWG").string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(FillDrawingList(input, 0, RenamingPass::Never));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillDrawingList)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_WriteRelease13Script(benchmark::State& state) {
  const Drawings drawings(0);
  SilentPrompter prompter;
  Session session{prompter, drawings.folder.string() + "/"};
  ConfigRecord record = FirstRunRecord(session.homeFolder);
  record.scriptPath = (drawings.folder / "SCRIPTS/BENCH").string();
  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  std::ofstream(session.ConfigPath(), std::ios::binary) << image;

  std::vector<std::string> names;
  for (int i = 0; i < state.range(0); ++i) names.push_back("DRAWING_" + std::to_string(i) + ".DWG");
  for (auto _ : state) {
    fs::remove(drawings.folder / "SCRIPTS/BENCH.SCR");  // no name question
    benchmark::DoNotOptimize(WriteRelease13Script(session, names));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRelease13Script)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
