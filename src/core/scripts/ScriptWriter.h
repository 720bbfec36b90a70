// SPDX-License-Identifier: MIT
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
#include "core/scripts/NameList.h"
#include "core/scripts/Names.h"
#include "core/scripts/ScriptPath.h"
#include "core/session/Session.h"

namespace talven {

inline constexpr std::string_view kScriptLineEnd = "\r\n";  // the script format, on every system
inline constexpr std::string_view kScriptEnd = "_RESUME ";

// Why a folder cannot be named in the lines of a script (it is no full path, or holds
// what would break a line), for the user, naming the setting; nothing when it can.
std::optional<std::string> FolderWordProblem(std::string_view setting, std::string_view folder);

// The text of a script as it is made, handed on in pieces of a quarter of a mebibyte: a
// script of any length needs no more memory than a piece, and a piece that the caches
// hold costs a short script few fresh pages.
class ScriptText {
 public:
  using Sink = std::function<bool(std::string_view)>;
  static constexpr std::size_t kPiece = std::size_t{1} << 18;

  explicit ScriptText(Sink sink);
  // Appends to the line being made.
  ScriptText& operator<<(std::string_view text) {
    m_text += text;
    return *this;
  }
  // A folder the lines name over and over, looked at once.
  struct Folder {
    explicit Folder(std::string_view folder);
    std::string prefix;  // with its separator
    bool hasBlank;
  };
  // Appends a file path as a word: in double quotes when it holds a blank, since a blank
  // ends a word in AutoCAD.
  void FileWord(const Folder& folder, std::string_view name);
  // Ends the line being made with the script's line end.
  void EndLine() {
    m_text += kScriptLineEnd;
    HandOnWhenFull();
  }
  // Hands the text on once it fills a piece; called between lines.
  void HandOnWhenFull() {
    if (m_text.size() >= kPiece) HandOn();
  }
  // Whether the sink has stopped taking pieces.
  bool Stopped() const { return m_stopped; }
  // Hands on what is left: false when the sink stopped taking pieces, at this one or
  // earlier.
  bool Finish();

 private:
  void HandOn();

  Sink m_sink;
  std::string m_text;
  bool m_stopped = false;
};

// Where a format's lines save the drawings: a folder of the record, each under its own
// name or under the name `rename` makes of it.
struct OutputPlace {
  TextField folder = nullptr;
  std::string (*rename)(std::string_view drawing) = nullptr;
};

// The file a drawing's line saves or exports: the folder's prefix, then the name.
std::string OutputOf(const ConfigRecord& record, const OutputPlace& place,
                     std::string_view drawing);

struct ScriptFormat {
  // The record's folders that the lines name; each must be safe to write.
  std::function<std::vector<TextField>(const ConfigRecord&)> folders;
  // Appends the lines for the selected drawings, in list order.
  std::function<void(const ConfigRecord&, const NameList& names, ScriptText&)> lines;
  // Why the stored settings cannot make whole lines, for the user; nothing when they can.
  std::function<std::optional<std::string>(const ConfigRecord&)> refusal = {};
  // Where the lines save or export the drawings; none when they save each in place.
  std::function<OutputPlace(const ConfigRecord&)> outputs = {};
  // Whether the lines may say the same again (purge's passes); none when each line comes
  // once.
  std::function<bool(const ConfigRecord&)> repeatsLines = {};
};

// Why two of the drawings would be saved to one file, for the user: AutoCAD runs on
// Windows, where names that differ only in letter case name one file. Nothing when each
// output is its own.
std::optional<std::string> CheckOutputsDiffer(const ConfigRecord& record, const NameList& selected,
                                              const ScriptFormat& format);

// Why a drawing would be saved over another drawing of the script (an output folder in
// the input folder's tree, or the input folder in the output folder's), for the user,
// naming both; nothing when none would. Letter case aside, as on Windows.
std::optional<std::string> CheckOutputsOverDrawings(const ConfigRecord& record,
                                                    const NameList& selected,
                                                    const ScriptFormat& format);

// Why the selected drawings make no script in a format, for the user (the stored folders
// cannot be named, the settings cannot make whole lines, nothing is selected, a name
// cannot stand in a line, two outputs would be one file, an output would replace another
// drawing); nothing when they make one.
std::optional<std::string> ScriptRefusal(const ConfigRecord& record, const NameList& selected,
                                         const ScriptFormat& format);

// Composes the script of the selected drawings, "_RESUME " last, handing it to `sink` in
// pieces; false when the sink stopped taking them. For a script ScriptRefusal accepts.
bool ComposeScript(const ConfigRecord& record, const NameList& selected, const ScriptFormat& format,
                   const ScriptText::Sink& sink);

// What a caller sees of a script as it is written: each piece before it goes to the file,
// then the end, once the whole script is written and before it replaces any file.
struct ScriptWatch {
  std::function<void(std::string_view)> piece;
  std::function<void()> end;
};

// Runs the frame with a writer's format. 1 when the script was written and reported,
// 0 otherwise, the reason already shown. With the record a caller has just stored, the
// frame works from it instead of reading TALVEN.CFG again; `refusalChecked` when the
// caller found ScriptRefusal empty for that record and these drawings already.
int WriteScript(const Session& session, const NameList& selected, const ScriptFormat& format,
                const ConfigRecord* stored = nullptr, bool refusalChecked = false,
                const ScriptWatch* watch = nullptr);

// The output folders that drawings from subfolders are saved into (the output folder's
// own subfolders), each once.
std::vector<std::string> OutputSubfolders(const ConfigRecord& record, const NameList& selected,
                                          const ScriptFormat& format);

// Makes those folders, counting those made; why not, for the user, when one cannot be
// made.
std::optional<std::string> MakeOutputFolders(const ConfigRecord& record, const NameList& selected,
                                             const ScriptFormat& format, std::size_t& made);

// The final report of every writer, with the output folders it made, if any.
void ShowCreatedMessage(const Session& session, const std::string& scriptFile,
                        std::size_t madeFolders = 0);

}  // namespace talven
