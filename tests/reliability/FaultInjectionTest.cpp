// SPDX-License-Identifier: MIT
// Every save, with each of its file-system calls failed in turn: once, from that call on
// (a disk that has gone), or written short. Afterwards each file is its old bytes or its
// new ones, no drawing is lost, a failure is reported and a success is a complete save.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "InProcessCli.h"
#include "ScriptedPrompter.h"
#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Faults.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using platform::FaultMode;
using platform::FaultPlan;
using platform::FileCall;
using test::ReadBytes;
using test::WriteBytes;

// Every file and folder under a folder, by relative path: bytes, or a mark for a folder.
// Temporary files are counted apart; the lock file Windows keeps is left out.
struct Snapshot {
  std::map<std::string, std::string> entries;
  std::vector<std::string> temps;
};

Snapshot Take(const fs::path& root) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (name.ends_with(".lock")) continue;
    if (platform::TempOwner(name) != 0) {
      snapshot.temps.push_back(relative);
      continue;
    }
    snapshot.entries[relative] =
        entry.is_directory() ? std::string("<folder>") : ReadBytes(entry.path());
  }
  return snapshot;
}

struct Outcome {
  bool succeeded;
  std::string told;
};

// One way TALVEN saves: the files before it, and the save.
struct SavePath {
  std::string name;
  std::function<void(const test::TempDir& home)> prepare;
  std::function<Outcome(const test::TempDir& home)> run;
  // The save's folders cannot take a temporary file (a folder the user may not write),
  // so that files are written in place.
  bool inPlace = false;
  // A folder the save cannot make is left out without a word (the default folders of a
  // first start; the user meets a missing one when a function uses it).
  bool foldersBestEffort = false;
};

void PrintTo(const SavePath& path, std::ostream* out) { *out << path.name; }

Outcome Cli(const test::TempDir& home, std::vector<std::string> args) {
  const test::CliRun run = test::RunCliIn(home.Path().string(), std::move(args));
  return {run.status == 0, run.err};
}

// A started home: drawings (one with a blank, renamed by a listing), output folders, and a
// script of the name the settings give.
void Started(const test::TempDir& home) {
  ASSERT_TRUE(Cli(home, {"settings"}).succeeded);
  for (const char* folder : {"DWG", "OUT"}) fs::create_directory(home / folder);
  WriteBytes(home / "DWG/A.DWG", "drawing a");
  WriteBytes(home / "DWG/B C.DWG", "drawing b c");
  const std::string out = home / "OUT";
  ASSERT_TRUE(Cli(home, {"set", "inputFolder=" + (home / "DWG"), "r14OutputFolder=" + out,
                         "r13OutputFolder=" + out, "r12OutputFolder=" + out,
                         "a2kOutputFolder=" + out, "outputFolder=" + out, "dxfOutputFolder=" + out,
                         "longFilenames=1", "scriptFolder=" + (home / "SCRIPTS"),
                         "scriptName=MYSCRIPT", "scriptPath=" + (home / "SCRIPTS/MYSCRIPT")})
                  .succeeded);
  WriteBytes(home / "SCRIPTS/MYSCRIPT.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
  WriteBytes(home / "SCRIPTS/OTHER.SCR", "other\r\n_RESUME ");
}

#ifndef _WIN32
// A process number that no process has: a child that has ended.
unsigned long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return static_cast<unsigned long>(child);
}

// What a later run finds of in-place saves this process left unfinished: their recovery
// files under the name of an ended process, so that the next start finishes them.
void HandOverRecoveries(const std::string& stateFolder) {
  if (!fs::exists(stateFolder)) return;
  const unsigned long ended = EndedProcess();
  unsigned attempt = 0;
  for (const auto& entry : fs::directory_iterator(stateFolder))
    if (platform::TempOwner(entry.path().filename().string(), platform::kRecoverySuffix) ==
        static_cast<unsigned long>(::getpid()))
      fs::rename(entry.path(),
                 fs::path(stateFolder) /
                     platform::TempName("inplace", ended, attempt++, platform::kRecoverySuffix));
}
#endif

