#include "ui/app/CommandTable.h"

#include <algorithm>
#include <array>

namespace talven {
namespace {

using C = CommandId;
using M = MenuPlace;

constexpr std::array kCommands{
    CommandInfo{C::Release14, M::ScriptFile, "SA&VEAS R14 DWGs", false,
                "Save drawings to Rel 14 format", "Saveas release 14", "release14",
                ":/icons/release14.png", "r14"},
    CommandInfo{C::Release13, M::ScriptFile, "&SAVEAS R13 DWGs", false,
                "Save Drawing File (.DWG) to Release 13 Drawing Format",
                "Drawing File (.DWG) to Rel 13 and rename files, replacing spaces with underbars",
                "release13", ":/icons/release13.png", "r13"},
    CommandInfo{C::Release12, M::ScriptFile, "S&AVEAS R12 DWGs", false,
                "Save Drawing File (.DWG) to Release 12 format",
                "DWG File to Rel 12 and rename files replacing spaces with underbars", "release12",
                ":/icons/release12.png", "r12"},
    CommandInfo{C::A2000, M::ScriptFile, "A&2000 SAVEAS", false,
                "Use with A2000 to Saveas A2000, R14 or R13", "A2000 Saveas", "a2000",
                ":/icons/a2000.png", "a2000"},
    CommandInfo{C::CopyPaste, M::ScriptFile, "&Copy/Paste", true,
                "Copy entities from one dwg and paste to another drawing",
                "Copy to Cipboard and Paste to DWG", "copyPaste", ":/icons/copypaste.png",
                "copypaste"},
    CommandInfo{C::TwoLine, M::ScriptFile, "S&pecial Two-Line Script", false,
                "Create script file with two lines for each DWG", "Two Line Script", "twoLine",
                ":/icons/twoline.png", "twoline"},
    CommandInfo{C::Purge, M::ScriptFile, "&Purge Drawings", false,
                "Purge files manually or automatically. See Help.",
                "Load drawings and choose automatic or manual purge", "purge", ":/icons/purge.png",
                "purge"},
    CommandInfo{C::About, M::System, "&About TALVEN", false,
                "Display program information, version number and copyright", "About", "about", ""},
    CommandInfo{C::Properties, M::System, "&Properties", false, "Revise paths and file names",
                "Configure", "properties", ""},
    CommandInfo{C::Help, M::System, "&Help", false, "Read the User Guide", "Users Guide", "help",
                ":/icons/help.png"},
    CommandInfo{C::NewFolder, M::System, "Create &New Folder", false, "Create New Folder",
                "New Folder", "newFolder", ":/icons/newfolder.png"},
    CommandInfo{C::ViewToolbar, M::View, "&Toolbar", false, "Show or hide the toolbar",
                "Toggle ToolBar", "viewToolbar", ""},
    CommandInfo{C::ViewStatusBar, M::View, "&Status Bar", false, "Show or hide the status bar",
                "Toggle StatusBar", "viewStatusBar", ""},
    CommandInfo{C::ViewScript, M::View, "S&cript", false, "View Script Files", "View Script",
                "viewScript", ":/icons/viewscript.png"},
    CommandInfo{C::Exit, M::MenuBar, "E&xit", false,
                "Quit the application; prompts to save documents", "Exit", "exit", ""},
};

constexpr std::array kMenus{MenuInfo{M::ScriptFile, "&Script File"}, MenuInfo{M::System, "S&ystem"},
                            MenuInfo{M::View, "&View"}};

constexpr ToolbarSlot Button(CommandId id) { return {false, id}; }
constexpr ToolbarSlot kSeparator{true, C::Exit};
constexpr std::array kToolbar{Button(C::Release14), Button(C::Release13), Button(C::Release12),
                              Button(C::A2000),     kSeparator,           Button(C::Help),
                              Button(C::Purge),     Button(C::CopyPaste), kSeparator,
                              Button(C::TwoLine),   Button(C::ViewScript), Button(C::NewFolder)};

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo& Command(CommandId id) {
  return *std::find_if(kCommands.begin(), kCommands.end(),
                       [id](const CommandInfo& command) { return command.id == id; });
}

std::span<const MenuInfo> Menus() { return kMenus; }
std::span<const ToolbarSlot> ToolbarLayout() { return kToolbar; }

}  // namespace talven
