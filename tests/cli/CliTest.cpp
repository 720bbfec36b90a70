// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "cli/Cli.h"
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "InProcessCli.h"
#include "RowName.h"
#include "cli/Command.h"
#include "core/config/ConfigRecord.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "platform/Faults.h"
#include "platform/Platform.h"
#include "platform/TempNames.h"
#ifndef _WIN32
#include "CliProcess.h"
#endif
#include "TempDir.h"

namespace talven::cli {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::Touch;

using test::CliRun;

// Fixture for the tests that run commands inside the test process. GoogleTest builds a new fixture
// for each test, so every test has a home folder of its own, and its first command that gets as
// far as the settings acts as a first start. Cli() runs one command against that folder; Config()
// and Record() then read TALVEN.CFG back from the disk. An expectation on them therefore shows
// what a run stored, not what it held in memory.
class CliTest : public ::testing::Test {
 protected:
  // talven-cli --home <the test's folder> ARGS, in process.
  CliRun Cli(std::vector<std::string> args) const {
    return test::RunCliIn(home.Path().string(), std::move(args));
  }
  // Reads the file anew at each call. A test that expects no change keeps a copy from before the
  // run and compares the bytes, which also shows a change that decoding into a ConfigRecord might
  // not.
  std::string Config() const { return ReadBytes(home / "TALVEN.CFG"); }
  ConfigRecord Record() const { return DecodeRecord(Config()); }

