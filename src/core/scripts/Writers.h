#pragma once

// The writers of the script functions: each runs the writer frame with its own lines.

#include <span>
#include <string>
#include <string_view>

#include "core/app/Session.h"
#include "core/scripts/ScriptWriter.h"

namespace talven {

// "_OPEN " IN NAME VERB OUT NAME [" _Y"] " _QUIT _Y": each selected drawing of the input
// folder saved into the release's output folder, " _Y" answering the replace question
// when the folders are the same.
int WriteRelease14Script(const Session& session, std::span<const std::string> selected);
int WriteRelease13Script(const Session& session, std::span<const std::string> selected);
int WriteRelease12Script(const Session& session, std::span<const std::string> selected);

// The same line with " _SAVE " into the A2K output folder, for AutoCAD 2000.
int WriteA2000Script(const Session& session, std::span<const std::string> selected);

// "_OPEN " IN NAME, the copy and paste into a new drawing with the chosen zoom, then its
// save into the release folder of the chosen format (OUT NAME [" _Y"] " _QUIT _Y") or
// its export as DXF (DXFDIR NAME-without-extension ".dxf 16 _QUIT _Y").
int WriteCopyPasteScript(const Session& session, std::span<const std::string> selected);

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

// Two lines a drawing: "_OPEN " IN NAME COMMANDS, then "_SAVE " IN NAME; the user's
// commands run on each drawing, which is saved in place.
int WriteTwoLineScript(const Session& session, std::span<const std::string> selected);

// For each of purgeRepeat passes, a line per drawing: "_OPEN " IN NAME, the purge step
// of the chosen type and its save (automatic mode) or a bare " purge " that halts for
// the user (manual mode), then OUT NAME [" _Y"] " _QUIT _Y".
int WritePurgeScript(const Session& session, std::span<const std::string> selected);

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

// Each writer with its line format, for the checks that run every writer; lines is
// how many lines a drawing gets in one pass.
struct WriterRow {
  std::string_view name;
  int (*writer)(const Session&, std::span<const std::string>);
  ScriptFormat (*format)();
  int linesPerDrawing;
};
std::span<const WriterRow> WriterRows();

// Runs a writer over the record its step read or stored, so that the script is written
// from the very settings the step showed, to the file it decided on.
int WriteFromRecord(Writer writer, const Session& session, std::span<const std::string> selected,
                    const ConfigRecord& record);

// The DXF file of a drawing: its name up to the last full stop, and ".dxf".
std::string DxfName(std::string_view drawing);

}  // namespace talven
