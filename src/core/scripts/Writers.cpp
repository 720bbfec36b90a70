// SPDX-License-Identifier: MIT
#include "core/scripts/Writers.h"

#include <algorithm>
#include <string_view>

#include "core/config/Values.h"
#include "core/scripts/ScriptWriter.h"

namespace talven {
namespace {

// " _Y" answers AutoCAD's replace question when a drawing is saved over itself.
std::string_view ReplaceAnswer(const ConfigRecord& record) {
  return record.foldersDiffer == 0 ? " _Y" : "";
}

// "_OPEN " IN NAME COMMANDS OUT TARGET ENDING: a drawing opened, worked on and saved
// under another name. What stands between the names is the same in every line: joined
// once, a line of names without blanks is three pieces and the two names.
class OpenAndSaveLines {
 public:
  OpenAndSaveLines(std::string_view in, std::string_view commands, std::string_view out,
                   std::string_view ending)
      : m_in(in),
        m_out(out),
        m_commands(commands),
        m_head("_OPEN " + m_in.prefix),
        m_middle(m_commands + m_out.prefix),
        m_tail(std::string(ending) + std::string(kScriptLineEnd)) {}

  void Write(ScriptText& script, std::string_view name, std::string_view target) const {
    const auto hasBlank = [](std::string_view text) {
      return text.find(' ') != std::string_view::npos;
    };
    // A target that is the name itself is not looked at again.
    const bool sameView = target.data() == name.data() && target.size() == name.size();
    const bool quoted =
        m_in.hasBlank || m_out.hasBlank || hasBlank(name) || (!sameView && hasBlank(target));
    if (quoted) {
      script << "_OPEN ";
      script.FileWord(m_in, name);
      script << m_commands;
      script.FileWord(m_out, target);
    } else {
      script << m_head << name << m_middle << target;
    }
    script << m_tail;
    script.HandOnWhenFull();
  }

