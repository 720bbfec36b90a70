/*
 * Supplies the three release conversions with their selection dialogs and runs the one asked for.
 * Each dialog class only passes its own constant description to CSelectDlg, which does the listing
 * and calls the writer named there. RunReleaseSelection reads the saved settings, turns them into
 * the displayed texts, and picks the class by release.
 */
#include "scripts/ReleaseSelectDlg.h"

#include "config/Save14.h"
#include "scripts/ReleaseScripts.h"

namespace talven {
namespace {

// CSelectDlg keeps a reference to this description, so it has to outlive the dialog; at namespace
// scope it does. The order of the fields is the order in which the texts must arrive.
const SelectDlgMember kRelease14{"Talven - select drawings",
                               {{"Location of drawings to be converted", "inputFolderText"},
                                {"Script name", "scriptFileText"},
                                {"Location of converted Release 14 drawings", "outputFolderText"}},
                               RenamingPass::WhenLongFilenames,
                               WriteRelease14Script};

// The object names are the same in all three descriptions, so a field can be looked up alike in
// each dialog; caption, labels and writer may differ.
const SelectDlgMember kRelease13{"Select drawing (.DWG) files to be converted to Rel 13 files.",
                               {{"Location of drawings before conversion", "inputFolderText"},
                                {"Script name", "scriptFileText"},
                                {"Location of converted drawings", "outputFolderText"}},
                               RenamingPass::WhenLongFilenames,
                               WriteRelease13Script};

const SelectDlgMember kRelease12{"Select .DWG files to include in SaveasR12 script file.",
                               {{"Location of drawings to be converted", "inputFolderText"},
                                {"Script name", "scriptFileText"},
                                {"Location of converted drawings", "outputFolderText"}},
                               RenamingPass::WhenLongFilenames,
                               WriteRelease12Script};

}  // namespace

CRelease14SelectDlg::CRelease14SelectDlg(const Session& session, std::vector<std::string> texts,
                                         QWidget* parent)
    : CSelectDlg(session, kRelease14, std::move(texts), parent) {}

CRelease13SelectDlg::CRelease13SelectDlg(const Session& session, std::vector<std::string> texts,
                                         QWidget* parent)
    : CSelectDlg(session, kRelease13, std::move(texts), parent) {}

CRelease12SelectDlg::CRelease12SelectDlg(const Session& session, std::vector<std::string> texts,
                                         QWidget* parent)
    : CSelectDlg(session, kRelease12, std::move(texts), parent) {}

bool RunReleaseSelection(const Session& session, Release release, QWidget* parent) {
  CSave14 record(session);
  // When the settings can't be read no dialog opens, and the caller gets the same false as after a
  // cancel.
  if (!record.ReadFile()) return false;
  const ReleaseFunction& function = ReleaseFunctionFor(release);
  // Same order as the fields: input, script, output. A scriptName of "CONV" is shown as
  // "CONV.SCR"; the output folder is read through a member pointer that the release's function
  // entry supplies, so no switch is needed here.
  std::vector<std::string> texts{record.inputFolderDisplay, record.scriptName + ".SCR",
                                 record.*function.outputFolderDisplay};
  const auto dialog =
      MakeForRelease<CSelectDlg, CRelease14SelectDlg, CRelease13SelectDlg, CRelease12SelectDlg>(
          release, session, std::move(texts), parent);
  return dialog->exec() == QDialog::Accepted;
}

}  // namespace talven