std::vector<SavePath> SavePaths() {
  std::vector<SavePath> paths{
      {"FirstStart", [](const test::TempDir&) {},
       [](const test::TempDir& home) { return Cli(home, {"settings"}); }, false, true},
      {"Set", Started,
       [](const test::TempDir& home) {
         return Cli(home, {"set", "scriptName=NEW", "purgeRepeat=7"});
       }},
      {"WriteAs", Started,
       [](const test::TempDir& home) {
         return Cli(home, {"write", "r13", "--overwrite", "--as", home / "SCRIPTS/OTHER"});
       }},
      {"Remove", Started,
       [](const test::TempDir& home) {
         return Cli(home, {"remove", "MYSCRIPT.SCR", "2"});
       }},
      {"ViewerSave", Started,
       [](const test::TempDir& home) {
         test::ScriptedPrompter prompter;
         const Session session{prompter, home.Home()};
         const auto script = ReadScriptLines(session);
         const bool saved = script && SaveScriptWithoutMarked(session, *script, {true}) == ScriptSave::Saved;
         std::string told;
         for (const Message& message : prompter.messages) told += message.text + "\n";
         return Outcome{saved, told};
       }},
      {"RenameDrawings", Started, [](const test::TempDir& home) { return Cli(home, {"list"}); }},
  };
  for (const char* function : {"r14", "r13", "r12", "a2000", "copypaste", "twoline", "purge"})
    paths.push_back(
        {std::string("Write_") + function, Started, [function](const test::TempDir& home) {
           return Cli(home, {"write", function, "--overwrite"});
         }});
#ifndef _WIN32
  paths.push_back({"InPlaceSet", Started,
                   [](const test::TempDir& home) {
                     return Cli(home, {"set", "scriptName=NEW"});
                   },
                   true});
  paths.push_back({"InPlaceRemove", Started,
                   [](const test::TempDir& home) {
                     return Cli(home, {"remove", "MYSCRIPT.SCR", "1"});
                   },
                   true});
  // A killed in-place save of a script, finished by the next start.
  paths.push_back({"FinishInPlaceSave",
                   [](const test::TempDir& home) {
                     Started(home);
                     const std::string target = home / "SCRIPTS/MYSCRIPT.SCR";
                     const std::string previous = ReadBytes(target), next = "next\r\n_RESUME ";
                     WriteBytes(target, next.substr(0, 3) + previous.substr(3));
                     const std::string state = platform::StateFolder();
                     fs::create_directories(state);
                     WriteBytes(fs::path(state) / platform::TempName("inplace", EndedProcess(), 0,
                                                                     platform::kRecoverySuffix),
                                platform::EncodeRecovery({target, previous, next}));
                   },
                   [](const test::TempDir& home) { return Cli(home, {"settings"}); }});
#endif
  return paths;
}

struct Fault {
  const char* name;
  int error;
  FaultMode mode;
  bool partialWrite;
};
constexpr Fault kFaults[] = {
    {"fails", EIO, FaultMode::Once, false},
    {"fails on a full disk after part of a write", ENOSPC, FaultMode::Once, true},
    {"fails and every call after it", EIO, FaultMode::From, false},
    {"is a short write", 0, FaultMode::ShortWrite, false},
};

