// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InProcessCli.h"
#include "RowName.h"
#include "TempDir.h"
#include "cli/Command.h"
#include "cli/Completion.h"
#include "core/config/ConfigRecord.h"
#include "core/functions/ScriptFunction.h"

namespace talven::cli {
namespace {

namespace fs = std::filesystem;

// A home with its settings, three drawings (one with a long name, which the listing would
// rename: completion renames nothing) and two scripts.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This comes first because the next line reads the settings back from TALVEN.CFG. If it fails,
    // ASSERT_EQ leaves SetUp and GoogleTest skips the test body.
    ASSERT_EQ(test::RunCliIn(home.Path().string(), {"-q", "set", "longFilenames=1"}).status, 0);
    // The input folder is taken from the stored settings, not assumed, so the drawings lie where
    // completion will look for them.
    const ConfigRecord record = DecodeRecord(test::ReadBytes(home / "TALVEN.CFG"));
    // Made out of alphabetical order and with both cases of the extension: the rows below expect
    // A, B2, MY LONG PLAN, so the order offered is not that of creation.
    for (const char* name : {"A.DWG", "MY LONG PLAN.dwg", "B2.DWG"})
      test::Touch(fs::path(record.inputFolder) / name);
    // notes.txt is there to be left out: the row for "show" expects NIGHTLY and weekly alone.
    for (const char* name : {"NIGHTLY.SCR", "weekly.scr", "notes.txt"})
      test::Touch(fs::path(home / "SCRIPTS") / name);
  }
  // What __complete prints for the words, the last the one under the cursor.
  std::vector<std::string> Offered(std::vector<std::string> words) const {
    // The words are a copy, so they can be extended in place: {"write", "r1"} is run as __complete
    // --home <home> write r1. A "--home" among the words under test comes after this one and is
    // completed as text.
    words.insert(words.begin(), {"__complete", "--home", home.Path().string()});
    Output out, err;
    // EXPECT, not ASSERT, as a fatal assertion can't be used in a function that returns a value.
    // Every row passes here, so even an unknown command must end with 0 and an empty error output.
    EXPECT_EQ(RunCli(words, out, err), 0);
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines;
    std::string line;
    for (const char c : out.str()) {
      // A line counts only once its newline is read. Were the last newline missing, the closing
      // line for the shell would be dropped and the comparison would fail.
      if (c != '\n') {
        line += c;
      } else {
        lines.push_back(std::exchange(line, {}));
      }
    }
    return lines;
  }

  test::TempDir home;
};

struct CompletionRow {
  std::string name;
  std::vector<std::string> words;
  std::vector<std::string> offered;  // then the line for the shell
};

// The parameter is mixed in here, so that CompletionTest itself still serves plain TEST_F tests.
// Each row gets its own fixture, and so a fresh home.
class CompletionRowTest : public CompletionTest,
                          public ::testing::WithParamInterface<CompletionRow> {};

TEST_P(CompletionRowTest, OffersWhatTheDeclarationsAndTheFoldersAllow) {
  // Whole lists are compared, so order, duplicates and the closing line count too.
  EXPECT_EQ(Offered(GetParam().words), GetParam().offered);
}

