// SPDX-License-Identifier: MIT
// A folder of the names a file system allows and a script must not break on: every
// writer writes exactly the lines of the drawings listed, and no file is lost or replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>
#include <set>

#include "CoreTest.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "core/scripts/FillDrawingList.h"

namespace talven {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

class HostileFolderTest : public test::CoreTest {
 protected:
  void SetUp() override {
    for (const char* folder : {"SCRIPTS", "DWG", "OUT", "ELSEWHERE"})
      fs::create_directory(dir / folder);
    const std::string names[] = {"line\nfeed.DWG", "carriage\rreturn.DWG",
                                 "tab\there.DWG",  "quote\"d.DWG",
                                 "Proj\xE9t.DWG",  std::string(251, 'n') + ".DWG",
                                 "A B.DWG",        "A_B.DWG",
                                 "PLAN 1.dwg",     "not a drawing.txt"};
    int index = 0;
    for (const std::string& name : names) {
      const std::string content = "drawing " + std::to_string(index++);
      WriteBytes(dir / ("DWG/" + name), content);
      m_contents[content] = name;
    }
    WriteBytes(dir / "ELSEWHERE/far.DWG", "far away");
    fs::create_symlink("A_B.DWG", dir / "DWG/inner link.DWG");
    fs::create_symlink(dir / "ELSEWHERE/far.DWG", dir / "DWG/outer link.DWG");
    fs::create_symlink("loop two.DWG", dir / "DWG/loop one.DWG");
    fs::create_symlink("loop one.DWG", dir / "DWG/loop two.DWG");
    fs::create_symlink("gone.DWG", dir / "DWG/dangling.DWG");
    fs::create_directory(dir / "DWG/folder.DWG");
    ASSERT_EQ(::mkfifo((dir / "DWG/fifo.DWG").c_str(), 0600), 0);
    // A private device node (the null device), where this user may make one.
    m_devices = ::mknod((dir / "DWG/device.DWG").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    ConfigRecord record = FirstRunRecord(dir.Home());
    record.inputFolder = dir / "DWG";
    record.r14OutputFolder = record.r13OutputFolder = record.r12OutputFolder = dir / "OUT";
    record.a2kOutputFolder = record.outputFolder = record.dxfOutputFolder = dir / "OUT";
    record.scriptPath = dir / "SCRIPTS/MYSCRIPT";
    record.longFilenames = 1;
    StoreRecord(record);
  }

  // Every regular file holds what it held, each once, and every link is still a link.
  void ExpectNothingLostOrReplaced() {
    std::multiset<std::string> found;
    std::size_t links = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir / "DWG")) {
      if (fs::is_symlink(entry.symlink_status())) {
        ++links;
      } else if (entry.is_regular_file(ignored)) {
        found.insert(ReadBytes(entry.path()));
      }
    }
    EXPECT_EQ(links, 5u);
    EXPECT_EQ(found.size(), m_contents.size());
    for (const auto& [content, name] : m_contents)
      EXPECT_EQ(found.count(content), 1u) << "the file first named " << name;
    EXPECT_EQ(ReadBytes(dir / "ELSEWHERE/far.DWG"), "far away");
  }

  std::map<std::string, std::string> m_contents;  // what each file holds -> its first name
  bool m_devices = false;
};

TEST_F(HostileFolderTest, EveryWriterWritesALineForEachListedDrawingAndNothingElse) {
  for (const SelectionStep* step : SelectionSteps()) {
    SCOPED_TRACE(step->writer);
    const DrawingList list = FillDrawingList(dir / "DWG", 1, RenamingPass::WhenLongFilenames);
    EXPECT_EQ(list.leftOut.size(), 4u);  // the line feed, carriage return, tab and quote
    // the loop, the link to nothing, the FIFO and the device
    EXPECT_EQ(list.notFiles.size(), m_devices ? 5u : 4u);
    for (const char* name :
         {"loop one.DWG", "loop_one.DWG", "dangling.DWG", "fifo.DWG", "device.DWG"})
      EXPECT_EQ(std::count(list.names.begin(), list.names.end(), name), 0) << name;
    fs::remove(dir / "SCRIPTS/MYSCRIPT.SCR");
    prompter.messages.clear();
    ASSERT_EQ(RunWriter(session, *step, list.names), 1) << prompter.Texts().front();

    const std::string script = ReadBytes(dir / "SCRIPTS/MYSCRIPT.SCR");
    ASSERT_TRUE(script.ends_with("\r\n_RESUME "));
    std::size_t lineEnds = 0;
    for (std::size_t at = script.find("\r\n"); at != std::string::npos;
         at = script.find("\r\n", at + 2))
      ++lineEnds;
    EXPECT_EQ(lineEnds, list.names.size() * static_cast<std::size_t>(step->linesPerDrawing));
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), static_cast<long>(lineEnds));
    EXPECT_EQ(std::count(script.begin(), script.end(), '\r'), static_cast<long>(lineEnds));
    ExpectNothingLostOrReplaced();
  }
  // The names with blanks were renamed where no other name was in the way.
  EXPECT_TRUE(fs::exists(dir / "DWG/PLAN_1.dwg"));
  EXPECT_TRUE(fs::exists(dir / "DWG/A B.DWG"));
}

}  // namespace
}  // namespace talven
