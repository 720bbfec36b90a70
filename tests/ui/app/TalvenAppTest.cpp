#include "ui/app/TalvenApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/app/MainFrame.h"
#include "UiTest.h"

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
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1); else ::unsetenv("HOME");
    TalvenAppTest::TearDown();
  }
  std::optional<std::string> savedHome;
  fs::path savedCurrent;
};

TEST_F(MenuStartTest, AStartFromTheMenuOrTheUserHomeKeepsEverythingInTalvenUnderHome) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    const char* startIn;  // under the test's HOME
    const char* expectedHome;
  } cases[] = {
      {"the menu's option", {"talven", "--menu"}, "elsewhere", "TALVEN"},
      {"started in the user's home", {"talven"}, ".", "TALVEN"},
      {"--home wins over the menu", {"talven", "--menu", "--home", "elsewhere"}, ".", "elsewhere"},
      {"any other folder is the home", {"talven"}, "elsewhere", "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::current_path(dir.Path() / c.startIn);
    CTALVENApp app;
    int exitCode = -1;
    ASSERT_TRUE(app.InitInstance(c.arguments, exitCode));
    EXPECT_EQ(app.GetSession().homeFolder, (dir.Path() / c.expectedHome).string() + "/");
    EXPECT_TRUE(fs::exists(dir.Path() / c.expectedHome / "TALVEN.CFG"));
    app.MainFrame()->close();
  }
  // The user's home itself got no default folders.
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS"));
  EXPECT_FALSE(fs::exists(dir / "TALVEN.CFG"));
}

TEST_F(TalvenAppTest, AnUnknownOptionEndsTheStartWithAUsageError) {
  CTALVENApp app;
  int exitCode = -1;
  EXPECT_FALSE(app.InitInstance({"talven", "--bogus"}, exitCode));
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace talven