class FaultInjectionTest : public ::testing::TestWithParam<SavePath> {
 protected:
  // Runs the save with the plan over a fresh home; the files after it, with the
  // recoveries the next start finishes finished.
  Snapshot RunWith(FaultPlan plan, Outcome& outcome) {
    // One home for every run, since the settings hold its path.
    for (const auto& entry : fs::directory_iterator(home.Path())) fs::remove_all(entry.path());
    test::StateFolder state;
    GetParam().prepare(home);
    m_before = Take(home.Path());
    const std::string root = home.Path().string();
    if (GetParam().inPlace) {
      // The temporary files beside the saved files cannot be made.
      plan.before = [root, inner = std::move(plan.before)](long call, FileCall kind,
                                                           const std::string& path) {
        const int error = inner ? inner(call, kind, path) : 0;
        if (kind == FileCall::Open && path.starts_with(root) &&
            path.find(".talven-") != std::string::npos)
          return EACCES;
        return error;
      };
    }
    [[maybe_unused]] const FaultMode mode = plan.mode;  // for the state folder, on POSIX
    platform::SetFaultPlan(std::move(plan));
    outcome = GetParam().run(home);
    platform::SetFaultPlan({});
#ifndef _WIN32
    HandOverRecoveries(state.Talven());
    platform::FinishInterruptedSaves();
    if (fs::exists(state.Talven())) {
      const Snapshot kept = Take(state.Talven());
      EXPECT_TRUE(kept.entries.empty())
          << "a recovery was left that the next start does not finish";
      // Temporaries of a save whose every call failed remain until this process has ended.
      if (mode != FaultMode::From) {
        EXPECT_TRUE(kept.temps.empty()) << kept.temps.front();
      }
    }
#endif
    return Take(home.Path());
  }

  test::TempDir home;
  Snapshot m_before;
};

// The paths where two snapshots differ, to say what a failed check saw.
std::string Differences(const Snapshot& a, const Snapshot& b) {
  std::string paths;
  for (const auto& [path, bytes] : a.entries)
    if (!b.entries.contains(path) || b.entries.at(path) != bytes) paths += " " + path;
  for (const auto& [path, bytes] : b.entries)
    if (!a.entries.contains(path)) paths += " " + path;
  return paths.empty() ? " none" : paths;
}

// A drawing that cannot be renamed is listed under its old name, without a word: what a
// save looks like when every rename of a drawing fails.
int RefuseDrawingRenames(long, FileCall kind, const std::string& path) {
  return kind == FileCall::Rename && path.find("DWG" + test::kSep) != std::string::npos ? EIO : 0;
}

