/*
 * Builds the option dialog of a release conversion and runs it between reading the record and
 * storing it. The constructor hands the base class the addresses of fields in its own copy of the
 * options, so the base's data exchange writes straight into that copy. On OK the exchange comes
 * first, then Validate, and only an accepted dialog has its copy passed on to be stored. The
 * releases differ in their texts and in the output folder they use.
 */
#include "functions/ReleaseOptionsDlg.h"

#include "config/Save14.h"
#include "folders/PathCompare.h"
#include "folders/SameFolderWarning.h"

namespace talven {
namespace {

struct ReleaseTexts {
  const char* caption;
  const char* inputTip;
  const char* outputTip;
  const char* number;  // in the description
};

// Indexed by the enum value, so the rows stand in the order R14, R13, R12.
const ReleaseTexts& TextsFor(Release release) {
  static const ReleaseTexts kTexts[] = {
      {"Talven - saveas release 14", "Find folder for input drawings",
       "Find folder for converted R14 drawings", "14"},
      {"Talven - saveas release 13", "Find folder for R14/R12 drawings",
       "Find folder for R13 drawings", "13"},
      {"Talven - Saveas Release 12", "Find folder for R14/R13 drawings",
       "Find Folder for converted R12 drawings", "12"},
  };
  return kTexts[static_cast<int>(release)];
}

}  // namespace

CReleaseOptionsDlg::CReleaseOptionsDlg(const Session& session, Release release,
                                       ReleaseOptions options, QWidget* parent)
    : COptionsDlg(session, TextsFor(release).caption, parent), m_options(std::move(options)) {
  const ReleaseTexts& texts = TextsFor(release);
  const ReleaseFunction& function = ReleaseFunctionFor(release);
  ReleaseOptions& o = m_options;
  setObjectName(QString("release%1Options").arg(texts.number));

  // The scripts folder leaves updatesWarning false, as the same-folder test looks only at input
  // and output.
  AddFolder({"Location of scripts", "&Browse...", "Find folder for scripts", "scripts",
             &ConfigRecord::scriptFolder, &o.scriptFolder, &o.scriptFolderDisplay});
  AddFolder({"Location of drawings to be converted", "Br&owse...", texts.inputTip, "input",
             &ConfigRecord::inputFolder, &o.inputFolder, &o.inputFolderDisplay, true});
  AddFolder({"Location of converted drawings", "Bro&wse...", texts.outputTip, "output",
             function.outputFolder, &o.outputFolder, &o.outputFolderDisplay, true});
  AddText("Script Name", "scriptName", &o.scriptName, FindField("scriptName")->Capacity(),
          /*exchangeOnChange=*/true);

  AddChoice("Long Filenames", "longFilenames", {"No", "Yes"}, &o.longFilenames);
  AddChoice("Drawing selection", "drawingSelection", {"All", "Select"}, &o.drawingSelection);
  const QString number = texts.number;
  AddDescription({"The saveas release " + number + " function allows",
                  "you to generate a script that will batch", "convert AutoCAD drawings from any",
                  "AutoCAD release to release " + number + "."},
                 {"NOTE: Scripts generate in Vandrel must", "be run from within AutoCAD"});
  // The lambda refers to m_options, so each call compares the full paths as they stand then, not
  // the shortened display texts.
  AddSameFolderWarning(kReleaseWarning, [&o] {
    return CPathCompare::Compare(o.inputFolder, o.outputFolder);
  });
  Finish();
}

// Measures the path that StoreReleaseOptions will build from the same folder and name. The width
// itself is already too long: were it 80, a path of 79 characters would pass and one of 80 would
// keep the dialog open.
bool CReleaseOptionsDlg::Validate() {
  const std::string scriptPath = BuildScriptPath(m_options.scriptFolder, m_options.scriptName);
  if (scriptPath.size() < kScriptPathWidth) return true;
  m_session.Warn("The scripts folder and the script name make a path of " +
                     std::to_string(scriptPath.size()) + " characters; no more than " +
                     std::to_string(kScriptPathWidth - 1) + " fit. Choose a shorter name.",
                 kApplicationTitle);
  return false;
}

int RunReleaseOptions(const Session& session, Release release, QWidget* parent) {
  // One holder serves the whole step, so fields that StoreReleaseOptions does not set are written
  // back as they were read here. The dialog works on a copy, so a cancel leaves the holder
  // unchanged and writes nothing.
  CSave14 holder(session);
  if (!holder.ReadFile()) return 0;
  const auto dialog = MakeForRelease<CReleaseOptionsDlg, CRelease14OptionsDlg, CRelease13OptionsDlg,
                                     CRelease12OptionsDlg>(release, session,
                                                           LoadReleaseOptions(holder, release), parent);
  if (dialog->exec() != QDialog::Accepted) return 0;
  return StoreReleaseOptions(session, holder, release, dialog->Options());
}

int RunRelease14Options(const Session& session, QWidget* parent) {
  return RunReleaseOptions(session, Release::R14, parent);
}
int RunRelease13Options(const Session& session, QWidget* parent) {
  return RunReleaseOptions(session, Release::R13, parent);
}
int RunRelease12Options(const Session& session, QWidget* parent) {
  return RunReleaseOptions(session, Release::R12, parent);
}

}  // namespace talven
