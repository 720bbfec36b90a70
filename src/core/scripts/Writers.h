// SPDX-License-Identifier: MIT
#pragma once

// The line formats of the script functions' writers, which the writer frame runs.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/scripts/ScriptWriter.h"
#include "core/session/Session.h"

namespace talven {

// "_OPEN " IN NAME VERB OUT NAME [" _Y"] " _QUIT _Y": each selected drawing of the input
// folder saved into the release's output folder, " _Y" answering the replace question
// when the folders are the same.
ScriptFormat Release14Format();
ScriptFormat Release13Format();
ScriptFormat Release12Format();

// The same line with " _SAVE " into the A2K output folder, for AutoCAD 2000.
ScriptFormat A2000Format();

// The same line with " _SAVEAS YEAR " into the newer-release output folder, YEAR the
// format chosen (newReleaseFormat); refused while none is chosen.
ScriptFormat NewReleaseFormat();

// "_OPEN " IN NAME, the copy and paste into a new drawing with the chosen zoom, then its
// save into the release folder of the chosen format (OUT NAME [" _Y"] " _QUIT _Y") or
// its export as DXF (DXFDIR NAME-without-extension ".dxf 16 _QUIT _Y").
ScriptFormat CopyPasteFormat();

// The command words between the drawing and its target, by format (Rel 14, Rel 13,
// Rel 12, DXF) and zoom (All, Extents, None).
inline constexpr std::string_view kCopyPasteCommands[4][3] = {
    {" _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVE ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVE ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVE "},
    {" _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVEAS _R13 ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVEAS _R13 ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVEAS _R13 "},
    {" _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _SAVEAS _R12 ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _SAVEAS _R12 ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _SAVEAS _R12 "},
    {" _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _ALL _DXFOUT ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _ZOOM _E _DXFOUT ",
     " _COPYCLIP _ALL  _NEW _Y _OK _Pasteclip 0,0,0    _DXFOUT "},
};

// Two lines a drawing: "_OPEN " IN NAME COMMANDS, then "_SAVE " IN NAME " _Y"; the user's
// commands run on each drawing, which is saved in place. SAVE asks whether to replace a
// drawing that exists, the one open included, and " _Y" answers it.
ScriptFormat TwoLineFormat();

// For each of purgeRepeat passes, a line per drawing: "_OPEN " IN NAME, the purge step
// of the chosen type and its save (automatic mode) or a bare " purge " that halts for
// the user (manual mode), then OUT NAME [" _Y"] " _QUIT _Y".
ScriptFormat PurgeFormat();

// The purge steps by type (All, Blocks, Dimstyles, Layers, Ltypes, Shapes, Styles,
// Mlinestyles): the words before the entity name when it is included, and the whole
// step when it is not.
struct PurgeStep {
  std::string_view beforeName;  // then the name and " _n _resume"
  std::string_view withoutName;
};
inline constexpr PurgeStep kPurgeSteps[8] = {
    {" purge _ALL ", " purge _All  _n _resume"},
    {" purge _Blocks ", " purge _Blocks  _n _resume"},
    {" purge _Dimstyles ", " purge _Dimstyles  _n"},
    {" purge _Layers ", " purge _Layers  _n"},
    {" purge _Ltypes ", " purge _Ltypes  _n"},
    {" purge _Shapes ", " purge _Shapes  _n"},
    {" purge _Styles ", " purge _Styles  _n"},
    {" purge _Mlinestyles ", " purge _Mlinestyles  _n"},
};
// The save commands of the purge by output type (Rel 14, Rel 13, Rel 12).
inline constexpr std::string_view kPurgeSaves[3] = {" _SAVE ", " _SAVEAS _R13 ", " _SAVEAS _R12 "};

// Why an entity name cannot stand in a purge line as one name (a blank would make two
// words of it, a leading parenthesis AutoLISP), for the user; nothing when it can.
std::optional<std::string> EntityNameProblem(std::string_view name);

// The DXF file of a drawing: its name up to the last full stop, and ".dxf".
std::string DxfName(std::string_view drawing);

}  // namespace talven
