#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RowName.h"
#include "UiTest.h"
#include "ui/app/MainFrame.h"
#include "ui/app/TalvenApp.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

class TalvenAppTest : public test::UiTest {};

TEST_F(TalvenAppTest, StartsTheWindowThenEnsuresTheSettingsInTheHomeFolder) {
  CTALVENApp app;
  int exitCode = -1;
  ASSERT_TRUE(app.InitInstance({"talven", "--home", dir.Path().string()}, exitCode));
  EXPECT_EQ(exitCode, 0);
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.GetSession().homeFolder, dir.Home());
  EXPECT_TRUE(fs::exists(dir / "TALVEN.CFG"));
  EXPECT_TRUE(fs::is_directory(dir / "SCRIPTS"));
  app.MainFrame()->close();
}

// HOME pointed at the test's folder, and a current folder, for the length of a test.
class MenuStartTest : public TalvenAppTest {
 protected:
  void SetUp() override {
    if (const char* home = std::getenv("HOME")) savedHome = home;
    ::setenv("HOME", dir.Path().c_str(), 1);
    savedCurrent = fs::current_path();
    fs::create_directory(dir / "elsewhere");
  }
  void TearDown() override {
    fs::current_path(savedCurrent);
    if (savedHome)
      ::setenv("HOME", savedHome->c_str(), 1);
    else
      ::unsetenv("HOME");
    TalvenAppTest::TearDown();
  }
  std::optional<std::string> savedHome;
  fs::path savedCurrent;
};

struct StartRow {
  std::string name;
  std::vector<std::string> arguments;
  const char* startIn;  // under the test's HOME
  const char* expectedHome;
};

class MenuStartRows : public MenuStartTest, public ::testing::WithParamInterface<StartRow> {};

// A start from the menu or the user's home keeps everything in TALVEN under home.
TEST_P(MenuStartRows, TakesItsHomeFolderFromWhereAndHowItStarted) {
  const StartRow& row = GetParam();
  fs::current_path(dir.Path() / row.startIn);
  CTALVENApp app;
  int exitCode = -1;
  ASSERT_TRUE(app.InitInstance(row.arguments, exitCode));
  EXPECT_EQ(app.GetSession().homeFolder, (dir.Path() / row.expectedHome).string() + "/");
  EXPECT_TRUE(fs::exists(dir.Path() / row.expectedHome / "TALVEN.CFG"));
  app.MainFrame()->close();
  // The user's home itself got no default folders.
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS"));
  EXPECT_FALSE(fs::exists(dir / "TALVEN.CFG"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MenuStartRows,
    ::testing::Values(StartRow{"FromTheMenu", {"talven", "--menu"}, "elsewhere", "TALVEN"},
                      StartRow{"InTheUsersHome", {"talven"}, ".", "TALVEN"},
                      StartRow{"HomeOptionWinsOverTheMenu",
                               {"talven", "--menu", "--home", "elsewhere"},
                               ".",
                               "elsewhere"},
                      StartRow{"InAnyOtherFolder", {"talven"}, "elsewhere", "elsewhere"}),
    test::RowName<StartRow>);

TEST_F(TalvenAppTest, AnUnknownOptionEndsTheStartWithAUsageError) {
  CTALVENApp app;
  int exitCode = -1;
  EXPECT_FALSE(app.InitInstance({"talven", "--bogus"}, exitCode));
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace talven
