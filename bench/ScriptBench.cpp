// SPDX-License-Identifier: MIT
// The work behind a folder of 10,000 drawings: listing it and writing its script.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/Cli.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/FillDrawingList.h"
#include "core/viewer/ScriptCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace talven;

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

// A project tree: 100 drawings in each of 1,000 folders, half of them a level deeper.
// Its floor: find IN -iname '*.dwg' | sort -f over the same tree.
void BM_FillDrawingListTree(benchmark::State& state) {
  const Drawings drawings(0);
  const fs::path input = drawings.folder / "TREE";
  const int folders = static_cast<int>(state.range(0)) / 100;
  for (int f = 0; f < folders; ++f) {
    const fs::path folder =
        f % 2 ? input / ("Level " + std::to_string(f / 100)) / ("Folder " + std::to_string(f))
              : input / ("Folder " + std::to_string(f));
    fs::create_directories(folder);
    for (int i = 0; i < 100; ++i)
      std::ofstream(folder / ("DRAWING_" + std::to_string(f * 100 + i) + ".DWG")) << "x";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        FillDrawingList(input.string(), 1, RenamingPass::Never, /*includeSubfolders=*/true));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillDrawingListTree)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteRelease13Script(benchmark::State& state) {
  const Drawings drawings(0);
  SilentPrompter prompter;
  Session session{prompter, drawings.folder.string() + "/"};
  ConfigRecord record = FirstRunRecord(session.homeFolder);
  record.scriptPath = (drawings.folder / "SCRIPTS/BENCH").string();
  std::string image(kRecordSize, '\0');
  EncodeRecord(record, image);
  std::ofstream(session.ConfigPath(), std::ios::binary) << image;

  NameList names;
  for (int i = 0; i < state.range(0); ++i) names.push_back("DRAWING_" + std::to_string(i) + ".DWG");
  for (auto _ : state) {
    fs::remove(drawings.folder / "SCRIPTS/BENCH.SCR");  // no name question
    benchmark::DoNotOptimize(RunWriter(session, *FindSelectionStep("r13"), names));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRelease13Script)->Arg(10000)->Unit(benchmark::kMillisecond);

// A release 13 script of existing drawings checked: a read of six bytes of each drawing
// and a look at its output. Its floor: a C loop that stats each drawing and each output.
void BM_CheckScript(benchmark::State& state) {
  const Drawings drawings(static_cast<int>(state.range(0)));
  const std::string in = (drawings.folder / "DWG").string() + "/";
  const std::string out = (drawings.folder / "SCRIPTS").string() + "/";
  std::string text;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "\"Drawing " + std::to_string(i) + ".dwg\"";
    text += "_OPEN \"" + in + name.substr(1) + " _SAVEAS _R13 \"" + out + name.substr(1) +
            " _QUIT _Y\r\n";
  }
  text += "_RESUME ";
  const ScriptFile script = ParseScriptFile("BENCH.SCR", text);
  for (auto _ : state) benchmark::DoNotOptimize(CheckScript(script));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckScript)->Arg(100000)->Unit(benchmark::kMillisecond);

// The look a write takes at its own script as it streams it: the outputs only, of names
// without blanks, fed in the writer's pieces. Each line is split, its output found and
// looked up among the names of the output folder.
void BM_CheckWrittenOutputs(benchmark::State& state) {
  const Drawings drawings(0);
  const std::string in = (drawings.folder / "DWG").string() + "/";
  const std::string out = (drawings.folder / "SCRIPTS").string() + "/";
  std::string text;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "D" + std::to_string(1000000 + i).substr(1) + ".DWG";
    text += "_OPEN " + in + name + " _SAVEAS _R13 " + out + name + " _QUIT _Y\r\n";
  }
  text += "_RESUME ";
  constexpr std::size_t kPiece = 256 * 1024;
  for (auto _ : state) {
    ScriptChecker checker(CheckScope::Outputs, static_cast<std::size_t>(state.range(0)),
                          {.outputsDistinct = true, .linesDistinct = true});
    for (std::size_t at = 0; at < text.size(); at += kPiece)
      checker.Feed(std::string_view(text).substr(at, kPiece));
    benchmark::DoNotOptimize(checker.Finish());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckWrittenOutputs)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor of the check: stat() of each drawing and each output, as a C loop does it.
void BM_StatDrawingsAndOutputs(benchmark::State& state) {
  const Drawings drawings(static_cast<int>(state.range(0)));
  std::vector<std::string> paths;
  for (int i = 0; i < state.range(0); ++i) {
    const std::string name = "Drawing " + std::to_string(i) + ".dwg";
    paths.push_back((drawings.folder / "DWG" / name).string());
    paths.push_back((drawings.folder / "SCRIPTS" / name).string());
  }
  for (auto _ : state) {
    int found = 0;
    for (const std::string& path : paths) {
      struct stat info {};
      found += ::stat(path.c_str(), &info) == 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StatDrawingsAndOutputs)->Arg(100000)->Unit(benchmark::kMillisecond);

// A listing's names in a scrambled order, sorted as the list sorts them: in one run at
// 100,000, in runs merged at 1,000,000.
void BM_SortNames(benchmark::State& state) {
  NameList names;
  for (long long i = 0; i < state.range(0); ++i)
    names.push_back("Drawing_" + std::to_string((i * 7919) % state.range(0)) + ".dwg");
  for (auto _ : state) {
    NameList sorted = names;
    SortNames(sorted);
    benchmark::DoNotOptimize(sorted[0].data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortNames)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// talven-cli write r13 over a folder of drawings: every drawing (0), every other one named
// on the command line (1), or every one named (2). Naming all must cost no more than 1.5
// times writing all.
void BM_CliWrite(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Drawings drawings(count);
  std::vector<std::string> args{"--home", drawings.folder.string(), "set",
                                "inputFolder=" + (drawings.folder / "DWG").string(),
                                "longFilenames=1"};
  cli::Output out, err;
  cli::RunCli(args, out, err);
  args = {"--home", drawings.folder.string(), "write", "r13", "--overwrite"};
  if (state.range(1) != 0)
    for (int i = 0; i < count; i += state.range(1) == 1 ? 2 : 1)
      args.push_back("Drawing " + std::to_string(i) + ".dwg");
  cli::RunCli(std::vector<std::string>{"--home", drawings.folder.string(), "list"}, out, err);
  for (auto& arg : args) std::replace(arg.begin(), arg.end(), ' ', '_');  // renamed by the list
  args[1] = drawings.folder.string();
  for (auto _ : state) {
    cli::Output written, failed;
    if (cli::RunCli(args, written, failed) != 0) state.SkipWithError(failed.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CliWrite)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
