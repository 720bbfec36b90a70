#pragma once

// The settings step of the release conversions: what the option dialog shows when it
// opens, and what its OK stores.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "config/ConfigRecord.h"

namespace talven {

class CSave14;

enum class Release { R14, R13, R12 };

struct ReleaseFunction {
  Release release;
  std::string_view key;  // "r14", "r13", "r12"
  std::string ConfigRecord::*outputFolder;
  std::string ConfigRecord::*outputFolderDisplay;
  std::string_view missingOutputMessage;
  int (*writer)(const Session&, std::span<const std::string>);
};

const ReleaseFunction& ReleaseFunctionFor(Release release);
// The function for "r14", "r13" or "r12"; nothing for another text.
const ReleaseFunction* FindReleaseFunction(std::string_view key);

// An object of the class that serves the release, one class for each.
template <typename Base, typename For14, typename For13, typename For12, typename... Args>
std::unique_ptr<Base> MakeForRelease(Release release, Args&&... args) {
  switch (release) {
    case Release::R14:
      return std::make_unique<For14>(std::forward<Args>(args)...);
    case Release::R13:
      return std::make_unique<For13>(std::forward<Args>(args)...);
    case Release::R12:
      break;
  }
  return std::make_unique<For12>(std::forward<Args>(args)...);
}

// What the option dialog holds: hidden full paths, shown display texts and choices.
struct ReleaseOptions {
  std::string inputFolder;
  std::string inputFolderDisplay;
  std::string scriptFolder;
  std::string scriptFolderDisplay;
  std::string outputFolder;
  std::string outputFolderDisplay;
  int longFilenames = -1;
  int drawingSelection = -1;
  std::string scriptName;
};

// The dialog's fill from the record: display copies shortened to the display width.
ReleaseOptions LoadReleaseOptions(const ConfigRecord& record, Release release);

// The OK of the option dialog on a holder that was read: stores the options, builds
// scriptPath and foldersDiffer (and r14SaveVerb 0 for release 14), writes the record
// and checks that the output folder exists. 1 when stored and the folder exists,
// 0 after the reason was shown; the settings stay stored when only the folder is missing.
int StoreReleaseOptions(const Session& session, CSave14& holder, Release release,
                        const ReleaseOptions& options);

// The scripts folder joined with the script name, as OK stores scriptPath.
std::string BuildScriptPath(std::string_view scriptFolder, std::string_view scriptName);

}  // namespace talven