 private:
  const ScriptText::Folder m_in, m_out;
  const std::string m_commands;
  const std::string m_head, m_middle, m_tail;  // m_tail: the ending and the line end
};

// What ends a line that saves a drawing: [" _Y"] " _QUIT _Y".
std::string SavedEnding(const ConfigRecord& record) {
  return std::string(ReplaceAnswer(record)) + " _QUIT _Y";
}

// "_OPEN " IN NAME VERB OUT NAME [" _Y"] " _QUIT _Y"
ScriptFormat SaveIntoFolder(TextField outputFolder, std::string (*verb)(const ConfigRecord&),
                            std::optional<std::string> (*refusal)(const ConfigRecord&) = nullptr) {
  return {
      [outputFolder](const ConfigRecord&) {
        return std::vector<TextField>{&ConfigRecord::inputFolder, outputFolder};
      },
      [outputFolder, verb](const ConfigRecord& record, const NameList& names, ScriptText& script) {
        const OpenAndSaveLines lines(record.inputFolder, verb(record), record.*outputFolder,
                                     SavedEnding(record));
        for (const std::string_view name : names) lines.Write(script, name, name);
      },
      [refusal](const ConfigRecord& record) {
        return refusal ? refusal(record) : std::optional<std::string>();
      },
      [outputFolder](const ConfigRecord&) { return OutputPlace{outputFolder}; }};
}

// The release folder of a copy/paste format; none for DXF.
TextField CopyPasteFolder(std::int32_t format) {
  switch (format) {
    case 0:
      return &ConfigRecord::outputFolder;
    case 1:
      return &ConfigRecord::r13OutputFolder;
    case 2:
      return &ConfigRecord::r12OutputFolder;
  }
  return nullptr;
}

constexpr std::int32_t kDxfFormat = 3;

bool IsCopyPasteFormat(std::int32_t format) { return format >= 0 && format <= kDxfFormat; }
bool IsZoom(std::int32_t zoom) { return zoom >= 0 && zoom <= 2; }

bool IsManualPurge(const ConfigRecord& record) { return record.purgeMode == 1; }

// What a purge line holds between the drawing and its target.
std::string PurgePart(const ConfigRecord& record) {
  if (IsManualPurge(record)) return " purge ";
  const PurgeStep& step = kPurgeSteps[record.purgeType];
  std::string part = record.includeEntityName == 1
                         ? std::string(step.beforeName) + record.entityName + " _n _resume"
                         : std::string(step.withoutName);
  part += kPurgeSaves[record.outputRelease];
  return part;
}

}  // namespace

std::optional<std::string> EntityNameProblem(std::string_view name) {
  if (name.find(' ') != std::string_view::npos)
    return "The entity name " + Printable(name) +
           " holds a blank: AutoCAD would take what follows it for further commands. Purge one "
           "name, or a pattern such as A*.";
  if (name.starts_with('('))
    return "The entity name " + Printable(name) +
           " starts with a parenthesis: AutoCAD would take it for AutoLISP.";
  return std::nullopt;
}

std::string DxfName(std::string_view drawing) {
  return std::string(drawing.substr(0, drawing.rfind('.'))) + ".dxf";
}

ScriptFormat Release14Format() {
  return SaveIntoFolder(&ConfigRecord::r14OutputFolder, [](const ConfigRecord& record) {
    return std::string(record.r14SaveVerb == 1 ? " _SAVEAS _R14 " : " _SAVE ");
  });
}

ScriptFormat Release13Format() {
  return SaveIntoFolder(&ConfigRecord::r13OutputFolder,
                        [](const ConfigRecord&) { return std::string(" _SAVEAS _R13 "); });
}

ScriptFormat Release12Format() {
  return SaveIntoFolder(&ConfigRecord::r12OutputFolder,
                        [](const ConfigRecord&) { return std::string(" _SAVEAS _R12 "); });
}

ScriptFormat A2000Format() {
  return SaveIntoFolder(&ConfigRecord::a2kOutputFolder,
                        [](const ConfigRecord&) { return std::string(" _SAVE "); });
}

ScriptFormat NewReleaseFormat() {
  return SaveIntoFolder(
      &ConfigRecord::newReleaseOutputFolder,
      [](const ConfigRecord& record) {
        return " _SAVEAS " + std::to_string(record.newReleaseFormat) + " ";
      },
      [](const ConfigRecord& record) -> std::optional<std::string> {
        const auto formats = NewReleaseFormats();
        if (std::find(formats.begin(), formats.end(), record.newReleaseFormat) != formats.end())
          return std::nullopt;
        std::string years;
        for (const std::int32_t year : formats)
          years += (years.empty() ? "" : ", ") + std::to_string(year);
        return "The format kept for the newer release is none of " + years +
               ": choose one in its dialog. No script was written.";
      });
}

ScriptFormat CopyPasteFormat() {
  const ScriptFormat format{
      [](const ConfigRecord& record) {
        const TextField folder = CopyPasteFolder(record.copyPasteOutputType);
        return std::vector<TextField>{&ConfigRecord::inputFolder,
                                      folder ? folder : &ConfigRecord::dxfOutputFolder};
      },
      [](const ConfigRecord& record, const NameList& names, ScriptText& script) {
        const TextField folder = CopyPasteFolder(record.copyPasteOutputType);
        const OpenAndSaveLines lines(
            record.inputFolder, kCopyPasteCommands[record.copyPasteOutputType][record.zoomMode],
            folder ? record.*folder : record.dxfOutputFolder,
            folder ? SavedEnding(record) : " 16 _QUIT _Y");
        for (const std::string_view name : names) {
          if (folder)
            lines.Write(script, name, name);
          else
            lines.Write(script, name, DxfName(name));
        }
      },
      // Lines without their target would open drawings and never close them.
      [](const ConfigRecord& record) -> std::optional<std::string> {
        if (!IsCopyPasteFormat(record.copyPasteOutputType))
          return "The output file format kept for copy/paste is none of Rel 14, Rel 13, Rel 12 or "
                 "DXF: choose one in the copy/paste dialog. No script was written.";
        if (!IsZoom(record.zoomMode))
          return "The zoom kept for copy/paste is none of All, Extents or None: choose one in the "
                 "copy/paste dialog. No script was written.";
        return std::nullopt;
      },
      [](const ConfigRecord& record) {
        const TextField folder = CopyPasteFolder(record.copyPasteOutputType);
        return folder ? OutputPlace{folder} : OutputPlace{&ConfigRecord::dxfOutputFolder, DxfName};
      }};
  return format;
}

ScriptFormat TwoLineFormat() {
  const ScriptFormat format{
      [](const ConfigRecord&) { return std::vector<TextField>{&ConfigRecord::inputFolder}; },
      [](const ConfigRecord& record, const NameList& names, ScriptText& script) {
        const ScriptText::Folder in(record.inputFolder);
        // Commands glued to the path would change the file it names.
        const std::string commands =
            record.twoLineCommands.empty() || record.twoLineCommands.front() == ' '
                ? record.twoLineCommands
                : ' ' + record.twoLineCommands;
        for (const std::string_view name : names) {
          script << "_OPEN ";
          script.FileWord(in, name);
          script << commands;
          script.EndLine();
          script << "_SAVE ";
          script.FileWord(in, name);
          script << " _Y";
          script.EndLine();
        }
      },
      [](const ConfigRecord& record) -> std::optional<std::string> {
        if (!HasControl(record.twoLineCommands)) return std::nullopt;
        return "The two-line commands hold a line break or another control character, which "
               "would break the script's lines. No script was written.";
      }};
  return format;
}

ScriptFormat PurgeFormat() {
  const ScriptFormat format{
      [](const ConfigRecord&) {
        return std::vector<TextField>{&ConfigRecord::inputFolder, &ConfigRecord::outputFolder};
      },
      [](const ConfigRecord& record, const NameList& names, ScriptText& script) {
        const OpenAndSaveLines lines(record.inputFolder, PurgePart(record), record.outputFolder,
                                     SavedEnding(record));
        for (std::int32_t pass = 1; pass <= record.purgeRepeat; ++pass) {
          for (const std::string_view name : names) lines.Write(script, name, name);
        }
      },
      // An automatic purge without its step or its save would leave the drawing as it was.
      [](const ConfigRecord& record) -> std::optional<std::string> {
        const FieldInfo& repeat = *FindField(&ConfigRecord::purgeRepeat);
        if (CheckFieldRange(repeat, record.purgeRepeat))
          return "The number of purge passes kept, " + std::to_string(record.purgeRepeat) +
                 ", is not between " + std::to_string(repeat.minValue) + " and " +
                 std::to_string(repeat.maxValue) +
                 ": set Repeat purge in the purge dialog. No script was written.";
        if (IsManualPurge(record)) return std::nullopt;
        if (record.purgeType < 0 ||
            record.purgeType >= static_cast<std::int32_t>(std::size(kPurgeSteps)))
          return "The automatic purge type kept is none of All, Blocks, Dimstyles, Layers, Ltypes, "
                 "Shapes, Styles or Mlinestyles: choose one in the purge dialog. No script was "
                 "written.";
        if (record.outputRelease < 0 ||
            record.outputRelease >= static_cast<std::int32_t>(std::size(kPurgeSaves)))
          return "The output file type kept for purge is none of Rel 14, Rel 13 or Rel 12: choose "
                 "one in the purge dialog. No script was written.";
        if (record.includeEntityName == 1 && HasControl(record.entityName))
          return "The entity name holds a line break or another control character, which would "
                 "break the script's lines. No script was written.";
        if (record.includeEntityName == 1) {
          if (auto problem = EntityNameProblem(record.entityName))
            return *problem + " No script was written.";
        }
        return std::nullopt;
      },
      [](const ConfigRecord&) { return OutputPlace{&ConfigRecord::outputFolder}; },
      [](const ConfigRecord& record) { return record.purgeRepeat > 1; }};
  return format;
}

}  // namespace talven