  test::TempDir home;
};

// The command run only prints, and nothing is prepared for it, so the folders and the record must
// come from the start itself. Other tests rely on this: they run settings first merely to have
// REL14DWG, SCRIPTS and a complete record to work on.
TEST_F(CliTest, TheFirstStartCreatesTheSettingsAndTheDefaultFolders) {
  const CliRun run = Cli({"settings"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_directory(home / "SCRIPTS"));
  EXPECT_TRUE(fs::is_directory(home / "A2KFILES"));
  EXPECT_EQ(Config().size(), kRecordSize);
}

// Cuts each printed line at its first equals sign and holds the names against RecordFields(), so a
// field added to the record has to be printed too.
TEST_F(CliTest, SettingsPrintsEveryFieldInTheOrderOfTheFile) {
  const CliRun run = Cli({"settings"});
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> names;
  while (std::getline(lines, line)) names.push_back(line.substr(0, line.find('=')));
  // ASSERT rather than EXPECT, since front() and back() below are undefined on an empty vector.
  ASSERT_EQ(names.size(), RecordFields().size());
  EXPECT_EQ(names.front(), "scriptPath");
  EXPECT_EQ(names.back(), "newReleaseOutputFolderDisplay");
  // The line break in front ties the name to the start of a line, so that a longer name ending in
  // the same letters cannot match; the one behind it ends the value.
  EXPECT_NE(run.out.find("\nscriptName=MYSCRIPT\n"), std::string::npos);
  EXPECT_NE(run.out.find("\ntwoLineCommands= projectname project1\n"), std::string::npos);
  EXPECT_NE(run.out.find("\npurgeRepeat=1\n"), std::string::npos);
  // The reserved bytes are no setting: they are not printed here, and set refuses them by name in
  // the usage table below.
  EXPECT_EQ(run.out.find("reserved"), std::string::npos);
}

// Follows one conversion from set to the script's bytes and on to the record. The input folder's
// name holds a blank and the output folder's does not, so both ways of writing a path, quoted and
// bare, occur in one line.
TEST_F(CliTest, SetThenWriteGivesTheExactScriptAndStoresWhatOkStores) {
  fs::create_directories(home / "My Drawings");
  Touch(home / "My Drawings/Site plan.dwg");
  Touch(home / "My Drawings/A.DWG");
  const std::string in = home / "My Drawings";
  const std::string out = home / "REL13DWG";
  ASSERT_EQ(Cli({"set", "inputFolder=" + in, "longFilenames=1", "scriptName=JOB",
                 "inputFolderDisplay=" + home / "a/rather/long/display/copy/of/the/folder"})
                .status,
            0);

  const CliRun run = Cli({"write", "r13"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Created [ " + (home / "SCRIPTS/JOB.SCR") + " ] file\n");
  // Site plan.dwg appears as Site_plan.dwg because listing renames the file before the line is
  // written. Its path keeps the quotes all the same, as the folder My Drawings still holds a
  // blank. Lines end in a carriage return and a line feed, except the last: _RESUME is followed by
  // one blank and nothing more.
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/JOB.SCR"),
            "_OPEN \"" + in + test::kSep + "A.DWG\" _SAVEAS _R13 " + out + test::kSep +
                "A.DWG _QUIT _Y\r\n" + "_OPEN \"" + in + test::kSep +
                "Site_plan.dwg\" _SAVEAS _R13 " + out + test::kSep +
                "Site_plan.dwg _QUIT _Y\r\n_RESUME ");
  EXPECT_TRUE(fs::exists(home / "My Drawings/Site_plan.dwg"));  // renamed when listed

  const ConfigRecord record = Record();
  // The path is stored without its .SCR extension, although the file written has one.
  EXPECT_EQ(record.scriptPath, home / "SCRIPTS/JOB");
  // 1 because the drawings come from My Drawings and go to REL13DWG; the next test has one folder
  // for both and expects 0.
  EXPECT_EQ(record.foldersDiffer, 1);
  EXPECT_LE(record.inputFolderDisplay.size(), 42u);  // shown shortened, stored as shown
  EXPECT_NE(record.inputFolderDisplay.find(". . ."), std::string::npos);
}

// REL14DWG is where drawings are read from by default, so making it the output folder too means
// that each drawing is saved over itself. AutoCAD then asks whether to replace the file, and the
// line has to carry the _Y after the second path, or the next word, _QUIT, would be taken as the
// answer.
TEST_F(CliTest, WriteR14WithTheSameFoldersAnswersTheReplaceQuestion) {
  ASSERT_EQ(Cli({"set", "r14SaveVerb=1", "r14OutputFolder=" + (home / "REL14DWG")}).status, 0);
  Touch(home / "REL14DWG/P.DWG");
  ASSERT_EQ(Cli({"write", "r14"}).status, 0);
  const std::string folder = home / "REL14DWG";
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), "_OPEN " + folder + test::kSep +
                                                          "P.DWG _SAVE " + folder + test::kSep +
                                                          "P.DWG _Y _QUIT _Y\r\n_RESUME ");
  // The run starts with r14SaveVerb at 1, as set above, and leaves 0 in the record, so the value
  // does not last beyond the write that used it.
  EXPECT_EQ(Record().r14SaveVerb, 0);
  EXPECT_EQ(Record().foldersDiffer, 0);
}

// A write whose script cannot be saved fails: exit 1, the reason told, no success said.
TEST_F(CliTest, AWriteThatCannotSaveItsScriptExitsWithOne) {
  // Makes the default folders first, so that there is a REL14DWG to put the drawing in.
  ASSERT_EQ(Cli({"settings"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  // A folder under the script's name makes the save fail for any user, root included, which a file
  // without write permission would not.
  std::filesystem::create_directories(home / "SCRIPTS/MYSCRIPT.SCR");  // in the way
  // With --overwrite the run gets past the refusal of an existing script, which also exits with 1,
  // and reaches the save that is meant to fail.
  const CliRun run = Cli({"write", "r13", "--overwrite"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_FALSE(run.err.empty());
  EXPECT_EQ(run.out.find("Created"), std::string::npos) << run.out;
}

// One refused call of set: the values are its arguments, in order, and the name labels the case in
// the test's report. GoogleTest needs such names to be unique in their suite and made of letters,
// digits and underscores.
struct RefusedSetRow {
  std::string name;
  std::vector<std::string> values;
};

// Takes WithParamInterface rather than TestWithParam, because CliTest already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class RefusedSetTest : public CliTest, public ::testing::WithParamInterface<RefusedSetRow> {};

// The record is made before it is copied; otherwise the refused run would be the first start, and
// the file it creates would count as a change.
TEST_P(RefusedSetTest, LeavesTheRecordByteForByteUnchanged) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  const std::string before = Config();
  std::vector<std::string> args{"set"};
  args.insert(args.end(), GetParam().values.begin(), GetParam().values.end());
  const CliRun run = Cli(args);
  // Exit status 2 is for a call that is wrong however often it is repeated, 1 for one that failed
  // on the state of the files. The tests below keep the two apart throughout.
  EXPECT_EQ(run.status, 2) << "a value that can never be right is a usage error";
  EXPECT_NE(run.err.find("Nothing was changed."), std::string::npos) << run.err;
  EXPECT_EQ(Config(), before);
}

// The two purge rows lie just outside the range, 0 and 100 against 1 to 99. OneGoodOneRefused sets
// a purgeType besides a value that is refused, so it shows that set checks all its arguments
// before it stores the first. In FolderWithAControlCharacter the argument holds a backslash, x, 0
// and A as four characters, which set has to turn into one byte before its check can find the
// control character.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedSetTest,
    ::testing::Values(RefusedSetRow{"NoPurgePass", {"purgeRepeat=0"}},
                      RefusedSetRow{"OneHundredPurgePasses", {"purgeRepeat=100"}},
                      RefusedSetRow{"ZoomModeOutOfRange", {"zoomMode=3"}},
                      RefusedSetRow{"NotANumber", {"longFilenames=yes"}},
                      RefusedSetRow{"OneGoodOneRefused", {"purgeType=7", "copyPasteOutputType=4"}},
                      RefusedSetRow{"TextLongerThanItsField",
                                    {"scriptName=" + std::string(256, 'n')}},
                      // What the writers would refuse is refused when it is set.
                      RefusedSetRow{"FolderWithADoubleQuote", {"r13OutputFolder=/x/a\"b"}},
                      RefusedSetRow{"FolderWithAControlCharacter", {"inputFolder=/x/a\\x0Ab"}},
                      RefusedSetRow{"EntityNameWithABlank", {"entityName=OLD BORDER"}},
                      RefusedSetRow{"EntityNameThatIsAutoLisp", {"entityName=(command)"}}),
    test::RowName<RefusedSetRow>);

// A relative folder is stored as the full path it names from here, since AutoCAD would
// take it from a folder of its own; one read from a record is refused, by its field.
TEST_F(CliTest, FoldersAreStoredAsFullPathsAndARelativeOneIsRefused) {
  // An empty folder must stay empty: made into a full path, it would become the current folder.
  // The relative one is compared with AbsolutePath called here, which works because the command
  // ran in this process and so from the same current folder.
  ASSERT_EQ(Cli({"set", "inputFolder=cad/in", "spareFolder="}).status, 0);
  EXPECT_EQ(Record().inputFolder, platform::AbsolutePath("cad/in"));
  EXPECT_EQ(Record().spareFolder, "");

  // Since set would turn the folder into a full path, the relative one is encoded into the file's
  // bytes and written directly, past the checks of set. The tests below that need a record set
  // would not make do the same.
  ConfigRecord record = Record();
  record.inputFolder = "cad/in";
  std::string image = Config();
  EncodeRecord(record, image);
  test::WriteBytes(home / "TALVEN.CFG", image);
  // Both commands read the input folder, so both have to refuse it. The exit status is 1, not 2:
  // the arguments are right and the stored record is not.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list"}, std::vector<std::string>{"write", "r13"}}) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_NE(run.err.find("The folder kept in inputFolder, cad/in, is no full path"),
              std::string::npos)
        << run.err;
  }
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// What settings prints, set back line by line, is the same record, byte for byte.
TEST_F(CliTest, SettingsSetBackLineByLineGiveTheSameRecord) {
  // The three texts are chosen for what printing and parsing could confuse: backslashes that
  // belong to the value, a backslash followed by x and two digits that must not come back as one
  // byte, and a byte beyond ASCII. They go in through EncodeRecord, so that the printing is tested
  // on values that set has not touched.
  ASSERT_EQ(Cli({"settings"}).status, 0);
  ConfigRecord record = Record();
  // Joined to the home folder so that it is a full path already, which set leaves as it is.
  record.inputFolder = home / "C:\\DWG\\x41";  // backslashes and an escape's look-alike
  record.inputFolderDisplay = "not a tab: \\x09";
  record.scriptFolderDisplay = "high \xE9";
  std::string image = Config();
  EncodeRecord(record, image);
  test::WriteBytes(home / "TALVEN.CFG", image);
  const CliRun printed = Cli({"settings"});
  ASSERT_EQ(printed.status, 0);
  // Each line back as `while IFS= read -r line; do talven-cli set "$line"; done` gives it.
  std::istringstream lines(printed.out);
  // Each line goes back as one whole argument in a run of its own. EXPECT lets the loop go on
  // after a refused line, so one failing run names every line that does not survive.
  for (std::string line; std::getline(lines, line);) {
    const CliRun set = Cli({"set", line});
    EXPECT_EQ(set.status, 0) << line << ": " << set.err;
  }
  EXPECT_EQ(Config(), image);
}

TEST_F(CliTest, ARefusedValueIsToldByItsLimitsAndTheEdgesAreTaken) {
  // The whole of the error output is compared: each message has a line of its own, each with the
  // program's name in front, and the reason comes before the word that nothing changed.
  EXPECT_EQ(Cli({"set", "purgeRepeat=0"}).err,
            "talven-cli: The value of purgeRepeat must be between 1 and 99.\n"
            "talven-cli: Nothing was changed.\n");
  // 99 is the top of the range that the message gives, so it must be taken, while the table above
  // has 100 refused. The display copy of 60 letters is taken with it.
  EXPECT_EQ(Cli({"set", "purgeRepeat=99", "a2kOutputFolderDisplay=" + std::string(60, 'a')}).status,
            0);
  EXPECT_EQ(Record().purgeRepeat, 99);
}

// What talven-cli says to arguments that it refuses before it touches any file, or that it
// answers without one.
struct UsageRow {
  std::string name;
  std::vector<std::string> args;
  int status;
  // Given without the program's name, which the test puts in front. Rows with status 0 leave it
  // empty, as it is compared only when kExitUsage is expected.
  std::string said;  // the first line of the usage error
};

// Stands apart from CliTest, whose Cli() always passes --home. Here the option must be absent, so
// that the current folder is the home folder.
class CliUsageTest : public ::testing::TestWithParam<UsageRow> {};

// Runs the arguments from inside an empty folder and looks whether it is still empty afterwards. A
// command that opened its settings before it had checked its arguments would leave TALVEN.CFG and
// the default folders there.
TEST_P(CliUsageTest, IsAnsweredWithoutTouchingTheHomeFolder) {
  const UsageRow& row = GetParam();
  test::TempDir home;
  // In the test's folder, the home folder when --home is not given.
  const fs::path previous = fs::current_path();
  // The current folder belongs to the whole process, so it is put back straight after the run:
  // before any expectation, and before the destructor of home has to remove the folder.
  fs::current_path(home.Path());
  Output out, err;
  const int status = RunCli(row.args, out, err);
  fs::current_path(previous);
  EXPECT_EQ(status, row.status) << err.str();
  if (row.status == kExitUsage) {
    // Only the first line is compared exactly; the hint to --help that follows is looked for on
    // its own, by its end.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "talven-cli: " + row.said);
    EXPECT_NE(err.str().find("--help'."), std::string::npos);
  }
  EXPECT_TRUE(fs::is_empty(home.Path()));
}

// Some rows hold something valid before the mistake: SetOfNoSuchSetting begins with scriptName=OK,
// and ShowOfTwoScripts with a script name that is accepted. They show that the command looks at
// all of its arguments before it acts on the first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsageTest,
    ::testing::Values(
        UsageRow{"Help", {"--help"}, 0, ""}, UsageRow{"CommandHelp", {"write", "--help"}, 0, ""},
        UsageRow{"Version", {"--version"}, 0, ""}, UsageRow{"NoCommand", {}, 2, "no command given"},
        UsageRow{"UnknownMainOption", {"--bogus"}, 2, "unknown option '--bogus'"},
        UsageRow{"UnknownCommand", {"nosuch"}, 2, "unknown command 'nosuch'"},
        UsageRow{"WriteWithoutFunction", {"write"}, 2, "write needs FUNCTION"},
        UsageRow{"UnknownFunction", {"write", "r99"}, 2, "unknown function 'r99'"},
        UsageRow{"AsWithoutPath", {"write", "r13", "--as"}, 2, "--as needs PATH"},
        UsageRow{"AsWithAnEmptyPath", {"write", "r13", "--as="}, 2, "--as needs PATH"},
        UsageRow{
            "SwitchWithAValue", {"write", "r13", "--overwrite=1"}, 2, "--overwrite takes no value"},
        UsageRow{"SetWithoutValues", {"set"}, 2, "set needs NAME=VALUE..."},
        UsageRow{"SetWithoutEquals", {"set", "noequals"}, 2, "'noequals' is not NAME=VALUE"},
        UsageRow{"SetOfNoSuchSetting",
                 {"set", "scriptName=OK", "nosuch=1"},
                 2,
                 "there is no setting named nosuch"},
        UsageRow{"SetOfTheReservedBytes",
                 {"set", "reserved=1"},
                 2,
                 "there is no setting named reserved"},
        UsageRow{"UnknownListOption", {"list", "--all"}, 2, "unknown option '--all'"},
        UsageRow{"ListWithAnOperand", {"list", "x"}, 2, "list takes no arguments"},
        UsageRow{"SettingsWithAnOperand", {"settings", "x"}, 2, "settings takes no arguments"},
        UsageRow{"ScriptsWithAnOperand", {"scripts", "x"}, 2, "scripts takes no arguments"},
        UsageRow{"ShowWithoutScript", {"show"}, 2, "show needs SCRIPT"},
        UsageRow{"ShowOfTwoScripts", {"show", "A.SCR", "B.SCR"}, 2, "unexpected argument 'B.SCR'"},
        UsageRow{"RemoveWithoutLines", {"remove", "A.SCR"}, 2, "remove needs LINE..., --done or --gone"},
        UsageRow{
            "RemoveOfNoScript", {"remove", "notes.txt", "1"}, 2, "'notes.txt' is not a .SCR file"}),
    test::RowName<UsageRow>);

// A home folder that is not there is made, with its parents, as a first start makes its
// folders; one that cannot be made is named at once.
TEST_F(CliTest, AHomeFolderThatDoesNotExistIsMadeOrNamed) {
  // Calls RunCli directly, because Cli() would pass the test's own folder as --home, and that
  // folder exists.
  Output out, err;
  EXPECT_EQ(RunCli(std::vector<std::string>{"--home", home / "new/home", "settings"}, out, err), 0)
      << err.str();
  EXPECT_TRUE(fs::exists(home / "new/home/TALVEN.CFG"));
  EXPECT_TRUE(fs::is_directory(home / "new/home/SCRIPTS"));

  // A plain file stands where a parent folder would have to be, so the home folder cannot be made,
  // whoever runs the test.
  test::WriteBytes(home / "file", "x");
  Output out2, err2;
  EXPECT_EQ(RunCli(std::vector<std::string>{"--home", home / "file/home", "settings"}, out2, err2),
            1);
  EXPECT_NE(err2.str().find("The home folder " + (home / "file/home")), std::string::npos)
      << err2.str();
}

// Each command is declared once: its usage in --help and its entry in the manual page
// come from that declaration, and the manual tells of every command.
TEST(CliDeclarations, TheHelpAndTheManualShowEachCommandAsDeclared) {
  // The manual is read from the source tree, whose path the build passes in as TALVEN_SOURCE_DIR,
  // so the tests need the sources at hand when they run.
  const std::string manual = ReadBytes(fs::path(TALVEN_SOURCE_DIR) / "doc/man/talven-cli.1");
  Output mainHelp, unused;
  ASSERT_EQ(RunCli(std::vector<std::string>{"--help"}, mainHelp, unused), 0);
  // Going through Commands() covers a new command without a change here. It also means that the
  // test fails until the manual has an entry for it.
  for (const Command* command : Commands()) {
    const std::string name(command->name);
    Output help, err;
    ASSERT_EQ(RunCli(std::vector<std::string>{name, "--help"}, help, err), 0);
    EXPECT_EQ(help.str(), CommandHelp(*command));
    EXPECT_TRUE(help.str().starts_with("Usage: talven-cli " + name)) << help.str();
    // The synopsis has to be the whole line after .TP, the man macro that starts a labelled
    // paragraph, so an entry with other words on that line is not accepted.
    EXPECT_NE(manual.find(".TP\n" + ManualSynopsis(*command) + "\n"), std::string::npos)
        << "the manual should give " << name << " as: " << ManualSynopsis(*command);
    // The two blanks in front and the one behind keep a name from being found inside a longer one
    // or in running text.
    EXPECT_NE(mainHelp.str().find("\n  " + name + " "), std::string::npos) << name;
  }
  // The loop compares generated text with other generated text and could not see both go wrong
  // together, so one command is held against fixed words. Checking the start and the end leaves
  // room for options to be added between them.
  const Command* write = FindCommand("write");
  EXPECT_TRUE(UsageLine(*write).starts_with("talven-cli write FUNCTION [--overwrite] [--as PATH]"));
  EXPECT_TRUE(UsageLine(*write).ends_with(" [DRAWING...]"));
  // In the manual the hyphens of options are written with a backslash, the roff form for a plain
  // hyphen-minus that can be copied as typed.
  EXPECT_TRUE(ManualSynopsis(*write).starts_with(
      "\\fBwrite\\fR \\fIFUNCTION\\fR [\\fB\\-\\-overwrite\\fR] [\\fB\\-\\-as\\fR \\fIPATH\\fR]"));
}

// Everything after -- is an operand, for names that begin with a dash.
// The documents state each fact as the program has it: the synopsis made from the
// declarations, every default folder the first start makes and how many, the values of
// the number settings, every function.
TEST(CliDeclarations, TheDocumentsSayWhatTheProgramDoes) {
  const fs::path source(TALVEN_SOURCE_DIR);
  // A document's text with its markup taken out and its lines joined.
  const auto plain = [](std::string text) {
    // Takes out each mark wherever it occurs, searching again from the start after every removal
    // until none is left.
    for (const std::string_view mark : {"`", "<code>", "</code>", "\\fB", "\\fR"}) {
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.erase(at, mark.size());
    }
    // Joins the lines so that a phrase is found even where the document wraps it. Each line break
    // becomes one blank and nothing else is squeezed, so a continuation line that is indented
    // would still break a phrase in two.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  const std::string readme = ReadBytes(source / "README.md");
  const std::string guide = ReadBytes(source / "doc/guide/index.html");
  const std::string manual = ReadBytes(source / "doc/man/talven.1");
  std::string synopsis = Synopsis();
  // Looked for in the text as it stands, since the fences are part of what is expected. The
  // synopsis has to end in a line break for the closing fence to get a line of its own.
  EXPECT_NE(readme.find("```\n" + synopsis + "```\n"), std::string::npos)
      << "the README's synopsis should read:\n" << synopsis;
  // Drops that last line break, because the guide closes its pre element directly after the final
  // word.
  synopsis.pop_back();
  EXPECT_NE(guide.find("<pre>" + synopsis + "</pre>"), std::string::npos)
      << "the guide's synopsis should read:\n" << synopsis;

  std::string folders;
  // Joins the names as a sentence would: three folders X, Y and Z give "X, Y and Z". The test for
  // the first name comes before the test for the last, so a single folder would get no "and" in
  // front.
  const std::span<const char* const> made = kDefaultFolders;
  for (std::size_t i = 0; i < made.size(); ++i)
    folders += (i == 0 ? "" : i + 1 == made.size() ? " and " : ", ") + std::string(made[i]);
  const char* const kCounts[] = {"", "one", "two", "three", "four", "five", "six", "seven",
                                 "eight", "nine", "ten", "eleven", "twelve"};
  // The number of folders is the index of its word, with the empty text as the filler for none.
  // Twelve is the last word there is, and a thirteenth folder would read past the array, hence the
  // ASSERT; the table has to grow first.
  ASSERT_LT(made.size(), std::size(kCounts));
  const std::string count = kCounts[made.size()];
  for (const auto& [name, text] : {std::pair{"README.md", &readme}, std::pair{"guide", &guide},
                                   std::pair{"talven.1", &manual}})
    EXPECT_NE(plain(*text).find(folders), std::string::npos) << name << " should list " << folders;
  EXPECT_NE(plain(readme).find("the " + count + " folders"), std::string::npos);
  EXPECT_NE(plain(manual).find("the " + count + " default folders"), std::string::npos);

  // The values of the number settings, as set --help gives them.
  EXPECT_NE(plain(ReadBytes(source / "doc/man/talven-cli.1")).find(ValueRanges()),
            std::string::npos)
      << "the manual's set should give: " << ValueRanges();

  // Each function's key must stand in code markup in both documents, so the raw texts are searched
  // here and not the plain ones, which have lost the marks.
  for (const ScriptFunction& function : ScriptFunctions()) {
    EXPECT_NE(readme.find("`" + std::string(function.key) + "`"), std::string::npos)
        << function.key;
    EXPECT_NE(guide.find("<code>" + std::string(function.key) + "</code>"), std::string::npos)
        << function.key;
  }
}

// The same name is given twice, with and without the two dashes: behind them it names a script,
// without them it is read as an option, and the call is a usage error before any file is opened.
TEST_F(CliTest, OperandsAfterTwoDashesMayBeginWithADash) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "SCRIPTS/-X.SCR", "A\r\nB\r\n_RESUME ");
  const CliRun removed = Cli({"remove", "--", "-X.SCR", "1"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/-X.SCR"), "B\r\n_RESUME ");
  EXPECT_EQ(Cli({"remove", "-X.SCR", "1"}).status, 2);  // without --, an unknown option
}

// Three writes against a script that is already there. The plain one is refused and leaves both
// the script and the record as they were; --as writes beside it; --overwrite replaces it.
TEST_F(CliTest, AnExistingScriptIsKeptUnlessOverwriteOrAnotherPathIsGiven) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  test::WriteBytes(home / "SCRIPTS/MYSCRIPT.SCR", "mine");
  const std::string before = Config();

  const CliRun refused = Cli({"write", "r12"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "talven-cli: The script file " + (home / "SCRIPTS/MYSCRIPT.SCR") +
                             " exists already: give --overwrite to replace it, or --as PATH to "
                             "write another.\n");
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), "mine");
  EXPECT_EQ(Config(), before);

  ASSERT_EQ(Cli({"write", "r12", "--as", home / "SCRIPTS/other.scr"}).status, 0);
  // The path given ended in .scr in small letters; the record holds it without the extension, and
  // the file is looked for with .SCR.
  EXPECT_EQ(Record().scriptPath, home / "SCRIPTS/other");
  EXPECT_TRUE(fs::exists(home / "SCRIPTS/other.SCR"));
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), "mine");

  ASSERT_EQ(Cli({"write", "r12", "--overwrite"}).status, 0);
  EXPECT_TRUE(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR").starts_with("_OPEN "));
  // Back to MYSCRIPT although the run before went to another path: --as gives the place for one
  // write and does not change the script's name for later ones.
  EXPECT_EQ(Record().scriptPath, home / "SCRIPTS/MYSCRIPT");
}

