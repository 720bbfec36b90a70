#pragma once

// The frame every script writer runs: the script-name step, a fresh read of the
// record, the lines, "_RESUME " and the report. Writers differ only in their lines.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/folders/FolderPath.h"
#include "core/scripts/ScriptPath.h"
#include "core/session/Session.h"

namespace talven {

inline constexpr std::string_view kScriptLineEnd = "\r\n";  // the script format, on every system
inline constexpr std::string_view kScriptEnd = "_RESUME ";

// Whether text may stand in a script line: a control character would end the line
// early and a double quote would end a quoted word.
bool IsScriptSafe(std::string_view text);
// The text as a message may show it: control characters as question marks.
std::string Printable(std::string_view text);

// The lines of a script under construction.
class ScriptText {
 public:
  // Appends a line and its line end.
  void Line(std::string_view line);
  // Appends a file path as a word of a line: in double quotes when it holds a blank,
  // since a blank ends a word in AutoCAD.
  static void AppendFileWord(std::string& line, std::string_view folderPrefix,
                             std::string_view name);

  std::string& Text() { return m_text; }
  void Reserve(std::size_t bytes) { m_text.reserve(bytes); }

 private:
  std::string m_text;
};

struct ScriptFormat {
  // The record's folders that the lines name; each must be safe to write.
  std::function<std::vector<TextField>(const ConfigRecord&)> folders;
  // Appends the lines for the selected drawings, in list order.
  std::function<void(const ConfigRecord&, std::span<const std::string> names, ScriptText&)> lines;
  // Why the stored settings cannot make whole lines, for the user; nothing when they can.
  std::function<std::optional<std::string>(const ConfigRecord&)> refusal = {};
  // The file a drawing's line saves or exports (folder prefix and name); none when the
  // lines save each drawing in place.
  std::function<std::string(const ConfigRecord&, const std::string& drawing)> output = {};
};

// Why two of the drawings would be saved to one file, for the user: AutoCAD runs on
// Windows, where names that differ only in letter case name one file. Nothing when each
// output is its own.
std::optional<std::string> CheckOutputsDiffer(const ConfigRecord& record,
                                              std::span<const std::string> selected,
                                              const ScriptFormat& format);

// The script of the selected drawings in a format, or why there is none (the refusal,
// told to the user as it stands).
struct ComposedScript {
  std::string text;
  std::string refusal;
};
ComposedScript ComposeScript(const ConfigRecord& record, std::span<const std::string> selected,
                             const ScriptFormat& format);

// Runs the frame with a writer's format. 1 when the script was written and reported,
// 0 otherwise, the reason already shown. With the record a caller has just stored, the
// frame works from it instead of reading TALVEN.CFG again.
// A script the caller composed from the stored record already (to look at it first) is
// written as it stands rather than composed again.
int WriteScript(const Session& session, std::span<const std::string> selected,
                const ScriptFormat& format, const ConfigRecord* stored = nullptr,
                ComposedScript* composed = nullptr);

// Makes the output folders that drawings from subfolders are saved into (the output
// folder's own subfolders), counting those made; why not, for the user, when one cannot
// be made.
std::optional<std::string> MakeOutputFolders(const ConfigRecord& record,
                                             std::span<const std::string> selected,
                                             const ScriptFormat& format, std::size_t& made);

// The final report of every writer, with the output folders it made, if any.
void ShowCreatedMessage(const Session& session, const std::string& scriptFile,
                        std::size_t madeFolders = 0);

}  // namespace talven