// A new command that begins with "s", or a new option of "show", changes the lists expected here.
// Functions come as r14, r13, r12, not sorted upwards. In "write --as /tmp/X r13 B" the path
// belongs to the option, so r13 is still the function and "B" narrows the drawings to B2.DWG.
// GoogleTest needs the names of the rows to be unique.
INSTANTIATE_TEST_SUITE_P(
    Words, CompletionRowTest,
    ::testing::Values(
        CompletionRow{
            "ACommand", {"s"}, {"settings", "set", "scripts", "show", "status", ":words"}},
        CompletionRow{"AFunction", {"write", "r1"}, {"r14", "r13", "r12", ":words"}},
        CompletionRow{"DrawingsOfTheInputFolderUnrenamed",
                      {"write", "r13", ""},
                      {"A.DWG", "B2.DWG", "MY LONG PLAN.dwg", ":words"}},
        CompletionRow{"ADrawingNamedIsNotOfferedAgain",
                      {"write", "r13", "A.DWG", "--overwrite", ""},
                      {"B2.DWG", "MY LONG PLAN.dwg", ":words"}},
        CompletionRow{"DrawingsAfterAnOptionValue",
                      {"write", "--as", "/tmp/X", "r13", "B"},
                      {"B2.DWG", ":words"}},
        CompletionRow{"ScriptsOfTheScriptFolderAsTheDialogsNameThem",
                      {"show", ""},
                      {"NIGHTLY", "weekly", ":words"}},
        CompletionRow{"AScriptByPathIsAFile", {"status", "./N"}, {":files scr"}},
        CompletionRow{"OnlyTheOptionsOfTheCommand",
                      {"show", "-"},
                      {"--home", "--wait", "--quiet", "-q", "--help", ":words"}},
        CompletionRow{"TheCommandsOwnOptions",
                      {"status", "--"},
                      {"--json", "--home", "--wait", "--quiet", "--help", ":words"}},
        CompletionRow{"AnOptionsPath", {"write", "r13", "--from", ""}, {":files"}},
        CompletionRow{"AnOptionsNumber", {"run", "X", "--jobs", ""}, {":words"}},
        CompletionRow{"TheHomeIsAFolder", {"--home", ""}, {":folders"}},
        CompletionRow{"ASettingsNameGoesOn",
                      {"set", "longFilenames=1", "scriptN"},
                      {"scriptName=", ":nospace"}},
        CompletionRow{"ASettingsValueIsTheUsers", {"set", "scriptName=N"}, {":words"}},
        CompletionRow{"AWordOfItsOwn", {"runs", ""}, {"show", ":words"}},
        CompletionRow{"NothingPastTheLastOperand", {"show", "NIGHTLY", ""}, {":words"}},
        CompletionRow{"AfterTwoDashesOperandsOnly", {"write", "r13", "--", "-"}, {":words"}},
        CompletionRow{"AnUnknownCommandOffersNothing", {"frobnicate", ""}, {":words"}}),
    test::RowName<CompletionRow>);

// Every command, function and setting is offered where it may stand: the completion is
// the declarations', never a list kept beside them.
TEST_F(CompletionTest, OffersEveryCommandFunctionAndSettingDeclared) {
  // Looks for presence only; the order and any extra words are left to the rows above.
  const auto has = [](const std::vector<std::string>& offered, std::string_view word) {
    return std::find(offered.begin(), offered.end(), word) != offered.end();
  };
  // An empty last word is a cursor at the start of a new word, so no prefix narrows the list.
  const std::vector<std::string> commands = Offered({""});
  for (const Command* command : Commands()) EXPECT_TRUE(has(commands, command->name));
  // With the loop above, this also requires that Commands() doesn't hold the completing command.
  EXPECT_FALSE(has(commands, kCompleteCommand));
  const std::vector<std::string> functions = Offered({"write", ""});
  for (const ScriptFunction& function : ScriptFunctions())
    EXPECT_TRUE(has(functions, function.key)) << function.key;
  const std::vector<std::string> names = Offered({"set", ""});
  // A setting is offered with its "=", as in "scriptName=", so that the value can follow directly.
  for (const FieldInfo& field : RecordFields())
    EXPECT_TRUE(has(names, std::string(field.name) + "=")) << field.name;
  for (const Command* command : Commands()) {
    // A single dash lets both short and long options match; "--" would leave out "-q".
    const std::vector<std::string> options = Offered({std::string(command->name), "-"});
    for (const Option& option : command->options)
      EXPECT_TRUE(has(options, option.name)) << command->name << " " << option.name;
  }
}

// Asked in a folder without settings, it makes none, and it renames no drawing.
TEST(Completion, TouchesNoFile) {
  // A folder of its own, without the fixture, whose SetUp would already have written settings.
  // Offered is tied to the fixture's home, so RunCli is called directly.
  test::TempDir empty;
  Output out, err;
  EXPECT_EQ(
      RunCli(std::vector<std::string>{"__complete", "--home", empty.Path().string(), "show", ""},
             out, err),
      0);
  EXPECT_EQ(out.str(), ":words\n");
  EXPECT_TRUE(fs::is_empty(empty.Path()));
}

TEST_F(CompletionTest, RenamesNoDrawing) {
  // The words offered don't matter here, only what the call leaves on disk.
  Offered({"write", "r13", ""});
  const ConfigRecord record = DecodeRecord(test::ReadBytes(home / "TALVEN.CFG"));
  EXPECT_TRUE(fs::exists(fs::path(record.inputFolder) / "MY LONG PLAN.dwg"));
}

}  // namespace
}  // namespace talven::cli
