#include "core/scripts/Writers.h"

#include <string_view>

#include "core/scripts/ScriptWriter.h"

namespace talven {
namespace {

// " _Y" answers AutoCAD's replace question when a drawing is saved over itself.
std::string_view ReplaceAnswer(const ConfigRecord& record) {
  return record.foldersDiffer == 0 ? " _Y" : "";
}

// "_OPEN " IN NAME VERB OUT NAME [" _Y"] " _QUIT _Y"
ScriptFormat SaveIntoFolder(TextField outputFolder, std::string_view (*verb)(const ConfigRecord&)) {
  return {[outputFolder](const ConfigRecord&) {
            return std::vector<TextField>{&ConfigRecord::inputFolder, outputFolder};
          },
          [outputFolder, verb](const ConfigRecord& record, std::span<const std::string> names,
                               ScriptText& script) {
            const std::string in = FolderPrefix(record.inputFolder);
            const std::string out = FolderPrefix(record.*outputFolder);
            std::string line;
            for (const std::string& name : names) {
              line = "_OPEN ";
              line += ScriptText::FileWord(in, name);
              line += verb(record);
              line += ScriptText::FileWord(out, name);
              line += ReplaceAnswer(record);
              line += " _QUIT _Y";
              script.Line(line);
            }
          }};
}

}  // namespace

int WriteRelease14Script(const Session& session, std::span<const std::string> selected) {
  return WriteScript(session, selected,
                     SaveIntoFolder(&ConfigRecord::r14OutputFolder, [](const ConfigRecord& record) {
                       return std::string_view(record.r14SaveVerb == 1 ? " _SAVEAS _R14 "
                                                                       : " _SAVE ");
                     }));
}

int WriteRelease13Script(const Session& session, std::span<const std::string> selected) {
  return WriteScript(session, selected,
                     SaveIntoFolder(&ConfigRecord::r13OutputFolder, [](const ConfigRecord&) {
                       return std::string_view(" _SAVEAS _R13 ");
                     }));
}

int WriteRelease12Script(const Session& session, std::span<const std::string> selected) {
  return WriteScript(session, selected,
                     SaveIntoFolder(&ConfigRecord::r12OutputFolder, [](const ConfigRecord&) {
                       return std::string_view(" _SAVEAS _R12 ");
                     }));
}

int WriteA2000Script(const Session& session, std::span<const std::string> selected) {
  return WriteScript(session, selected,
                     SaveIntoFolder(&ConfigRecord::a2kOutputFolder, [](const ConfigRecord&) {
                       return std::string_view(" _SAVE ");
                     }));
}

}  // namespace talven
