// SPDX-License-Identifier: MIT
// One vocabulary of keys: every script function has its option texts, its command, and
// selection steps that each have their writer and their dialog's texts. A slip in a key
// fails here rather than at run time.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/functions/ScriptFunction.h"
#include "ui/app/CommandTable.h"
#include "ui/functions/OptionsDlg.h"
#include "ui/scripts/SelectDlg.h"

namespace talven {
namespace {

TEST(FunctionRows, EveryFunctionHasItsTextsCommandAndSteps) {
  const auto steps = SelectionSteps();
  std::set<std::string_view> opened;
  for (const ScriptFunction& function : ScriptFunctions()) {
    SCOPED_TRACE(std::string(function.key));
    EXPECT_NE(FindOptionsTexts(function.key), nullptr) << "no option dialog texts";
    const auto commands = Commands();
    EXPECT_EQ(
        std::count_if(commands.begin(), commands.end(),
                      [&](const CommandInfo& command) { return command.function == function.key; }),
        1)
        << "not one command of the menu";
    std::vector<const SelectionStep*> own{function.selection};
    for (const FunctionOutput& output : function.outputs) own.push_back(output.selection);
    for (const SelectionStep* step : own) {
      if (!step) continue;
      EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end())
          << step->key << " is not listed";
      opened.insert(step->key);
    }
  }
  for (const SelectionStep* step : steps) {
    SCOPED_TRACE(std::string(step->key));
    EXPECT_TRUE(opened.contains(step->key)) << "no function opens it";
    EXPECT_NE(FindSelectTexts(step->key), nullptr) << "no selection dialog texts";
    EXPECT_NE(step->format, nullptr);
    EXPECT_TRUE(step->writer.starts_with("Write") && step->writer.ends_with("Script"))
        << step->writer;
  }
}

}  // namespace
}  // namespace talven