TEST_P(FaultInjectionTest, EachFileIsOldOrNewAndAFailureIsReported) {
  // The calls of a clean save, each with the last path named so far (to say which file a
  // failing call worked on), and every state each file is in when a file is opened: the
  // states between the steps of a save, never those within a write in place.
  std::vector<std::pair<FileCall, std::string>> calls;
  std::map<std::string, std::set<std::string>> states;
  const auto keepStates = [&](FileCall kind) {
    if (kind == FileCall::Open)
      for (const auto& [name, bytes] : Take(home.Path()).entries) states[name].insert(bytes);
  };
  const auto keepEnd = [&](const Snapshot& end) {
    for (const auto& [name, bytes] : end.entries) states[name].insert(bytes);
  };
  Outcome clean;
  const Snapshot after = RunWith(
      {.before =
           [&](long, FileCall kind, const std::string& path) {
             keepStates(kind);
             calls.emplace_back(kind, path.empty() && !calls.empty() ? calls.back().second : path);
             return 0;
           }},
      clean);
  keepEnd(after);
  Outcome unrenamed;
  const Snapshot afterUnrenamed = RunWith({.before =
                                               [&](long, FileCall kind, const std::string& path) {
                                                 keepStates(kind);
                                                 return RefuseDrawingRenames(0, kind, path);
                                               }},
                                          unrenamed);
  keepEnd(afterUnrenamed);
  ASSERT_TRUE(clean.succeeded) << clean.told;
  ASSERT_FALSE(calls.empty());
  const Snapshot before = m_before;
  ASSERT_FALSE(before.entries == after.entries) << "the save changes nothing";
  ASSERT_TRUE(after.temps.empty());

  for (long at = 1; at <= static_cast<long>(calls.size()); ++at) {
    for (const Fault& fault : kFaults) {
      const auto& [kind, file] = calls[static_cast<std::size_t>(at - 1)];
      if (fault.mode == FaultMode::ShortWrite && kind != FileCall::Write) continue;
      SCOPED_TRACE("call " + std::to_string(at) + " of " + std::to_string(calls.size()) +
                   " (kind " + std::to_string(static_cast<int>(kind)) + ", on " + file + ") " +
                   fault.name);
      Outcome outcome;
      const Snapshot now = RunWith({.failAt = at,
                                    .error = fault.error,
                                    .mode = fault.mode,
                                    .partialWrite = fault.partialWrite},
                                   outcome);
      if (fault.mode == FaultMode::ShortWrite) {
        EXPECT_TRUE(outcome.succeeded) << outcome.told;
        EXPECT_TRUE(now.entries == after.entries) << "differs in" << Differences(now, after);
        continue;
      }
      if (outcome.succeeded) {
        Snapshot expected = after;
        if (GetParam().foldersBestEffort)
          std::erase_if(expected.entries, [&](const auto& entry) {
            return entry.second == "<folder>" && !now.entries.contains(entry.first);
          });
        EXPECT_TRUE(now.entries == expected.entries ||
                    (unrenamed.succeeded && now.entries == afterUnrenamed.entries))
            << "a success that did not save:" << Differences(now, after);
      } else {
        EXPECT_FALSE(outcome.told.empty()) << "a failure not reported";
        EXPECT_EQ(outcome.told.find("Created ["), std::string::npos) << outcome.told;
      }
      // Each file is in one of the states a clean save passes through, and a file that is
      // gone was moved by the save, its bytes under the new name.
      for (const auto& [path, bytes] : now.entries)
        EXPECT_TRUE(states[path].contains(bytes))
            << path << " is in a state a clean save never leaves it in";
      for (const auto& [path, bytes] : before.entries) {
        if (now.entries.contains(path)) continue;
        bool moved = false;
        for (const auto& [other, otherBytes] : now.entries)
          moved |= otherBytes == bytes && !before.entries.contains(other) &&
                   after.entries.contains(other);
        EXPECT_TRUE(moved) << path << " was lost";
      }
      if (fault.mode == FaultMode::Once && kind != FileCall::Unlink) {
        EXPECT_TRUE(now.temps.empty()) << now.temps.front() << " was left behind";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySave, FaultInjectionTest, ::testing::ValuesIn(SavePaths()),
                         [](const ::testing::TestParamInfo<SavePath>& row) {
                           return row.param.name;
                         });

}  // namespace
}  // namespace talven

namespace talven {
namespace {

// A save writes the new file whole, syncs it, and only then renames it over the old one;
// on POSIX the folder is synced after the rename (Windows renames with write-through), so
// that a crash leaves the old file or the new one, never an empty or partial one.
TEST(SaveOrder, WritesSyncsRenamesThenSyncsTheFolder) {
  const test::TempDir dir;
  const std::string path = dir / "A.SCR";
  WriteBytes(path, "old");
  std::vector<FileCall> calls;
  platform::SetFaultPlan({.before = [&](long, FileCall kind, const std::string&) {
    if (kind == FileCall::Write || kind == FileCall::Sync || kind == FileCall::Rename)
      calls.push_back(kind);
    return 0;
  }});
  const bool saved = static_cast<bool>(platform::ReplaceFile(path, std::string(10000, 'n')));
  platform::SetFaultPlan({});
  ASSERT_TRUE(saved);
  const auto rename = std::find(calls.begin(), calls.end(), FileCall::Rename);
  ASSERT_NE(rename, calls.end());
  ASSERT_NE(std::find(calls.begin(), rename, FileCall::Write), rename);
  const auto lastWrite =
      std::find(std::make_reverse_iterator(rename), calls.rend(), FileCall::Write).base() - 1;
  EXPECT_NE(std::find(lastWrite, rename, FileCall::Sync), rename)
      << "the file is not synced between its last write and the rename";
#ifndef _WIN32
  EXPECT_NE(std::find(rename, calls.end(), FileCall::Sync), calls.end())
      << "the folder is not synced after the rename";
#endif
  EXPECT_EQ(ReadBytes(path), std::string(10000, 'n'));
}

}  // namespace
}  // namespace talven
