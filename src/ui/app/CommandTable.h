#pragma once

// The main window's commands: menu texts, toolbar places, status-bar prompts and tips.

#include <span>
#include <string_view>

namespace talven {

enum class CommandId {
  Release14 = 32784,
  Release13 = 32777,
  Release12 = 32778,
  A2000 = 32788,
  CopyPaste = 32781,
  TwoLine = 32782,
  Purge = 32779,
  About = 57664,
  Properties = 32773,
  Help = 32775,
  NewFolder = 32787,
  ViewToolbar = 59392,
  ViewStatusBar = 59393,
  ViewScript = 32772,
  Exit = 57665,
};

enum class MenuPlace { ScriptFile, System, View, MenuBar };

struct CommandInfo {
  CommandId id;
  MenuPlace menu;
  std::string_view text;  // with its mnemonic
  bool separatorBefore;
  std::string_view prompt;  // the status-bar text
  std::string_view tip;     // the tool tip
  std::string_view objectName;
  std::string_view icon;      // resource path; empty for commands off the toolbar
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

inline constexpr std::string_view kIdleStatusText = "Ready - Press F1 for help";

}  // namespace talven
