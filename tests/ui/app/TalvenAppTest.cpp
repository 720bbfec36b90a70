#include "ui/app/TalvenApp.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(TalvenAppTest, AnUnknownOptionEndsTheStartWithAUsageError) {
  CTALVENApp app;
  int exitCode = -1;
  EXPECT_FALSE(app.InitInstance({"talven", "--bogus"}, exitCode));
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace talven
