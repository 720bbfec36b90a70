// Every save, failed at each of its file-system calls in turn: the previous files stay
// byte for byte, no temporary file is left, the user is told, and nothing reports success.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/Cli.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/Writers.h"
#include "core/viewer/ScriptLines.h"
#include "CoreTest.h"
#include "platform/Faults.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// What a save runs over: the session and its prompter, in a home folder of its own.
struct SaveContext {
  const Session& session;
  test::ScriptedPrompter& prompter;
  std::string home;  // with its separator
};

struct Save {
  std::string name;
  // Runs the save; true when it reported success. `told` is what the user was told.
  std::function<bool(const SaveContext&, std::string& told)> run;
};

class FaultInjectionTest : public test::CoreTest, public ::testing::WithParamInterface<Save> {
 protected:
  void SetUp() override {
    for (const char* folder : {"SCRIPTS", "DWG", "OUT"}) fs::create_directory(dir / folder);
    ConfigRecord record = FirstRunRecord(dir.Home());
    record.inputFolder = dir / "DWG";
    record.r14OutputFolder = record.r13OutputFolder = record.r12OutputFolder = dir / "OUT";
    record.a2kOutputFolder = record.outputFolder = record.dxfOutputFolder = dir / "OUT";
    record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
    StoreRecord(record);
    m_config = ReadBytes(ConfigPath());
  }
  // The files as every run starts: the record, and a script of that name.
  void Restore() {
    WriteBytes(ConfigPath(), m_config);
    WriteBytes(dir / "SCRIPTS/MYSCRIPT.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
    prompter.messages.clear();
    prompter.saveAnswers.clear();
    prompter.saveAnswers.push_back({SaveFileAnswer::Result::Ok, dir / "SCRIPTS/MYSCRIPT.scr"});
  }
  SaveContext Context() { return {session, prompter, dir.Home()}; }
  // The files of a folder but the lock file that Windows keeps beside TALVEN.CFG.
  std::size_t FilesIn(const char* folder) const {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir / folder))
      files += entry.path().extension() != ".lock";
    return files;
  }

  std::string m_config;
};

TEST_P(FaultInjectionTest, AFailureAtAnyCallKeepsThePreviousFilesAndReportsNoSuccess) {
  const Save& save = GetParam();
  Restore();
  platform::SetFaultPlan({LONG_MAX, EIO, false});  // counts the calls, fails none
  std::string told;
  ASSERT_TRUE(save.run(Context(), told)) << told;
  const long calls = platform::FaultCalls();
  platform::SetFaultPlan({});
  ASSERT_GT(calls, 0);

  Restore();
  const std::string script = ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR");
  for (long failAt = 1; failAt <= calls; ++failAt) {
    for (const platform::FaultPlan plan : {platform::FaultPlan{failAt, EIO, false},
                                           platform::FaultPlan{failAt, ENOSPC, true}}) {
      SCOPED_TRACE("call " + std::to_string(failAt) + (plan.shortWrite ? ", short write" : ""));
      Restore();
      told.clear();
      platform::SetFaultPlan(plan);
      const bool succeeded = save.run(Context(), told);
      platform::SetFaultPlan({});
      EXPECT_FALSE(succeeded);
      EXPECT_EQ(ReadBytes(ConfigPath()), m_config);
      EXPECT_EQ(ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR"), script);
      EXPECT_FALSE(told.empty());
      EXPECT_EQ(told.find("Created ["), std::string::npos) << told;
      EXPECT_EQ(FilesIn("SCRIPTS"), 1u);
      EXPECT_EQ(FilesIn(""), 4u);  // the record and the 3 folders
    }
  }
}

std::string Told(const test::ScriptedPrompter& prompter) {
  std::string told;
  for (const Message& message : prompter.messages) told += message.text + "\n";
  return told;
}

// A writer over two drawings, replacing the existing script after the name question.
Save Writer(const WriterRow& row) {
  return {std::string(row.name), [writer = row.writer](const SaveContext& context, std::string& told) {
            const std::vector<std::string> names{"A.DWG", "B.DWG"};
            const int result = writer(context.session, names);
            told = Told(context.prompter);
            return result == 1;
          }};
}

std::vector<Save> Saves() {
  std::vector<Save> saves{
      {"SetOnTheCommandLine",
       [](const SaveContext& context, std::string& told) {
         std::ostringstream out, err;
         const std::vector<std::string> args{"--home", context.home, "set", "scriptName=NEW"};
         const int status = cli::RunCli(args, out, err);
         told = err.str();
         return status == 0;
       }},
      {"OptionDialogOk",
       [](const SaveContext& context, std::string& told) {
         const ScriptFunction& function = ScriptFunctionFor("r13");
         ConfigRecord members =
             LoadOptions(function, test::LoadRecord(context.home + "TALVEN.CFG"));
         members.scriptName = "NEW";
         const int result = StoreOptions(context.session, function, members);
         told = Told(context.prompter);
         return result == 1;
       }},
      {"ViewerSave",
       [](const SaveContext& context, std::string& told) {
         const auto script = ReadScriptLines(context.session);
         const int result =
             script ? SaveScriptWithoutMarked(context.session, *script, {true}) : 0;
         told = Told(context.prompter);
         return result == 1;
       }},
  };
  for (const WriterRow& row : WriterRows()) saves.push_back(Writer(row));
  return saves;
}

INSTANTIATE_TEST_SUITE_P(EverySave, FaultInjectionTest, ::testing::ValuesIn(Saves()),
                         [](const ::testing::TestParamInfo<Save>& row) { return row.param.name; });

}  // namespace
}  // namespace talven