// The files are made, and named on the command line, in an order that is not the sorted one, so A
// before C in the script shows that the listing sets the order and not the arguments.
TEST_F(CliTest, NamedDrawingsAreWrittenInListOrderAndAnUnknownOneWritesNothing) {
  for (const char* name : {"C.DWG", "A.DWG", "B.DWG"}) Touch(home.Home() + name);
  ASSERT_EQ(Cli({"set", "inputFolder=" + home.Path().string()}).status, 0);
  ASSERT_EQ(Cli({"write", "r13", "C.DWG", "A.DWG"}).status, 0);
  const std::string script = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  EXPECT_LT(script.find(test::kSep + "A.DWG"), script.find(test::kSep + "C.DWG"));
  EXPECT_EQ(script.find(test::kSep + "B.DWG"), std::string::npos);

  // Without this the next run could also end with 1 because the script exists, and the check that
  // no script was written would have nothing to show.
  fs::remove(home / "SCRIPTS/MYSCRIPT.SCR");
  const CliRun run = Cli({"write", "r13", "A.DWG", "Z.DWG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The drawing Z.DWG is not among the drawings listed in"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// The new script name is in the record although no script was written, so the settings are stored
// before the output folder is looked at. The copypaste test further down expects the opposite
// order.
TEST_F(CliTest, AMissingOutputFolderIsReportedAndTheSettingsStayStored) {
  ASSERT_EQ(Cli({"set", "scriptName=KEPT"}).status, 0);
  fs::remove(home / "REL13DWG");
  const CliRun run = Cli({"write", "r13"});
  EXPECT_EQ(run.status, 1);
  // The message of the dialogs, and the path with the system's words for what failed.
  EXPECT_EQ(run.err, "talven-cli: Path to Converted R13 files does not exist. (" +
                         (home / "REL13DWG") + ": " + std::strerror(ENOENT) + ")\n");
  EXPECT_EQ(Record().scriptPath, home / "SCRIPTS/KEPT");
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/KEPT.SCR"));
}

// Takes one drawing through the three values of outputRelease. With 0 the file keeps its blank,
// and its path is quoted. With 1 it is renamed and saved as release 14 into ConvR14, and
// r14SaveVerb becomes 1, so the r14 write that follows says _SAVE. With 2 the lines save as
// release 13, and the verb is 0. The order counts, as each step starts from the file name and the
// record that the last one left.
TEST_F(CliTest, WriteA2000FollowsTheOutputChoiceAndTheRelease14RunSavesAgain) {
  fs::create_directories(home / "In");
  Touch(home / "In/Site plan.DWG");
  const std::string in = home / "In/";
  ASSERT_EQ(Cli({"set", "inputFolder=" + home / "In", "longFilenames=1"}).status, 0);

  ASSERT_EQ(Cli({"write", "a2000"}).status, 0);
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), "_OPEN \"" + in + "Site plan.DWG\" _SAVE \"" +
                                                          (home / "A2KFILES/Site plan.DWG") +
                                                          "\" _QUIT _Y\r\n_RESUME ");
  EXPECT_TRUE(fs::exists(home / "In/Site plan.DWG"));  // the A2K step renames nothing

  ASSERT_EQ(Cli({"set", "outputRelease=1"}).status, 0);
  ASSERT_EQ(Cli({"write", "a2000", "--overwrite"}).status, 0);
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + in + "Site_plan.DWG _SAVEAS _R14 " + (home / "ConvR14/Site_plan.DWG") +
                " _QUIT _Y\r\n_RESUME ");
  EXPECT_EQ(Record().r14SaveVerb, 1);

  ASSERT_EQ(Cli({"write", "r14", "--overwrite"}).status, 0);
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), "_OPEN " + in + "Site_plan.DWG _SAVE " +
                                                          (home / "ConvR14/Site_plan.DWG") +
                                                          " _QUIT _Y\r\n_RESUME ");

  ASSERT_EQ(Cli({"set", "outputRelease=2"}).status, 0);
  ASSERT_EQ(Cli({"write", "a2000", "--overwrite"}).status, 0);
  EXPECT_NE(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR").find(" _SAVEAS _R13 " + (home / "REL13DWG/")),
            std::string::npos);
  EXPECT_EQ(Record().r14SaveVerb, 0);
}

// The value 5 is put straight into the file, past the checks of set. The refusal must name the
// setting and its range, and leave both the record and the scripts folder alone.
TEST_F(CliTest, WriteA2000RefusesAStoredChoiceOutsideItsOutputs) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  ConfigRecord record = Record();
  record.outputRelease = 5;
  std::string image = Config();
  EncodeRecord(record, image);
  test::WriteBytes(home / "TALVEN.CFG", image);
  // Gives the run a drawing to write, so that it cannot fail for an empty list instead of the
  // stored choice.
  Touch(home / "REL14DWG/A.DWG");

  const CliRun run = Cli({"write", "a2000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "talven-cli: The a2000 function has no output 5: set outputRelease to 0 to 2. Nothing "
            "was written.\n");
  EXPECT_EQ(Config(), image);
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// Copying through the clipboard loses the old file name, so the line has to give the output in
// full: DXFFILES, the renamed drawing and the extension .dxf in place of .DWG.
TEST_F(CliTest, WriteCopyPasteRenamesAndWritesTheFormatChosen) {
  ASSERT_EQ(Cli({"set", "longFilenames=1", "copyPasteOutputType=3", "zoomMode=0"}).status, 0);
  Touch(home / "REL14DWG/Site plan.DWG");
  ASSERT_EQ(Cli({"write", "copypaste"}).status, 0);
  // In an AutoCAD script a blank counts as the Enter key, so the runs of several blanks are
  // answers to prompts and not layout. One blank more or less would shift everything after it,
  // which is why the whole line is compared.
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + (home / "REL14DWG/Site_plan.DWG") +
                " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _DXFOUT " +
                (home / "DXFFILES/Site_plan.dxf") + " 16 _QUIT _Y\r\n_RESUME ");
}

