// SPDX-License-Identifier: MIT
#pragma once

// The main window's commands: menu texts, toolbar places, status-bar prompts and tips.

#include <QtGlobal>
#include <span>
#include <string_view>

namespace talven {

enum class CommandId {
  Release14,
  Release13,
  Release12,
  A2000,
  NewRelease,
  CopyPaste,
  TwoLine,
  Purge,
  About,
  Properties,
  Help,
  NewFolder,
  ViewToolbar,
  ViewStatusBar,
  ViewScript,
  ViewRuns,
  Exit,
};

enum class MenuPlace { ScriptFile, System, View, MenuBar };

struct CommandInfo {
  CommandId id;
  MenuPlace menu;
  std::string_view text;  // with its mnemonic
  bool separatorBefore = false;
  std::string_view prompt;  // the status-bar text
  std::string_view tip;     // the tool tip
  std::string_view objectName;
  std::string_view icon = {};      // resource path; empty for commands off the toolbar
  std::string_view function = {};  // the script function it runs, by its key
};

// Every command, in menu order.
std::span<const CommandInfo> Commands();
const CommandInfo& Command(CommandId id);

struct MenuInfo {
  MenuPlace place;
  std::string_view text;
};
// The menu bar's popups, left to right; the Exit item follows them.
std::span<const MenuInfo> Menus();

// The toolbar, left to right; nothing stands for a separator.
struct ToolbarSlot {
  bool separator;
  CommandId id;
};
std::span<const ToolbarSlot> ToolbarLayout();

inline constexpr const char* kIdleStatusText = QT_TRANSLATE_NOOP("Talven", "Ready - Press F1 for help");

}  // namespace talven
