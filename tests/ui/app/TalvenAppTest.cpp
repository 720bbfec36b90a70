// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QStyle>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RowName.h"
#include "ScopedEnv.h"
#include "UiTest.h"
#include "platform/Platform.h"
#include "ui/app/MainFrame.h"
#include "ui/app/TalvenApp.h"
#include "ui/base/DialogStyle.h"

namespace talven {
namespace {

namespace fs = std::filesystem;

// Starts the application object with a command line, as main would, and checks the home folder it
// settles on, the files it puts there and the exit code. The temporary folder of UiTest stands in
// for the user's folders.
class TalvenAppTest : public test::UiTest {};

TEST_F(TalvenAppTest, StartsTheWindowThenEnsuresTheSettingsInTheHomeFolder) {
  CTALVENApp app;
  // Starts at -1 so that the 0 expected below must have been set by InitInstance.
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

// The program's look goes over the style Qt was given (-style), not in its place.
TEST_F(TalvenAppTest, TheStyleAskedForIsKept) {
  // Put back as it was, the program's look over the same style, for the tests after.
  const auto* was = qobject_cast<QProxyStyle*>(QApplication::style());
  const QString before = was ? was->baseStyle()->name() : QApplication::style()->name();
  const bool proxied = dynamic_cast<const CTalvenStyle*>(QApplication::style()) != nullptr;
  QApplication::setStyle("Windows");
  CTALVENApp app;
  int exitCode = -1;
  ASSERT_TRUE(app.InitInstance({"talven", "--home", dir.Path().string()}, exitCode));
  const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->baseStyle()->name(), "windows");
  app.MainFrame()->close();
  if (proxied)
    QApplication::setStyle(new CTalvenStyle(before));
  else
    QApplication::setStyle(before);
}

// The user's home pointed at the test's folder, and a current folder, for the length of
// a test.
class MenuStartTest : public TalvenAppTest {
 protected:
  void SetUp() override {
#ifdef _WIN32
    home.emplace("USERPROFILE", dir.Path().string());
#else
    home.emplace("HOME", dir.Path().string());
#endif
    // The current folder belongs to the whole process, so it is remembered here and put back in
    // TearDown.
    savedCurrent = fs::current_path();
    fs::create_directory(dir / "elsewhere");
  }
  void TearDown() override {
    // The current folder is left before the temporary folder is removed, since Windows will not
    // remove a folder in use as the current one. The base's TearDown runs last.
    fs::current_path(savedCurrent);
    home.reset();
    TalvenAppTest::TearDown();
  }
  std::optional<test::ScopedEnv> home;
  fs::path savedCurrent;
};

struct StartRow {
  std::string name;
  std::vector<std::string> arguments;
  const char* startIn;  // under the test's HOME
  const char* expectedHome;
  const char* currentAfter;  // the folder the dialogs start in, under the test's HOME
};

class MenuStartRows : public MenuStartTest, public ::testing::WithParamInterface<StartRow> {};

// A start from the menu or the user's home keeps everything in TALVEN under home.
TEST_P(MenuStartRows, TakesItsHomeFolderFromWhereAndHowItStarted) {
  const StartRow& row = GetParam();
  fs::current_path(dir.Path() / row.startIn);
  CTALVENApp app;
  int exitCode = -1;
  ASSERT_TRUE(app.InitInstance(row.arguments, exitCode));
  EXPECT_EQ(app.GetSession().homeFolder,
            platform::ShortPath((dir.Path() / row.expectedHome).string()) + test::kSep);
  EXPECT_TRUE(fs::exists(dir.Path() / row.expectedHome / "TALVEN.CFG"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.Path() / row.currentAfter))
      << fs::current_path();
  app.MainFrame()->close();
  // The user's home itself got no default folders.
  EXPECT_FALSE(fs::exists(dir / "SCRIPTS"));
  EXPECT_FALSE(fs::exists(dir / "TALVEN.CFG"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, MenuStartRows,
    ::testing::Values(
        StartRow{"FromTheMenu", {"talven", "--menu"}, "elsewhere", "TALVEN", "TALVEN"},
        StartRow{"InTheUsersHome", {"talven"}, ".", "TALVEN", "."},
        StartRow{"HomeOptionWinsOverTheMenu",
                 {"talven", "--menu", "--home", "elsewhere"},
                 ".",
                 "elsewhere",
                 "."},
        StartRow{"InAnyOtherFolder", {"talven"}, "elsewhere", "elsewhere", "elsewhere"}),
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
