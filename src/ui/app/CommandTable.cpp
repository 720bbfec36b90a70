// SPDX-License-Identifier: MIT
#include "ui/app/CommandTable.h"

#include <algorithm>
#include <array>

#include "ui/base/Translate.h"

namespace talven {
namespace {

using C = CommandId;
using M = MenuPlace;

// The texts stand as the program's users have always seen them, slips such as "Cipboard"
// included: they are kept on purpose.
constexpr std::array kCommands{
    CommandInfo{.id = C::Release14,
                .menu = M::ScriptFile,
                .text = QT_TRANSLATE_NOOP("Talven", "SA&VEAS R14 DWGs"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Save drawings to Rel 14 format"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Saveas release 14"),
                .objectName = "release14",
                .icon = ":/icons/release14.png",
                .function = "r14"},
    CommandInfo{
        .id = C::Release13,
        .menu = M::ScriptFile,
        .text = QT_TRANSLATE_NOOP("Talven", "&SAVEAS R13 DWGs"),
        .prompt =
            QT_TRANSLATE_NOOP("Talven", "Save Drawing File (.DWG) to Release 13 Drawing Format"),
        .tip = QT_TRANSLATE_NOOP(
            "Talven",
            "Drawing File (.DWG) to Rel 13 and rename files, replacing spaces with underbars"),
        .objectName = "release13",
        .icon = ":/icons/release13.png",
        .function = "r13"},
    CommandInfo{
        .id = C::Release12,
        .menu = M::ScriptFile,
        .text = QT_TRANSLATE_NOOP("Talven", "S&AVEAS R12 DWGs"),
        .prompt = QT_TRANSLATE_NOOP("Talven", "Save Drawing File (.DWG) to Release 12 format"),
        .tip = QT_TRANSLATE_NOOP(
            "Talven", "DWG File to Rel 12 and rename files replacing spaces with underbars"),
        .objectName = "release12",
        .icon = ":/icons/release12.png",
        .function = "r12"},
    CommandInfo{.id = C::A2000,
                .menu = M::ScriptFile,
                .text = QT_TRANSLATE_NOOP("Talven", "A&2000 SAVEAS"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Use with A2000 to Saveas A2000, R14 or R13"),
                .tip = QT_TRANSLATE_NOOP("Talven", "A2000 Saveas"),
                .objectName = "a2000",
                .icon = ":/icons/a2000.png",
                .function = "a2000"},
    CommandInfo{.id = C::NewRelease,
                .menu = M::ScriptFile,
                .text = QT_TRANSLATE_NOOP("Talven", "Save as a &newer release"),
                .prompt = QT_TRANSLATE_NOOP("Talven",
                                            "Save drawings in the format of AutoCAD 2000 to 2018"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Save as a newer release"),
                .objectName = "newRelease",
                .icon = ":/icons/newrelease.png",
                .function = "newrelease"},
    CommandInfo{.id = C::CopyPaste,
                .menu = M::ScriptFile,
                .text = QT_TRANSLATE_NOOP("Talven", "&Copy/Paste"),
                .separatorBefore = true,
                .prompt = QT_TRANSLATE_NOOP(
                    "Talven", "Copy entities from one dwg and paste to another drawing"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Copy to Cipboard and Paste to DWG"),
                .objectName = "copyPaste",
                .icon = ":/icons/copypaste.png",
                .function = "copypaste"},
    CommandInfo{
        .id = C::TwoLine,
        .menu = M::ScriptFile,
        .text = QT_TRANSLATE_NOOP("Talven", "S&pecial Two-Line Script"),
        .prompt = QT_TRANSLATE_NOOP("Talven", "Create script file with two lines for each DWG"),
        .tip = QT_TRANSLATE_NOOP("Talven", "Two Line Script"),
        .objectName = "twoLine",
        .icon = ":/icons/twoline.png",
        .function = "twoline"},
    CommandInfo{
        .id = C::Purge,
        .menu = M::ScriptFile,
        .text = QT_TRANSLATE_NOOP("Talven", "&Purge Drawings"),
        .prompt = QT_TRANSLATE_NOOP("Talven", "Purge files manually or automatically. See Help."),
        .tip = QT_TRANSLATE_NOOP("Talven", "Load drawings and choose automatic or manual purge"),
        .objectName = "purge",
        .icon = ":/icons/purge.png",
        .function = "purge"},
    CommandInfo{.id = C::About,
                .menu = M::System,
                .text = QT_TRANSLATE_NOOP("Talven", "&About TALVEN"),
                .prompt = QT_TRANSLATE_NOOP(
                    "Talven", "Display program information, version number and copyright"),
                .tip = QT_TRANSLATE_NOOP("Talven", "About"),
                .objectName = "about"},
    CommandInfo{.id = C::Properties,
                .menu = M::System,
                .text = QT_TRANSLATE_NOOP("Talven", "&Properties"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Revise paths and file names"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Configure"),
                .objectName = "properties"},
    CommandInfo{.id = C::Help,
                .menu = M::System,
                .text = QT_TRANSLATE_NOOP("Talven", "&Help"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Read the User Guide"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Users Guide"),
                .objectName = "help",
                .icon = ":/icons/help.png"},
    CommandInfo{.id = C::NewFolder,
                .menu = M::System,
                .text = QT_TRANSLATE_NOOP("Talven", "Create &New Folder"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Create New Folder"),
                .tip = QT_TRANSLATE_NOOP("Talven", "New Folder"),
                .objectName = "newFolder",
                .icon = ":/icons/newfolder.png"},
    CommandInfo{.id = C::ViewToolbar,
                .menu = M::View,
                .text = QT_TRANSLATE_NOOP("Talven", "&Toolbar"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Show or hide the toolbar"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Toggle ToolBar"),
                .objectName = "viewToolbar"},
    CommandInfo{.id = C::ViewStatusBar,
                .menu = M::View,
                .text = QT_TRANSLATE_NOOP("Talven", "&Status Bar"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "Show or hide the status bar"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Toggle StatusBar"),
                .objectName = "viewStatusBar"},
    CommandInfo{.id = C::ViewScript,
                .menu = M::View,
                .text = QT_TRANSLATE_NOOP("Talven", "S&cript"),
                .prompt = QT_TRANSLATE_NOOP("Talven", "View Script Files"),
                .tip = QT_TRANSLATE_NOOP("Talven", "View Script"),
                .objectName = "viewScript",
                .icon = ":/icons/viewscript.png"},
    CommandInfo{.id = C::ViewRuns,
                .menu = M::View,
                .text = QT_TRANSLATE_NOOP("Talven", "&Runs..."),
                .prompt = QT_TRANSLATE_NOOP(
                    "Talven", "The runs of scripts drawing by drawing, and their logs"),
                .tip = QT_TRANSLATE_NOOP("Talven", "Runs"),
                .objectName = "viewRuns"},
    CommandInfo{
        .id = C::Exit,
        .menu = M::MenuBar,
        .text = QT_TRANSLATE_NOOP("Talven", "E&xit"),
        .prompt = QT_TRANSLATE_NOOP("Talven", "Quit the application; prompts to save documents"),
        .tip = QT_TRANSLATE_NOOP("Talven", "Exit"),
        .objectName = "exit"},
};

constexpr std::array kMenus{MenuInfo{M::ScriptFile, QT_TRANSLATE_NOOP("Talven", "&Script File")},
                            MenuInfo{M::System, QT_TRANSLATE_NOOP("Talven", "S&ystem")},
                            MenuInfo{M::View, QT_TRANSLATE_NOOP("Talven", "&View")}};

constexpr ToolbarSlot Button(CommandId id) { return {.separator = false, .id = id}; }
constexpr ToolbarSlot kSeparator{.separator = true, .id = C::Exit};  // the id unused
constexpr std::array kToolbar{Button(C::Release14), Button(C::Release13),  Button(C::Release12),
                              Button(C::A2000),     Button(C::NewRelease), kSeparator,
                              Button(C::Help),      Button(C::Purge),      Button(C::CopyPaste),
                              kSeparator,           Button(C::TwoLine),    Button(C::ViewScript),
                              Button(C::NewFolder)};

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo& Command(CommandId id) {
  return *std::find_if(kCommands.begin(), kCommands.end(),
                       [id](const CommandInfo& command) { return command.id == id; });
}

std::span<const MenuInfo> Menus() { return kMenus; }
std::span<const ToolbarSlot> ToolbarLayout() { return kToolbar; }

}  // namespace talven