// With copyPasteOutputType at 1 the output belongs in REL13DWG, which is removed here. Unlike
// write r13 above, this write looks at the folder before it stores anything, so the record is
// compared byte for byte.
TEST_F(CliTest, WriteCopyPasteRefusesAMissingFolderOfTheFormatBeforeStoring) {
  ASSERT_EQ(Cli({"set", "copyPasteOutputType=1"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  fs::remove(home / "REL13DWG");
  const std::string before = Config();
  const CliRun run = Cli({"write", "copypaste", "--overwrite"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talven-cli: Path to converted R13 files does not exist. (" +
                         (home / "REL13DWG") + ": " + std::strerror(ENOENT) + ")\n");
  EXPECT_EQ(Config(), before);
}

// The blank that begins the commands is part of the value and has to survive set: it is the one
// blank between the drawing's path and zoom, and without it the two would run together.
TEST_F(CliTest, WriteTwoLineRunsTheCommandsSet) {
  ASSERT_EQ(Cli({"set", "twoLineCommands= zoom e"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  ASSERT_EQ(Cli({"write", "twoline"}).status, 0);
  const std::string drawing = home / "REL14DWG/A.DWG";
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + drawing + " zoom e\r\n_SAVE " + drawing + " _Y\r\n_RESUME ");
}

// A line break inside the value would end the drawing's first line early and leave the rest as a
// line of its own. The commands set before must still be there after the refusal.
TEST_F(CliTest, SetRefusesALineBreakInTheTwoLineCommands) {
  ASSERT_EQ(Cli({"set", "twoLineCommands= zoom e"}).status, 0);
  const CliRun refused = Cli({"set", "twoLineCommands= zoom e\n_ERASE _ALL"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "talven-cli: The value of twoLineCommands holds a line break or another control "
            "character, which would break the script's lines. Separate commands with blanks.\n"
            "talven-cli: Nothing was changed.\n");
  EXPECT_EQ(Record().twoLineCommands, " zoom e");
}

// purgeRepeat=2 gives the same line twice, one for each pass. The file keeps the blank in its name
// although longFilenames is 1, so purge does not rename, and both of its paths are quoted.
TEST_F(CliTest, WritePurgeWritesWhatSetStoredWithoutTheFirstOpeningReset) {
  ASSERT_EQ(Cli({"set", "purgeMode=0", "purgeType=4", "includeEntityName=1", "entityName=DASHED",
                 "outputRelease=0", "purgeRepeat=2", "longFilenames=1"})
                .status,
            0);
  Touch(home / "REL14DWG/A B.DWG");
  ASSERT_EQ(Cli({"write", "purge"}).status, 0);
  const std::string line = "_OPEN \"" + (home / "REL14DWG/A B.DWG") +
                           "\" purge _Ltypes DASHED _n _resume _SAVE \"" +
                           (home / "Dwgfiles/A B.DWG") + "\" _QUIT _Y\r\n";
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), line + line + "_RESUME ");
  EXPECT_EQ(Record().foldersDiffer, 1);

  // A carriage return alone is refused as well as a line feed, as either would break the script's
  // lines.
  EXPECT_EQ(Cli({"set", "entityName=A\rB"}).status, 2);
  // With purgeMode=1 a quoted text follows purge where the kind and the name stood before. Only
  // the beginning of the script is compared.
  ASSERT_EQ(Cli({"set", "purgeMode=1"}).status, 0);
  ASSERT_EQ(Cli({"write", "purge", "--overwrite"}).status, 0);
  EXPECT_TRUE(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR")
                  .starts_with("_OPEN \"" + (home / "REL14DWG/A B.DWG") + "\" purge \""));
}

// By their bytes, capitals sort before small letters and JOB.SCR would come first; b.scr in front
// shows that letter case does not count. The name that begins with a dot is left out.
TEST_F(CliTest, ScriptsListsTheScriptsAsTheViewerDoes) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "SCRIPTS/JOB.SCR", "x");
  test::WriteBytes(home / "SCRIPTS/b.scr", "x");
  test::WriteBytes(home / "SCRIPTS/.old.SCR", "x");
  EXPECT_EQ(Cli({"scripts"}).out, "b.scr\nJOB.SCR\n");
}

TEST_F(CliTest, ShowNumbersTheLinesOfAScriptNamedOrGivenByPath) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "SCRIPTS/JOB.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
  const CliRun shown = Cli({"show", "JOB.SCR"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "   1  _OPEN A\n   2  _OPEN B\n   3  _RESUME \n");
  EXPECT_EQ(Cli({"show", home / "SCRIPTS/JOB.SCR"}).out, shown.out);
  EXPECT_EQ(Cli({"show", "NONE.SCR"}).status, 1);
}

// The numbers run from 1 to the count of lines, the _RESUME line included, so with three lines
// both 0 and 4 are refused, and so is a text that is no number. After a removal the script becomes
// the one kept in scriptPath.
TEST_F(CliTest, RemoveSavesTheScriptWithoutTheLinesNumbered) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "SCRIPTS/JOB.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
  const std::string before = ReadBytes(home / "SCRIPTS/JOB.SCR");
  for (const char* line : {"0", "4", "x"}) {
    const CliRun refused = Cli({"remove", "JOB.SCR", line});
    EXPECT_EQ(refused.status, 2) << line;
    EXPECT_NE(refused.err.find("the script has lines 1 to 3"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/JOB.SCR"), before);

  const CliRun removed = Cli({"remove", "JOB.SCR", "2"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.out, "Created [ " + (home / "SCRIPTS/JOB.SCR") + " ] file\n");
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/JOB.SCR"), "_OPEN A\r\n_RESUME ");
  EXPECT_EQ(Record().scriptPath, home / "SCRIPTS/JOB");

  // The script to view cannot be stored: nothing is removed, and nothing says Created.
  test::WriteBytes(home / "SCRIPTS/OTHER.SCR", "_OPEN A\r\n_OPEN B\r\n_RESUME ");
  // The plan is asked before each file call and answers with the error to fail it with, or 0 to
  // let it pass. It fails just the rename onto TALVEN.CFG, the step that puts a newly written
  // record in place, so other files are handled as usual.
  platform::SetFaultPlan({.before = [](long, platform::FileCall kind, const std::string& path) {
    return kind == platform::FileCall::Rename && path.ends_with("TALVEN.CFG") ? EIO : 0;
  }});
  const CliRun unstored = Cli({"remove", "OTHER.SCR", "1"});
  // The plan holds for the whole process, so it is cleared before anything else runs; otherwise
  // later commands that store the record would fail too.
  platform::SetFaultPlan({});
  EXPECT_EQ(unstored.status, 1);
  EXPECT_EQ(unstored.out, "");
  // Still whole, which means that the record is stored before the script is touched. In the other
  // order the lines would be gone although the command had failed.
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/OTHER.SCR"), "_OPEN A\r\n_OPEN B\r\n_RESUME ");
  EXPECT_EQ(Record().scriptPath, home / "SCRIPTS/JOB");

#ifndef _WIN32
  // A script the user may not write: the caption, the path and the system's words.
  if (::getuid() != 0) {
    // Left out for root, who may write a file whatever its permissions say, so that the refusal
    // would not come.
    fs::permissions(home / "SCRIPTS/JOB.SCR", fs::perms::owner_read);
    const CliRun kept = Cli({"remove", "JOB.SCR", "1"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "talven-cli: Cannot Open SCR file: " + (home / "SCRIPTS/JOB.SCR") + " (" +
                            std::strerror(EACCES) + ")\n");
    EXPECT_EQ(ReadBytes(home / "SCRIPTS/JOB.SCR"), "_OPEN A\r\n_RESUME ");
  }
#endif
}

// A tree of drawings: listed by their paths under the input folder when asked, chosen
// by pattern or from a file of names, and saved under the same paths.
class CliTreeTest : public CliTest {
 protected:
  // Builds three drawings, one at each depth, and runs before each test of the fixture. The parent
  // folders are made first, since a file cannot be made in a folder that is not there.
  void SetUp() override {
    for (const char* file : {"tree/A.DWG", "tree/Level 1/PLAN.DWG", "tree/Level 1/Deep/B.DWG"}) {
      fs::create_directories(fs::path(home / file).parent_path());
      Touch(home / file);
    }
    // Long names, so that folders are named alike on every system (not by 8.3 names).
    ASSERT_EQ(Cli({"set", "inputFolder=" + home / "tree", "longFilenames=1"}).status, 0);
  }
  // Turns the slashes of a test's path into the separator of the system, as the program prints and
  // writes it.
  static std::string Rel(std::string path) {
    for (char& c : path)
      if (c == '/') c = test::kSep[0];
    return path;
  }
  // Reads the output paths back from the script, in the order of its lines, with the quotes still
  // around those that hold a blank. Lines without a save as release 13, such as _RESUME, are
  // passed over.
  std::vector<std::string> Outputs() const {
    std::vector<std::string> saved;
    std::istringstream lines(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"));
    // The text searched for is 14 characters long, so the path starts at 14 behind its place and
    // ends before _QUIT. In "_OPEN x _SAVEAS _R13 y _QUIT _Y" it is found at 7, the path starts at
    // 21 and _QUIT's blank stands at 22, which leaves a length of 22 - 7 - 14 = 1, the y.
    for (std::string line; std::getline(lines, line);)
      if (const auto at = line.find(" _SAVEAS _R13 "); at != std::string::npos)
        saved.push_back(line.substr(at + 14, line.find(" _QUIT") - at - 14));
    return saved;
  }
};

// The drawings of a folder come before those of its subfolders, and each is shown by its path
// under the input folder.
TEST_F(CliTreeTest, ListShowsSubfoldersOnlyWhenTheSettingAsksForThem) {
  EXPECT_EQ(Cli({"list"}).out, "A.DWG\n");
  ASSERT_EQ(Cli({"set", "includeSubfolders=1"}).status, 0);
  EXPECT_EQ(Cli({"list"}).out,
            "A.DWG\n" + Rel("Level 1/PLAN.DWG") + "\n" + Rel("Level 1/Deep/B.DWG") + "\n");
}

TEST_F(CliTreeTest, RecursiveWritesTheTreeAndMakesTheOutputFoldersForThisRunOnly) {
  // The output folders it makes are no problem for the look before writing, strict or not.
  const CliRun run = Cli({"write", "r13", "--recursive", "--strict"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Two folders are made, Level 1 and Deep inside it; REL13DWG itself exists from the first start
  // and is not counted.
  EXPECT_EQ(run.out, "Created [ " + (home / "SCRIPTS/MYSCRIPT.SCR") +
                         " ] file\n2 output folder(s) made for the drawings of subfolders.\n");
  const std::string out = home / "REL13DWG" + test::kSep;
  // A.DWG stands bare while the other two are quoted, because the blank is in Level 1 and quoting
  // is decided for each path by itself.
  EXPECT_EQ(Outputs(),
            (std::vector<std::string>{out + "A.DWG", "\"" + out + Rel("Level 1/PLAN.DWG") + "\"",
                                      "\"" + out + Rel("Level 1/Deep/B.DWG") + "\""}));
  EXPECT_TRUE(fs::is_directory(home / "REL13DWG/Level 1/Deep"));
  EXPECT_EQ(Record().includeSubfolders, 0);  // the setting stays as it was
}

// Several --match patterns add up: *deep* finds the drawing in Deep and a.* finds A.DWG, both in
// another letter case than the names have, which makes two. The pattern is held against the path
// and not just the file name, or *deep* would find nothing.
TEST_F(CliTreeTest, MatchAndFromChooseTheDrawingsAndAnUnlistedNameWritesNothing) {
  ASSERT_EQ(Cli({"write", "r13", "--recursive", "--match", "*deep*", "--match", "a.*"}).status, 0);
  EXPECT_EQ(Outputs().size(), 2u);

  // Line ends of both kinds and an empty line between the names; the empty line selects nothing,
  // so two drawings remain.
  test::WriteBytes(home / "names.txt", Rel("Level 1/PLAN.DWG") + "\r\n\nA.DWG\n");
  ASSERT_EQ(
      Cli({"write", "r13", "--recursive", "--overwrite", "--from", home / "names.txt"}).status, 0);
  EXPECT_EQ(Outputs().size(), 2u);
  // The NUL is appended as a string of length one, because a literal would end at it.
  test::WriteBytes(home / "names0", Rel("Level 1/Deep/B.DWG") + std::string(1, '\0'));
  ASSERT_EQ(
      Cli({"write", "r13", "--recursive", "--overwrite", "--from", home / "names0", "-0"}).status,
      0);
  EXPECT_EQ(Outputs().size(), 1u);

  const std::string before = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  test::WriteBytes(home / "names.txt", "A.DWG\nNOT THERE.DWG\n");
  const CliRun refused =
      Cli({"write", "r13", "--recursive", "--overwrite", "--from", home / "names.txt"});
  // One name that is not listed stops the whole write, A.DWG included, and the script of the run
  // before stays although --overwrite was given.
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("NOT THERE.DWG is not among"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), before);
  EXPECT_EQ(Cli({"write", "r13", "-0"}).status, 2);  // -0 goes with --from
}

// A list that was given selects exactly its names: an empty one selects nothing, and the
// names are matched as the listing spells them.
struct GivenListRow {
  std::string name;
  std::string list;  // the --from file
  bool nulEnded;
  // Doubles as the sign of which result is expected: when it is empty, the test wants status 1,
  // the words in said and no script.
  std::vector<std::string> written;  // the outputs' names, none when refused
  std::string said;                  // on standard error, when refused
};

class GivenListTest : public CliTreeTest, public ::testing::WithParamInterface<GivenListRow> {};

// Writes the row's list to a file and hands it to --from. It then either checks the refusal and
// returns early, or compares the names saved, in their order, with those expected.
TEST_P(GivenListTest, SelectsExactlyItsNames) {
  const GivenListRow& row = GetParam();
  test::WriteBytes(home / "names", row.list);
  std::vector<std::string> args{"write", "r13", "--recursive", "--from", home / "names"};
  if (row.nulEnded) args.push_back("-0");
  const CliRun run = Cli(args);
  EXPECT_EQ(run.status, row.written.empty() ? 1 : 0) << run.err;
  if (row.written.empty()) {
    EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
    return;
  }
  std::vector<std::string> written;
  for (std::string output : Outputs()) {
    // Takes off the quotes around a path with a blank, two characters in all, before the folder is
    // cut away.
    if (output.starts_with('"')) output = output.substr(1, output.size() - 2);
    // One more than the folder's length, to drop the separator as well: what is left of
    // REL13DWG/A.DWG is A.DWG.
    written.push_back(output.substr((home / "REL13DWG").size() + 1));
  }
  std::vector<std::string> expected;
  for (const std::string& name : row.written) expected.push_back(Rel(name));
  EXPECT_EQ(written, expected);
}

// An empty list must not be taken for no list, which would select every drawing; the first three
// rows hold nothing but line ends or a NUL. EveryMissingNameIsTold looks for the second missing
// name, so a run that stopped at the first would fail. The last row has two right answers, picked
// by kNamesFoldCase: a.dwg is A.DWG where the system ignores letter case, and a missing name
// elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Lists, GivenListTest,
    ::testing::Values(GivenListRow{"EmptyFile", "", false, {}, "No Files Selected!"},
                      GivenListRow{"BlankLines", "\n\r\n\n", false, {}, "No Files Selected!"},
                      GivenListRow{"LoneNul", std::string(1, '\0'), true, {}, "No Files Selected!"},
                      GivenListRow{"AsFindPrintsThem",
                                   "./A.DWG\n./Level 1/Deep/B.DWG\n",
                                   false,
                                   {"A.DWG", "Level 1/Deep/B.DWG"},
                                   ""},
                      GivenListRow{"EveryMissingNameIsTold",
                                   "NOT THERE.DWG\nA.DWG\nNOR THIS.DWG\n",
                                   false,
                                   {},
                                   "NOR THIS.DWG is not among"},
                      GivenListRow{"LetterCaseAsTheSystemComparesNames", "a.dwg\n", false,
                                   platform::kNamesFoldCase ? std::vector<std::string>{"A.DWG"}
                                                            : std::vector<std::string>{},
                                   "a.dwg is not among"}),
    test::RowName<GivenListRow>);

// The listed name stands between the two that are not, and the count in the message is 2, so a
// name that is found neither ends the search nor counts as missing.
TEST_F(CliTreeTest, EveryNameNotListedIsToldBeforeNothingIsWritten) {
  const CliRun run = Cli({"write", "r13", "NOT THERE.DWG", "A.DWG", "NOR THIS.DWG"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("NOT THERE.DWG is not among"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("NOR THIS.DWG is not among"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("2 drawing(s) named are not listed. No script was written."),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// First the output folder lies inside the input tree and is left out of the listing, or a later
// run would take its own outputs for drawings to convert. Then the input lies inside the output
// folder, where an output can fall on a drawing of the list, and the whole write is refused.
TEST_F(CliTreeTest, AnOutputFolderInTheTreeIsNotListedAndALineMayNotSaveOverADrawing) {
  ASSERT_EQ(Cli({"set", "r13OutputFolder=" + home / "tree/Level 1"}).status, 0);
  const CliRun run = Cli({"write", "r13", "--recursive"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Outputs(),
            std::vector<std::string>{"\"" + home / "tree/Level 1" + test::kSep + "A.DWG\""});
  EXPECT_NE(run.err.find("talven-cli: left out: " + Rel("Level 1/") +
                         "\tthe output folder, not listed\n"),
            std::string::npos)
      << run.err;

  // The input inside the output folder: Level 1/Level 1/X.DWG would be saved over the
  // input Level 1/X.DWG, which a later line opens.
  fs::create_directories(home / "tree/Level 1/Level 1");
  Touch(home / "tree/Level 1/Level 1/X.DWG");
  Touch(home / "tree/Level 1/X.DWG");
  ASSERT_EQ(Cli({"set", "inputFolder=" + home / "tree/Level 1", "r13OutputFolder=" + home / "tree"})
                .status,
            0);
  // --overwrite is given to show what it covers: the script may be replaced, but not a drawing
  // that the script itself opens.
  const CliRun refused = Cli({"write", "r13", "--recursive", "--overwrite"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("The drawing " + Rel("Level 1/X.DWG") + " would be saved as"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("which is the drawing X.DWG of the list"), std::string::npos)
      << refused.err;
}

#ifndef _WIN32
TEST_F(CliTreeTest, ASubfolderThatCannotBeReadWritesNothingUnlessSkipped) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::permissions(home / "tree/Level 1/Deep", fs::perms::none);
  const CliRun refused = Cli({"write", "r13", "--recursive"});
  const CliRun skipped = Cli({"write", "r13", "--recursive", "--skip-unreadable"});
  // Given back before any expectation, so that the folder can be removed at the end of the test
  // whatever the outcome.
  fs::permissions(home / "tree/Level 1/Deep", fs::perms::owner_all);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("left out: Level 1/Deep/\ta subfolder that cannot be read"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("1 subfolder(s) cannot be read"), std::string::npos) << refused.err;
  EXPECT_EQ(skipped.status, 0) << skipped.err;
  // A.DWG and the PLAN.DWG of Level 1, without the drawing in Deep. The second run needed no
  // --overwrite, as the refused one had written no script.
  EXPECT_EQ(Outputs().size(), 2u);
}
#endif

// Each drawing's release, from its first bytes; a conversion's re-run writes only the
// drawings still newer than its target.
TEST_F(CliTest, ListTellsTheReleasesAndNewerOnlyLeavesWhatIsConverted) {
  // The release is told from the code at the start of the file, whatever follows it, and an empty
  // file is no drawing. The columns are parted by tabs, since release names and file names may
  // hold blanks.
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "REL14DWG/A.DWG", "AC1032 and more");
  test::WriteBytes(home / "REL14DWG/B.DWG", "AC1012 and more");
  test::WriteBytes(home / "REL14DWG/C.DWG", "");
  EXPECT_EQ(Cli({"list", "--releases"}).out,
            "AC1032\t2018\tA.DWG\nAC1012\tRelease 13\tB.DWG\n-\tnot a drawing\tC.DWG\n");

  ASSERT_EQ(Cli({"write", "r13", "--newer-only"}).status, 0);
  const std::string script = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  EXPECT_NE(script.find(test::kSep + "A.DWG"), std::string::npos);
  EXPECT_EQ(script.find(test::kSep + "B.DWG"), std::string::npos);  // release 13 already
  EXPECT_EQ(script.find(test::kSep + "C.DWG"), std::string::npos);  // no drawing
  // The two-line function saves drawings in place and has no release to convert to, so newer than
  // its target means nothing there, and the option is a usage error.
  EXPECT_EQ(Cli({"write", "twoline", "--newer-only"}).status, 2);
}

// check: one problem a line and a summary, exit 1 when something was found; --json for
// other programs; write --check warns and writes, --strict writes nothing.
TEST_F(CliTest, CheckFindsWhatWouldStopAutoCadAndWriteCanRefuseIt) {
  // Starts from a script without problems, then lets a file that is no drawing into it, and goes
  // through what each option does with the same finding. The script is compared after the strict
  // run, because --overwrite was given there as well.
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "REL14DWG/A.DWG", "AC1015 drawing");
  test::WriteBytes(home / "REL14DWG/B.DWG", "not one");
  ASSERT_EQ(Cli({"write", "r13", "A.DWG"}).status, 0);
  const CliRun clean = Cli({"check", "MYSCRIPT.SCR"});
  EXPECT_EQ(clean.status, 0) << clean.out;
  // Two lines but one drawing: the _RESUME line counts as a line and opens nothing.
  EXPECT_EQ(clean.out, "0 problem(s) in 2 line(s), 1 drawing(s); 0 line(s) not checked.\n");

  const CliRun warned = Cli({"write", "r13", "--overwrite", "--check"});
  EXPECT_EQ(warned.status, 0);
  // The warning goes to the error output, with the number of the script's line in front, and the
  // exit status stays 0 because the script was written.
  EXPECT_EQ(warned.err,
            "talven-cli: 2: the file to open is not a drawing: " + (home / "REL14DWG/B.DWG") + "\n");
  const CliRun found = Cli({"check", "MYSCRIPT.SCR"});
  EXPECT_EQ(found.status, 1);
  // The exit status tells of problems in both forms, so a program that reads the JSON may go by
  // either.
  EXPECT_EQ(Cli({"check", "MYSCRIPT.SCR", "--json"}).status, 1) << "problems kept, not told";
  EXPECT_TRUE(found.out.starts_with("2: the file to open is not a drawing: ")) << found.out;
  EXPECT_EQ(Cli({"check", "MYSCRIPT.SCR", "--json"}).out,
            "{\"version\": 1, \"script\": " + JsonString(home / "SCRIPTS/MYSCRIPT.SCR") +
                ", \"lines\": 3, \"drawings\": 2, \"problems\": [{\"line\": 2, \"what\": \"the "
                "file to open is not a drawing\", \"path\": " +
                JsonString(home / "REL14DWG/B.DWG") + "}], \"notChecked\": []}\n");

  const std::string before = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  test::WriteBytes(home / "REL14DWG/C.DWG", "");
  const CliRun strict = Cli({"write", "r13", "--overwrite", "--check", "--strict"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_NE(strict.err.find("No script was written."), std::string::npos);
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), before);
  // Without --check, what concerns the outputs only: here, one that exists already.
  Touch(home / "REL13DWG/A.DWG");
  const CliRun told = Cli({"write", "r13", "--overwrite"});
  EXPECT_EQ(told.status, 0);
  // The line saves with _SAVEAS and goes straight on to _QUIT, without a _Y between them. With a
  // file already there, AutoCAD's question would get _QUIT for its answer.
  EXPECT_EQ(told.err,
            "talven-cli: 1: the output exists already, and the line does not answer AutoCAD's "
            "replace question: " +
                (home / "REL13DWG/A.DWG") + "\n");
  EXPECT_EQ(Cli({"check"}).status, 2);

  // A script that cannot be read is no script without problems, nor one with them.
  const CliRun missing = Cli({"check", "GONE.SCR", "--json"});
  // 2 rather than 1, since 1 means that the script was read and problems were found. The reason is
  // given twice: as JSON on the standard output, for the program that asked, and as text on the
  // error output.
  EXPECT_EQ(missing.status, 2);
  // The system's words for the reason stand in the parentheses.
  const std::string gone = home / "SCRIPTS/GONE.SCR";
  const std::string error = "The script file " + gone + " cannot be read (";
  std::string quoted = JsonString(error);
  quoted.pop_back();  // its closing quote: the reason follows
  EXPECT_TRUE(missing.out.starts_with("{\"version\": 1, \"script\": " + JsonString(gone) +
                                      ", \"error\": " + quoted))
      << missing.out;
  EXPECT_TRUE(missing.out.ends_with(").\"}\n")) << missing.out;
  EXPECT_TRUE(missing.err.starts_with("talven-cli: " + error)) << missing.err;
#ifndef _WIN32
  // Opening a pipe to read waits until something opens it to write, and nothing here does. The
  // test comes to its end only if check refuses what is no plain file instead of waiting on it.
  ASSERT_EQ(::mkfifo((home / "SCRIPTS/FIFO.SCR").c_str(), 0600), 0);
  EXPECT_EQ(Cli({"check", "FIFO.SCR"}).status, 2);
#endif
}

// What is done, by the files: status tells each drawing line's state, remove --done and
// --gone take those lines out, and write --skip-done leaves their drawings out.
class CliStatesTest : public CliTest {
 protected:
  // The order matters: the script is written while all four drawings exist, so that each has its
  // line, and then the outputs and the missing drawing are arranged around it. A's output is newer
  // and of release 13, B's is older than its drawing, C's is newer but of another release, and D
  // has lost its drawing.
  void SetUp() override {
    ASSERT_EQ(Cli({"settings"}).status, 0);
    for (const char* name : {"A.DWG", "B.DWG", "C.DWG", "D.DWG"})
      At(home / ("REL14DWG/" + std::string(name)), "AC1015", kDrawingTime);
    ASSERT_EQ(Cli({"write", "r13"}).status, 0);
    At(home / "REL13DWG/A.DWG", "AC1012", kDrawingTime + std::chrono::minutes(1));  // done
    At(home / "REL13DWG/B.DWG", "AC1012", kDrawingTime - std::chrono::minutes(1));  // older
    At(home / "REL13DWG/C.DWG", "AC1015", kDrawingTime + std::chrono::minutes(1));  // 2000
    fs::remove(home / "REL14DWG/D.DWG");                                              // gone
  }
  // Writes first and sets the time after, because writing would set it to the present again.
  static void At(const std::string& path, const std::string& bytes, fs::file_time_type time) {
    test::WriteBytes(path, bytes);
    fs::last_write_time(path, time);
  }
  std::string Drawing(const char* name) const { return home / ("REL14DWG/" + std::string(name)); }

  // A day back, so that times a minute or two to either side all lie in the past and stay apart
  // from those of files the test makes as it runs. The steps of whole minutes are coarser than a
  // file system's clock.
  const fs::file_time_type kDrawingTime =
      fs::file_time_type::clock::now() - std::chrono::hours(24);
};

// Two lines are still to do, so the status is 1; it becomes 0 when none is, even with a gone
// drawing left. A script that cannot be read gives 2, as with check, so a scheduler can tell
// unfinished work from a wrong name.
TEST_F(CliStatesTest, StatusTellsEachDrawingLineAndExitsOneWhileSomethingIsToDo) {
  const CliRun run = Cli({"status", "MYSCRIPT.SCR"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "1: done: " + Drawing("A.DWG") + "\n2: to do: " + Drawing("B.DWG") +
                         "\n3: to do: " + Drawing("C.DWG") + "\n4: gone: " + Drawing("D.DWG") +
                         "\n1 done, 2 to do, 1 gone\n");
  EXPECT_EQ(Cli({"status", "MYSCRIPT.SCR", "--json"}).out,
            "{\"version\": 1, \"script\": " + JsonString(home / "SCRIPTS/MYSCRIPT.SCR") +
                ", \"drawings\": [{\"line\": 1, \"lines\": 1, \"state\": \"done\", \"drawing\": " +
                JsonString(Drawing("A.DWG")) +
                "}, {\"line\": 2, \"lines\": 1, \"state\": \"to do\", \"drawing\": " +
                JsonString(Drawing("B.DWG")) +
                "}, {\"line\": 3, \"lines\": 1, \"state\": \"to do\", \"drawing\": " +
                JsonString(Drawing("C.DWG")) +
                "}, {\"line\": 4, \"lines\": 1, \"state\": \"gone\", \"drawing\": " +
                JsonString(Drawing("D.DWG")) + "}], \"done\": 1, \"toDo\": 2, \"gone\": 1}\n");
  const CliRun missing = Cli({"status", "GONE.SCR"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.starts_with("talven-cli: The script file ")) << missing.err;

  // Once the others are done, nothing is to do: a gone drawing is nothing to do.
  At(home / "REL13DWG/B.DWG", "AC1012", kDrawingTime + std::chrono::minutes(1));
  // Another code than B's output has, AC1013 against AC1012, and it counts as done all the same,
  // while the AC1015 that stood here before did not.
  At(home / "REL13DWG/C.DWG", "AC1013", kDrawingTime + std::chrono::minutes(1));
  const CliRun after = Cli({"status", "MYSCRIPT.SCR"});
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_TRUE(after.out.ends_with("\n3 done, 0 to do, 1 gone\n")) << after.out;
}

TEST_F(CliStatesTest, RemoveDoneAndGoneTakesOutExactlyThoseLinesAndSaysWhich) {
  const std::string script = home / "SCRIPTS/MYSCRIPT.SCR";
  const std::string before = ReadBytes(script);
  const auto line = [&](const char* name) {
    return "_OPEN " + Drawing(name) + " _SAVEAS _R13 " + (home / ("REL13DWG/" + std::string(name))) +
           " _QUIT _Y\r\n";
  };
  // Pins the script down in full, so that the comparisons after each removal rest on lines known
  // to be right; without it a wrong script could pass as a wrong removal.
  ASSERT_EQ(before, line("A.DWG") + line("B.DWG") + line("C.DWG") + line("D.DWG") + "_RESUME ");
  const CliRun done = Cli({"-q", "remove", "MYSCRIPT.SCR", "--done"});
  EXPECT_EQ(done.status, 0) << done.err;
  // -q leaves out the Created line but not the account of what was removed, which is the answer
  // the command was asked for.
  EXPECT_EQ(done.out, "1: done: " + Drawing("A.DWG") + "\nremoved 1 done and 0 gone drawing(s)\n");
  EXPECT_EQ(ReadBytes(script), line("B.DWG") + line("C.DWG") + line("D.DWG") + "_RESUME ");
  // With a line number too, in the numbers of the script as it stands.
  const CliRun gone = Cli({"-q", "remove", "MYSCRIPT.SCR", "--gone", "2"});
  EXPECT_EQ(gone.status, 0) << gone.err;
  EXPECT_EQ(gone.out, "3: gone: " + Drawing("D.DWG") + "\nremoved 0 done and 1 gone drawing(s)\n");
  EXPECT_EQ(ReadBytes(script), line("B.DWG") + "_RESUME ");
  EXPECT_EQ(Cli({"remove", "MYSCRIPT.SCR"}).status, 2);  // nothing to remove named
}

TEST_F(CliStatesTest, WriteSkipDoneWritesExactlyTheDrawingsNotDone) {
  const CliRun run = Cli({"-q", "write", "r13", "--overwrite", "--skip-done"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("talven-cli: 1 drawing(s) are done already and left out.\n"),
            std::string::npos)
      << run.err;
  const std::string script = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  EXPECT_EQ(script.find(test::kSep + "A.DWG"), std::string::npos);
  EXPECT_NE(script.find(test::kSep + "B.DWG"), std::string::npos);
  EXPECT_NE(script.find(test::kSep + "C.DWG"), std::string::npos);
  // D is missing for another reason than A: its file no longer exists, so the listing does not
  // have it, and the message above counts A alone.
  EXPECT_EQ(script.find(test::kSep + "D.DWG"), std::string::npos);  // not listed: gone

  // When every drawing is done, no script: the one there stays as it was.
  At(home / "REL13DWG/B.DWG", "AC1012", kDrawingTime + std::chrono::minutes(1));
  At(home / "REL13DWG/C.DWG", "AC1012", kDrawingTime + std::chrono::minutes(1));
  const CliRun none = Cli({"write", "r13", "--overwrite", "--skip-done"});
  // Nothing left to do still ends with 1, since no script was written, and the old one is kept
  // although --overwrite was given.
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("All 3 drawing(s) are done already. No script was written."),
            std::string::npos)
      << none.err;
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), script);

  // In place, a drawing is done once it changed after the script was written.
  ASSERT_EQ(Cli({"set", "twoLineCommands=_ZOOM _E"}).status, 0);
  ASSERT_EQ(Cli({"-q", "write", "twoline", "--overwrite"}).status, 0);
  // The script's own time is what in-place drawings are measured against. It is set to one minute
  // after the drawings and B to two, so B counts as changed since and is left out, while A and C
  // are older than the script and are written again.
  fs::last_write_time(home / "SCRIPTS/MYSCRIPT.SCR", kDrawingTime + std::chrono::minutes(1));
  At(Drawing("B.DWG"), "AC1015", kDrawingTime + std::chrono::minutes(2));
  ASSERT_EQ(Cli({"-q", "write", "twoline", "--overwrite", "--skip-done"}).status, 0);
  const std::string inPlace = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  EXPECT_NE(inPlace.find(test::kSep + "A.DWG"), std::string::npos);
  EXPECT_EQ(inPlace.find(test::kSep + "B.DWG"), std::string::npos);
  EXPECT_NE(inPlace.find(test::kSep + "C.DWG"), std::string::npos);
}

// A script is named as the dialogs show it too: without its .SCR.
TEST_F(CliTest, AScriptIsNamedWithOrWithoutItsExtension) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  test::WriteBytes(home / "SCRIPTS/NIGHTLY.SCR", "_ZOOM _E\r\n_ZOOM _A\r\n_RESUME ");
  // Output and exit status must agree for both spellings. The expected text itself is left to the
  // tests of each command.
  for (const char* command : {"show", "check", "status"}) {
    const CliRun plain = Cli({command, "NIGHTLY"}), named = Cli({command, "NIGHTLY.SCR"});
    EXPECT_EQ(plain.out, named.out) << command;
    EXPECT_EQ(plain.status, named.status) << command << ": " << plain.err;
  }
  EXPECT_EQ(Cli({"-q", "remove", "NIGHTLY", "1"}).status, 0);
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/NIGHTLY.SCR"), "_ZOOM _A\r\n_RESUME ");
  // The extension is added where there is none, but another one is not replaced: NIGHTLY.TXT is
  // refused even though NIGHTLY.SCR exists.
  EXPECT_EQ(Cli({"remove", "NIGHTLY.TXT", "1"}).status, 2);
}

// For other programs: settings and list as JSON (bytes escaped where JSON needs it),
// and --quiet leaves out the Created line.
TEST_F(CliTest, JsonForOtherProgramsAndQuietWrites) {
  ASSERT_EQ(Cli({"set", "entityName=A\"B\\C"}).status, 0);
  const std::string settings = Cli({"settings", "--json"}).out;
  EXPECT_TRUE(settings.starts_with("{\"version\": 1, \"scriptPath\": \"")) << settings;
  // The quote and the backslash of the name each get a backslash in front, as JSON demands;
  // purgeRepeat on the next line is a number and stands without quotes.
  EXPECT_NE(settings.find("\"entityName\": \"A\\\"B\\\\C\""), std::string::npos) << settings;
  EXPECT_NE(settings.find("\"purgeRepeat\": 1,"), std::string::npos);
  EXPECT_TRUE(settings.ends_with("}\n"));

  test::WriteBytes(home / "REL14DWG/A.DWG", "AC1027");
  Touch(home / "REL14DWG/B.DWG");
  EXPECT_EQ(Cli({"list", "--json"}).out,
            "{\"version\": 1, \"drawings\": [{\"name\": \"A.DWG\"}, {\"name\": \"B.DWG\"}]}\n");
  // The file without content keeps its place in the list, with null for its code, so that the
  // entries match the plain listing one for one.
  EXPECT_EQ(Cli({"list", "--json", "--releases"}).out,
            "{\"version\": 1, \"drawings\": [{\"name\": \"A.DWG\", \"code\": \"AC1027\", "
            "\"release\": \"2013\"}, {\"name\": \"B.DWG\", \"code\": null, \"release\": \"not a "
            "drawing\"}]}\n");
#ifndef _WIN32  // names that are no text: Windows names are
  Touch(home / "REL14DWG/Plan\xE9.DWG");
  // The byte E9 by itself is not valid UTF-8, and a JSON text has to be Unicode. Such a name is
  // therefore given as an object holding its bytes in encoded form, not as a string with the byte
  // lost or replaced.
  EXPECT_NE(Cli({"list", "--json"}).out.find("{\"name\": {\"bytes\": \"UGxhbukuRFdH\"}}"),
            std::string::npos);
#endif

  Output out, err;
  const int status =
      RunCli(std::vector<std::string>{"--quiet", "--home", home.Path().string(), "write", "r13"},
             out, err);
  const CliRun quiet{status, out.str(), err.str()};
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_TRUE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// The program's own options may stand after the command as well as before it, up to a
// "--"; a "--" before the command ends them.
TEST_F(CliTest, GlobalOptionsStandBeforeOrAfterTheCommand) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  // Passes the arguments on unchanged, since here the place of --home among them is what is
  // tested, and Cli() would add one of its own.
  const auto run = [](std::vector<std::string> args) {
    Output out, err;
    const int status = RunCli(args, out, err);
    return CliRun{status, out.str(), err.str()};
  };
  const std::string folder = home.Path().string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"write", "r13", "--overwrite", "-q", "--home", folder},
        std::vector<std::string>{"--home=" + folder, "write", "--quiet", "r13", "--overwrite"},
        std::vector<std::string>{"--home", folder, "-q", "--", "write", "r13", "--overwrite"}}) {
    // Names the failing list by its first two arguments, so a list added to the loop needs at
    // least two.
    SCOPED_TRACE(args[0] + " " + args[1]);
    const CliRun quiet = run(args);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
  }
  // After "--", an argument is the command's: here a drawing named "-q".
  const CliRun named = run({"--home", folder, "write", "r13", "--overwrite", "--", "-q"});
  // Read as --quiet, the argument would leave a write that succeeds; as a drawing's name it is not
  // listed, so the run fails and its message holds the name.
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("-q"), std::string::npos) << named.err;
  // --wait stands last and so lacks its number of seconds, which is a usage error.
  EXPECT_EQ(run({"--home", folder, "write", "r13", "--wait"}).status, 2);
}

TEST_F(CliTest, AFolderSetWithoutItsDisplayCopyGetsOneShortenedFromIt) {
  // The folder has 53 characters and its copy is cut to 32: the first and the last part stay, and
  // the middle becomes ". . .". The second folder is set together with a display copy, which is
  // kept as given instead of being made from the path.
  const std::string folder = "/projects/harbour/converted drawings/release fourteen";
  ASSERT_EQ(Cli({"set", "r14OutputFolder=" + folder, "r13OutputFolder=/r13",
                 "r13OutputFolderDisplay=shown"})
                .status,
            0);
  EXPECT_EQ(Record().r14OutputFolderDisplay, "/projects/. . ./release fourteen");
  EXPECT_EQ(Record().r13OutputFolderDisplay, "shown");
}

TEST_F(CliTest, AnEmptyScriptNameIsRefusedWhereverItWouldBeSet) {
  ASSERT_EQ(Cli({"settings"}).status, 0);
  Touch(home / "REL14DWG/A.DWG");
  const CliRun set = Cli({"set", "scriptName="});
  EXPECT_EQ(set.status, 2);
  EXPECT_EQ(set.err,
            "talven-cli: The script name is empty: give the script a name.\n"
            "talven-cli: Nothing was changed.\n");

  // The path ends in a separator, so no file name is left, and the extension alone would make a
  // file called .SCR. The status is 1 here and 2 for set.
  const CliRun as = Cli({"write", "r13", "--as", home / "SCRIPTS/"});
  EXPECT_EQ(as.status, 1);
  EXPECT_NE(as.err.find("names no script file"), std::string::npos) << as.err;
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/.SCR"));
}

// A missing folder is a failure, while a folder without drawings, in the next test, is a list that
// happens to be empty and ends with 0. There the remark goes to the error output, so a program
// reading the list receives no line that is not a name.
TEST_F(CliTest, ListOfAMissingInputFolderFails) {
  ASSERT_EQ(Cli({"set", "inputFolder=" + home / "gone"}).status, 0);
  const CliRun run = Cli({"list"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talven-cli: The input folder " + (home / "gone") + " does not exist.\n");
}

TEST_F(CliTest, ListOfAFolderWithoutDrawingsSaysSoAndSucceeds) {
  const CliRun empty = Cli({"list"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "talven-cli: No DWG file(s) found in " + (home / "REL14DWG") + "\n");
}

// The run with --no-rename comes first, since the plain list changes the file's name on the disk
// and would leave nothing to tell the two apart.
TEST_F(CliTest, ListShowsTheDrawingsSortedAndRenamedAsTheDialogsDo) {
  ASSERT_EQ(Cli({"set", "longFilenames=1"}).status, 0);
  Touch(home / "REL14DWG/b plan.dwg");
  Touch(home / "REL14DWG/A.DWG");
#ifndef _WIN32  // no Windows name holds a line break
  Touch(home / "REL14DWG/bad\nname.DWG");
#endif
  const CliRun kept = Cli({"list", "--no-rename"});
  EXPECT_EQ(kept.out, "A.DWG\nb plan.dwg\n");
#ifndef _WIN32
  // The name that is left out is printed with its line break as \x0A, so the message stays on one
  // line even though the name does not.
  EXPECT_EQ(kept.err,
            "talven-cli: 1 drawing(s) not listed: their names hold a line break, another control "
            "character or a double quote.\ntalven-cli: left out: bad\\x0Aname.DWG\tits name holds "
            "a line break, another control character or a double quote\n");
#endif
  EXPECT_EQ(Cli({"list"}).out, "A.DWG\nb_plan.dwg\n");
}

#ifndef _WIN32  // the program itself, run as a POSIX process
using test::CliProgram;
using test::Spawned;
using test::Status;

// Output that cannot be written (a full disk) fails the command, with the reason, rather
// than report success with the output lost.
TEST(CliProgram, OutputThatCannotBeWrittenIsAFailure) {
  // On Linux, writing to /dev/full fails with ENOSPC, which gives a full disk without filling one.
  // Other systems may lack the device, hence the skip.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  test::TempDir home, errors;
  ASSERT_EQ(Status(Spawned({"--home", home.Path().string(), "settings"})), 0);
  // One command that works on the home folder and one answer that needs no home, since the output
  // has to be checked in both cases.
  for (const char* command : {"settings", "--help"}) {
    SCOPED_TRACE(command);
    const std::string said = errors / "err";
    EXPECT_EQ(Status(Spawned({"--home", home.Path().string(), command}, said, "/dev/full")), 1);
    EXPECT_NE(ReadBytes(said).find("talven-cli: the output could not be written (" +
                                   std::string(std::strerror(ENOSPC)) + ")."),
              std::string::npos)
        << ReadBytes(said);
  }
  // A write whose report cannot be printed has written its script all the same, and says so.
  test::Touch(home / "REL14DWG/A.DWG");
  const std::string said = errors / "write-err";
  // The script is written before the report is printed, so the failure comes too late to undo it.
  // The status is 1 for the lost report, and the message has to say that the work stands, or the
  // user might think that nothing was done.
  EXPECT_EQ(Status(Spawned({"--home", home.Path().string(), "write", "r13"}, said, "/dev/full")),
            1);
  EXPECT_TRUE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
  EXPECT_NE(ReadBytes(said).find("The command's work was done all the same: what it wrote stands."),
            std::string::npos)
      << ReadBytes(said);
}

// The names of --from - are read from the standard input. An input that cannot be read
// writes nothing and says why, rather than be taken for a list of no names.
TEST(CliProgram, NamesFromTheStandardInputAreReadOrWhyNotIsSaid) {
  test::TempDir home, files;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  Touch(home / "REL14DWG/A.DWG");
  Touch(home / "REL14DWG/B.DWG");
  test::WriteBytes(files / "names", "B.DWG\n");
  const std::string said = files / "err";
  const std::vector<std::string> write{"--home", dir, "write", "r13", "--from", "-"};
  // The last argument is the file put on the program's standard input; the user is passed as it
  // is, merely to reach it.
  ASSERT_EQ(Status(Spawned(write, said, "/dev/null", ::getuid(), files / "names")), 0)
      << ReadBytes(said);
  const std::string script = ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR");
  EXPECT_NE(script.find("B.DWG"), std::string::npos) << script;
  EXPECT_EQ(script.find("A.DWG"), std::string::npos) << script;

  std::vector<std::string> again = write;
  again.push_back("--overwrite");
  // A folder can be opened for reading, but reading from it fails with EISDIR, so the error comes
  // from the read and not from the opening. Taken for the end of the input, it would look like an
  // empty list.
  EXPECT_EQ(Status(Spawned(again, said, "/dev/null", ::getuid(), files.Path().string())), 1);
  EXPECT_EQ(ReadBytes(said), "talven-cli: The list of drawings - cannot be read (" +
                                 std::string(std::strerror(EISDIR)) +
                                 "). No script was written.\n");
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"), script);

  // The nightly pipeline on a night when find prints nothing: no script, exit 1.
  fs::remove(home / "SCRIPTS/MYSCRIPT.SCR");
  std::vector<std::string> nightly = write;
  nightly.insert(nightly.end(), {"-0", "--recursive", "--overwrite"});
  // Reading /dev/null ends at once without an error, so this is an empty list and not an
  // unreadable one, and it gets the other message.
  EXPECT_EQ(Status(Spawned(nightly, said, "/dev/null", ::getuid(), "/dev/null")), 1);
  EXPECT_NE(ReadBytes(said).find("No Files Selected!"), std::string::npos) << ReadBytes(said);
  EXPECT_FALSE(fs::exists(home / "SCRIPTS/MYSCRIPT.SCR"));
}

// A run that waits for another's lock says so after a second; --wait bounds the wait.
TEST(CliProgram, AWaitForAnotherRunIsToldAndCanBeBounded) {
  test::TempDir home;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  const std::string err = home / "err.txt";
  // Declared outside the block, because the process is started while the lock is held and waited
  // for after the block's end has released it.
  pid_t waiting = -1;
  {
    // Another run holds TALVEN.CFG as every run that writes it does.
    const platform::FileLock held = platform::LockFile(home / "TALVEN.CFG");
    ASSERT_TRUE(held.Held());
    // This run gives up by itself after a second, so it can be waited for while the lock is still
    // held. The next one has no limit, and waiting for it here would never end.
    const pid_t bounded = Spawned({"--home", dir, "--wait", "1", "set", "scriptName=BOUNDED"}, err);
    EXPECT_EQ(Status(bounded), 1);
    EXPECT_NE(ReadBytes(err).find("another run still holds " + (home / "TALVEN.CFG") +
                                  " after 1 s (--wait): not waiting any longer."),
              std::string::npos)
        << ReadBytes(err);
    waiting = Spawned({"--home", dir, "set", "scriptName=WAITED"}, err);
    ::usleep(1500 * 1000);
    // Looked at a second and a half after the start, as the notice is due after one second. The
    // name is then checked to be still unset, so the run is known to wait and not to have written
    // past the lock.
    EXPECT_NE(ReadBytes(err).find("another run holds " + (home / "TALVEN.CFG") +
                                  "; waiting for it to finish"),
              std::string::npos)
        << ReadBytes(err);
    EXPECT_NE(DecodeRecord(ReadBytes(home / "TALVEN.CFG")).scriptName, "WAITED");
  }
  // The lock let go, the waiting run goes on.
  EXPECT_EQ(Status(waiting), 0);
  EXPECT_EQ(DecodeRecord(ReadBytes(home / "TALVEN.CFG")).scriptName, "WAITED");
}

// What killed runs left: their temporaries go at any start, and a recovery journal that
// cannot be finished is kept and told of, never deleted unread.
TEST(CliProgram, AnyStartClearsDeadTemporariesAndKeepsAJournalItCannotFinish) {
  test::TempDir home;
  test::StateFolder state;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  const pid_t ended = ::fork();
  // _exit ends the child without running destructors or exit handlers, which would otherwise
  // remove the test's folders or print its buffers a second time.
  if (ended == 0) ::_exit(0);
  // Waiting for the child makes sure that it has ended, so the process number in the file names
  // below belongs to no running program.
  Status(ended);
  const auto endedPid = static_cast<unsigned long>(ended);
  const std::string deadInHome = home / platform::TempName("TALVEN.CFG", endedPid, 0);
  const std::string deadInScripts = home / ("SCRIPTS/" + platform::TempName("A.SCR", endedPid, 0));
  test::WriteBytes(deadInHome, "half");
  test::WriteBytes(deadInScripts, "half");

  const std::string target = home / "SCRIPTS/TORN.SCR";
  test::WriteBytes(target, "torn");
  const std::string journalBytes = platform::EncodeRecovery({target, "old", "new bytes"});
  fs::create_directories(state.Talven());
  const std::string journal =
      state.Talven() + "/" + platform::TempName("inplace", endedPid, 0, platform::kRecoverySuffix);
  // One byte short, so the journal cannot be read as a whole, and the new content it holds must
  // not be written over the target.
  test::WriteBytes(journal, journalBytes.substr(0, journalBytes.size() - 1));

  const std::string err = home / "err.txt";
  EXPECT_EQ(Status(Spawned({"--home", dir, "settings"}, err)), 0);
  EXPECT_FALSE(fs::exists(deadInHome));
  EXPECT_FALSE(fs::exists(deadInScripts));
  EXPECT_EQ(ReadBytes(journal), journalBytes.substr(0, journalBytes.size() - 1));
  // The target keeps its torn content: neither the old nor the new bytes are put back from a
  // journal that is incomplete.
  EXPECT_EQ(ReadBytes(target), "torn");
  const std::string told = ReadBytes(err);
  EXPECT_NE(told.find("A save of " + target + " that was interrupted could not be finished"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("The copy is kept in " + journal), std::string::npos) << told;
  // Told again at the next start, until it is removed.
  EXPECT_EQ(Status(Spawned({"--home", dir, "settings"}, err)), 0);
  EXPECT_NE(ReadBytes(err).find(journal), std::string::npos);
}

// A set of one field and a write that stores another, at once on one home: each change
// survives the other.
TEST(CliProgram, RunsAtOnceLoseNoUpdate) {
  test::TempDir home;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  Touch(home / "REL14DWG/A.DWG");
  int lost = 0;
  for (int run = 1; run <= 100; ++run) {
    const std::string name = "S" + std::to_string(run), entity = "E" + std::to_string(run);
    ASSERT_EQ(Status(Spawned({"--home", dir, "set", "scriptName=" + name})), 0);
    const pid_t set = Spawned({"--home", dir, "set", "entityName=" + entity});
    const pid_t write = Spawned({"--home", dir, "write", "r13", "--overwrite"});
    ASSERT_EQ(Status(set), 0);
    ASSERT_EQ(Status(write), 0);
    const ConfigRecord record = DecodeRecord(ReadBytes(home / "TALVEN.CFG"));
    lost += record.entityName != entity;
    // The write derives the path from the script name set before the race, so the path must end in
    // this round's name.
    lost += !record.scriptPath.ends_with(test::kSep + name);  // what the write stored
  }
  EXPECT_EQ(lost, 0);
}

// A write stores only what its OK derives, from a fresh read: a set of another field
// made meanwhile survives it.
TEST(CliProgram, WriteNeverPutsBackASetMadeMeanwhile) {
  test::TempDir home;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  Touch(home / "REL14DWG/A.DWG");
  int lost = 0;
  for (int run = 1; run <= 100; ++run) {
    const std::string name = "N" + std::to_string(run);
    const pid_t write = Spawned({"--home", dir, "write", "r13", "--overwrite"});
    const pid_t set = Spawned({"--home", dir, "set", "scriptName=" + name});
    ASSERT_EQ(Status(set), 0);
    ASSERT_EQ(Status(write), 0);
    // Lost updates are counted over all the rounds instead of ending the test at the first, so a
    // failure shows how often it happens.
    if (DecodeRecord(ReadBytes(home / "TALVEN.CFG")).scriptName != name) ++lost;
  }
  EXPECT_EQ(lost, 0);
}

// Runs that start together on a new home: the first makes TALVEN.CFG, and the
// setting of every run is in it.
TEST(CliProgram, TheFirstStartLosesNoConcurrentSet) {
  const std::vector<std::pair<std::string, std::string>> sets{
      {"scriptName", "FIRST"},   {"entityName", "WALLS"}, {"twoLineCommands", "_ZOOM _E"},
      {"spareFolder", "/spare"}, {"purgeRepeat", "7"},    {"zoomMode", "2"}};
  int lost = 0;
  for (int round = 0; round < 20; ++round) {
    test::TempDir home, errors;
    std::vector<pid_t> runs;
    for (const auto& [name, value] : sets)
      runs.push_back(
          Spawned({"--home", home.Path().string(), "set", name + "=" + value}, errors / name));
    // All six are waited for before the record is read, and each has an error file of its own, so
    // a failure shows the words of the run concerned.
    for (std::size_t i = 0; i < runs.size(); ++i)
      ASSERT_EQ(Status(runs[i]), 0) << ReadBytes(errors / sets[i].first);
    const ConfigRecord record = DecodeRecord(ReadBytes(home / "TALVEN.CFG"));
    lost += (record.scriptName != "FIRST") + (record.entityName != "WALLS") +
            (record.twoLineCommands != "_ZOOM _E") + (record.spareFolder != "/spare") +
            (record.purgeRepeat != 7) + (record.zoomMode != 2);
  }
  EXPECT_EQ(lost, 0);
}

// Two removes of different scripts at once: each writes its own script.
TEST(CliProgram, RunsAtOnceNeverWriteEachOthersScripts) {
  test::TempDir home;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  int crossed = 0;
  for (int run = 0; run < 100; ++run) {
    test::WriteBytes(home / "SCRIPTS/A.SCR", "A1\r\nA2\r\n_RESUME ");
    test::WriteBytes(home / "SCRIPTS/B.SCR", "B1\r\nB2\r\n_RESUME ");
    const pid_t a = Spawned({"--home", dir, "remove", "A.SCR", "1"});
    const pid_t b = Spawned({"--home", dir, "remove", "B.SCR", "1"});
    ASSERT_EQ(Status(a), 0);
    ASSERT_EQ(Status(b), 0);
    crossed += ReadBytes(home / "SCRIPTS/A.SCR") != "A2\r\n_RESUME ";
    crossed += ReadBytes(home / "SCRIPTS/B.SCR") != "B2\r\n_RESUME ";
  }
  EXPECT_EQ(crossed, 0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define TALVEN_ADDRESS_LIMIT_WORKS 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
// The question stands in a condition of its own, inside the check that __has_feature exists: on a
// compiler without it, the call would not parse even behind a && in the same line.
#define TALVEN_ADDRESS_LIMIT_WORKS 1
#endif
#endif

#ifdef TALVEN_ADDRESS_LIMIT_WORKS  // the sanitizer's shadow memory needs the whole address space
// A script larger than the memory there is, checked all the same: it is read as it comes.
TEST(CliProgram, AScriptLargerThanMemoryIsCheckedAsItIsRead) {
  test::TempDir home;
  const std::string dir = home.Path().string();
  ASSERT_EQ(Status(Spawned({"--home", dir, "settings"})), 0);
  const std::string line = "_OPEN /nowhere/A.DWG _QUIT _Y\r\n";  // 32 bytes
  // Makes 5,242,880 lines, more than 150 MiB in all, above the 128 MiB that the child is allowed.
  // Reading the whole script into memory therefore cannot succeed.
  constexpr std::size_t kLines = (160u << 20) / 32;
  {
    // The block frees the text once it is on the disk, before the process is forked.
    std::string script;
    script.reserve(line.size() * kLines);
    for (std::size_t i = 0; i < kLines; ++i) script += line;
    test::WriteBytes(home / "SCRIPTS/HUGE.SCR", script);
  }
  const std::string out = home / "out.txt";
  // Empties the output buffers first; the child gets a copy of them, and reopening its standard
  // output would print the same text again.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // Sets both the soft and the hard limit, in the child alone. They stay in force across execl,
    // so the program runs under them while the test does not.
    const rlimit limit{128u << 20, 128u << 20};
    ::setrlimit(RLIMIT_AS, &limit);
    if (!std::freopen("/dev/null", "r", stdin)) ::_exit(127);
    // From here on the child must not return into the test, so each failed step ends it with 127,
    // which the parent's check for status 1 turns into a failure.
    if (!std::freopen(out.c_str(), "w", stdout)) ::_exit(127);
    ::execl(CliProgram(), CliProgram(), "--home", dir.c_str(), "check", "HUGE.SCR",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  EXPECT_EQ(Status(child), 1);
  EXPECT_EQ(ReadBytes(out), "1: the drawing to open is missing: /nowhere/A.DWG\n1 problem(s) in " +
                                std::to_string(kLines) + " line(s), " + std::to_string(kLines) +
                                " drawing(s); 0 line(s) not checked.\n");
}
#endif

// The installed program itself, as a scheduler runs it.
TEST(CliProgram, RunsWithoutInputAndReportsThroughItsExitStatus) {
  test::TempDir home;
  // Goes through the shell, with no input and with both outputs joined into one text. The home
  // folder is in single quotes, so a blank in its path does not split it; args is left bare, so
  // that the shell parts the words.
  const auto run = [&](const std::string& args) {
    const std::string command = std::string(CliProgram()) + " --home '" + home.Path().string() +
                                "' " + args + " </dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
      output.append(buffer, got);
    const int status = ::pclose(pipe);
    // -1 stands for a program ended by a signal, which has no exit status and so matches none of
    // the values expected below.
    return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  };

  EXPECT_EQ(run("set purgeRepeat=5").first, 0);
  Touch(home / "REL14DWG/A.DWG");
  const auto written = run("write r13");
  EXPECT_EQ(written.first, 0);
  EXPECT_EQ(written.second, "Created [ " + (home / "SCRIPTS/MYSCRIPT.SCR") + " ] file\n");
  EXPECT_EQ(ReadBytes(home / "SCRIPTS/MYSCRIPT.SCR"),
            "_OPEN " + (home / "REL14DWG/A.DWG") + " _SAVEAS _R13 " + (home / "REL13DWG/A.DWG") +
                " _QUIT _Y\r\n_RESUME ");
  // The same command as before, refused now because its script exists. The three last calls show
  // the two kinds of failure from outside: 1 for the state of the files, 2 for a call that is
  // wrong in itself.
  EXPECT_EQ(run("write r13").first, 1);
  EXPECT_EQ(run("set purgeRepeat=0").first, 2);  // a value that can never be right
  EXPECT_EQ(run("frobnicate").first, 2);
}

#endif

}  // namespace
}  // namespace talven::cli
