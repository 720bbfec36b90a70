// SPDX-License-Identifier: MIT
// Tab in every option dialog visits each control once, in the order they stand on screen
// (the folders, then the choices and texts, then the buttons), and wraps; Shift+Tab goes
// the same way back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "DialogDrivers.h"
#include "UiTest.h"
#include "core/config/Save14.h"
#include "core/functions/ScriptFunction.h"
#include "ui/functions/OptionsDlgs.h"

namespace talven {
namespace {

// Walks the keyboard focus through each option dialog with real key events and compares the names
// of the focused widgets with a table. Each row of kTabRows becomes a test of its own, and a
// separate test checks that the table covers the functions the program lists. Rows also name
// fields that may be read-only; the test drops those once the dialog is open. A control added to a
// dialog therefore needs its place in that dialog's row.
struct TabRow {
  const char* function;
  std::vector<std::string> order;  // object names, or a button's text where it has none
};

// googletest finds this by argument-dependent lookup and names the function in a failure instead
// of dumping the row's bytes.
void PrintTo(const TabRow& row, std::ostream* out) { *out << row.function; }

// focusWidget() is null when nothing has the focus, so null gets a readable name instead of a
// crash.
std::string NameOf(const QWidget* widget) {
  if (!widget) return "(none)";
  if (widget->objectName().isEmpty())
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
      return button->text().toStdString();
  return widget->objectName().toStdString();
}

class TabOrderTest : public test::UiTest, public ::testing::WithParamInterface<TabRow> {
 protected:
  void SetUp() override {
    ConfigRecord record = FirstRunRecord(dir.Home());
    for (const char* folder : kDefaultFolders) std::filesystem::create_directory(dir / folder);
    StoreRecord(record);
  }
};

TEST_P(TabOrderTest, FollowsTheScreenAndWraps) {
  const TabRow& row = GetParam();
  const auto options = test::ShowOptionsDlg(session, row.function);
  options->activateWindow();
  // Until the window is active focusWidget() may be null, and the keys below would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(options.get()));
  // The start is looked up by object name, so a row cannot begin with a button known by its text
  // alone.
  QWidget* first = options->findChild<QWidget*>(QString::fromStdString(row.order.front()));
  ASSERT_NE(first, nullptr);
  first->setFocus();
  // A field that is read-only as the dialog opens is no stop.
  std::vector<std::string> expected;
  for (const std::string& name : row.order) {
    // A name that belongs to no line edit gives null here and is kept. With entityName read-only,
    // the 16 names of the purge row become 15.
    const auto* edit = options->findChild<QLineEdit*>(QString::fromStdString(name));
    if (!edit || !edit->isReadOnly()) expected.push_back(name);
  }
  std::vector<std::string> forward{NameOf(QApplication::focusWidget())};
  // One press per stop, plus the starting name, gives one entry more than there are stops: ten
  // names make eleven entries, the last being the first again.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward.push_back(NameOf(QApplication::focusWidget()));
  }
  // Added after the loop, whose bound is the size of this list; added earlier, it would cost one
  // press too many.
  expected.push_back(row.order.front());  // and round again
  EXPECT_EQ(forward, expected);

  std::vector<std::string> backward{NameOf(QApplication::focusWidget())};
  // The list now has the extra entry, so this bound gives the same number of presses as before.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    backward.push_back(NameOf(QApplication::focusWidget()));
  }
  // The round starts and ends at the same stop, so its reverse is the expected way back.
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(backward, expected);
  options->reject();
}

// Must stay above kTabRows, which copies it: objects in one file are initialised in the order of
// their definition.
const std::vector<std::string> kRelease{
    "scriptsBrowse",          "inputBrowse",       "outputBrowse", "scriptName", "longFilenames0",
    "includeSubfoldersCheck", "drawingSelection0", "newFolder",    "OK",         "Cancel"};

// A radio group is one stop, at its checked button, so a name such as newReleaseFormat5 follows
// the choice the dialog opens with.
const std::vector<TabRow> kTabRows{
    TabRow{"r14", kRelease},
    TabRow{"r13", kRelease},
    TabRow{"r12", kRelease},
    TabRow{"a2000",
           {"scriptsBrowse", "inputBrowse", "a2000Browse", "scriptName", "longFilenames0",
            "includeSubfoldersCheck", "drawingSelection0", "outputRelease0", "newFolder", "OK",
            "Cancel"}},
    TabRow{"newrelease",
           {"scriptsBrowse", "inputBrowse", "outputBrowse", "scriptName", "longFilenames0",
            "includeSubfoldersCheck", "drawingSelection0", "newReleaseFormat5", "newFolder", "OK",
            "Cancel"}},
    TabRow{"copypaste",
           {"scriptsBrowse", "inputBrowse", "release14Browse", "scriptName", "longFilenames0",
            "includeSubfoldersCheck", "drawingSelection0", "copyPasteOutputType0", "zoomMode0",
            "newFolder", "OK", "Cancel"}},
    TabRow{"twoline",
           {"scriptsBrowse", "inputBrowse", "scriptName", "twoLineCommands", "longFilenames0",
            "includeSubfoldersCheck", "drawingSelection0", "newFolder", "OK", "Cancel"}},
    TabRow{
        "purge",
        {"scriptsBrowse", "inputBrowse", "outputBrowse", "scriptName", "purgeMode0", "purgeType0",
         "includeEntityNameCheck", "entityName", "longFilenames0", "includeSubfoldersCheck",
         "drawingSelection0", "outputRelease0", "purgeRepeatEdit", "newFolder", "OK", "Cancel"}}};

INSTANTIATE_TEST_SUITE_P(EveryOptionDialog, TabOrderTest, ::testing::ValuesIn(kTabRows),
                         [](const ::testing::TestParamInfo<TabRow>& row) {
                           // This becomes part of the test's name, so the function names must be
                           // unique and hold nothing but letters, digits and underscores.
                           return std::string(row.param.function);
                         });

// A function added without its row here would have its dialog's tab order untested.
TEST(TabOrderRows, CoverEveryFunction) {
  // Checks one direction: a listed function without a row fails here, a row without a listed
  // function does not.
  for (const ScriptFunction& function : ScriptFunctions()) {
    EXPECT_TRUE(std::any_of(kTabRows.begin(), kTabRows.end(),
                            [&](const TabRow& row) { return row.function == function.key; }))
        << "no tab order row for " << function.key;
  }
}

}  // namespace
}  // namespace talven
