// SPDX-License-Identifier: MIT
#include "ui/functions/OptionsDlgs.h"

#include <algorithm>
#include <vector>

#include "core/config/Save14.h"
#include "ui/functions/PurgeOptionsDlg.h"

namespace talven {
namespace {

using R = ConfigRecord;

// The purge row of Texts() holds this function in its make member, and MakeOptionsDlg calls it
// instead of building a plain COptionsDlg. No key or texts are passed, because CPurgeOptionsDlg
// looks both up itself under "purge", so the row must keep that key.
std::unique_ptr<COptionsDlg> MakePurge(const Session& session, const ConfigRecord& members,
                                       QWidget* parent) {
  return std::make_unique<CPurgeOptionsDlg>(session, members, parent);
}

// A radio stores its index when values is left empty: "No" stores 0 and "Yes" stores 1, so
// swapping the texts would reverse what stored settings mean.
const NumberControlTexts kLongFilenames{
    &R::longFilenames, NumberControl::Radios, "Long Filenames", "longFilenames", {"No", "Yes"}};
// Beside the long-filenames choice in every option dialog.
const NumberControlTexts kIncludeSubfolders{&R::includeSubfolders,
                                            NumberControl::CheckBox,
                                            "",
                                            "includeSubfolders",
                                            {"Include s&ubfolders"}};
// "All" must stay first: it stores 0, and CSelectDlg::FillList selects the whole list when
// drawingSelection is 0.
const NumberControlTexts kDrawingSelection{&R::drawingSelection,
                                           NumberControl::Radios,
                                           "Drawing selection",
                                           "drawingSelection",
                                           {"All", "Select"}};
// Each change of the text runs the data exchange, so the dialog's copy of the record follows the
// typing before OK. Members not named here keep their defaults: no shared group box and no check
// box beside the edit.
const TextEditTexts kScriptName{.field = &R::scriptName,
                                .label = "Script Name",
                                .name = "scriptName",
                                .exchangeOnChange = true};
// The program's texts stand as its users have always seen them, slips included ("Scripts
// generate in", "Ouput", "ltypes", a blank at a line's end): they are kept on purpose, and a
// well-meant correction would change what the dialogs show.
// The release dialogs' note, and the other dialogs' note.
constexpr const char* kReleaseNote[] = {"NOTE: Scripts generate in Vandrel must",
                                        "be run from within AutoCAD"};
// Shown by the copypaste, twoline and purge rows; newrelease and a2000 take the release note.
constexpr const char* kOtherNote[] = {"NOTE: Scripts generated in Vandrel must",
                                      "be run from within AutoCAD"};

// The letter after & is the button's Alt key, and the folders of one row each take a different
// letter: B, o, w, r and s for the five of a2000. A new folder needs a letter its dialog does not
// use yet, or the key no longer presses one button.
const FolderTexts kScriptsFolder{&R::scriptFolder, "Location of scripts", "&Browse...",
                                 "Find folder for scripts", "scripts"};

// The four description lines read as one sentence, so firstLine must lead into "you to generate"
// and lastLine must follow "from any": for r13 they are "The saveas release 13 function allows"
// and "AutoCAD release to release 13." The row keeps the pointers without copying the text, so the
// arguments must last as long as the program, as literals do.
OptionsDlgTexts Release(std::string_view key, const char* caption, const char* objectName,
                        TextField output, const char* inputTip, const char* outputTip,
                        const char* firstLine, const char* lastLine) {
  // The braces fill OptionsDlgTexts by position, so the order here must follow the struct. make is
  // left out and stays null, which gives these functions the plain dialog.
  return {
      key,
      caption,
      objectName,
      {kScriptsFolder,
       {&R::inputFolder, "Location of drawings to be converted", "Br&owse...", inputTip, "input"},
       {output, "Location of converted drawings", "Bro&wse...", outputTip, "output"}},
      {kLongFilenames, kIncludeSubfolders, kDrawingSelection},
      {kScriptName},
      {firstLine, "you to generate a script that will batch", "convert AutoCAD drawings from any",
       lastLine},
      {std::begin(kReleaseNote), std::end(kReleaseNote)}};
}

// The table is built at the first call and does not change after that. Dialogs keep a reference to
// their row and FindOptionsTexts hands out pointers into the vector, so nothing may add, move or
// drop rows later. The rows copy the constants above, so the first call must come after those are
// initialised.
const std::vector<OptionsDlgTexts>& Texts() {
  // What a radio stores depends on its row. newReleaseFormat lists values, so its third radio
  // stores 2007 and not 2, and its 3 columns set six radios in two rows. The other choices store
  // the index: "Layers" of purgeType stores 3. One field can also differ between rows:
  // outputRelease 1 is "Rel 14" under a2000 but "Rel 13" under purge. Inserting a text in the
  // middle of such a list shifts the meaning of the stored numbers after it.
  static const std::vector<OptionsDlgTexts> texts{
      Release("r14", "Talven - saveas release 14", "release14Options", &R::r14OutputFolder,
              "Find folder for input drawings", "Find folder for converted R14 drawings",
              "The saveas release 14 function allows", "AutoCAD release to release 14."),
      Release("r13", "Talven - saveas release 13", "release13Options", &R::r13OutputFolder,
              "Find folder for R14/R12 drawings", "Find folder for R13 drawings",
              "The saveas release 13 function allows", "AutoCAD release to release 13."),
      Release("r12", "Talven - Saveas Release 12", "release12Options", &R::r12OutputFolder,
              "Find folder for R14/R13 drawings", "Find Folder for converted R12 drawings",
              "The saveas release 12 function allows", "AutoCAD release to release 12."),
      {"newrelease",
       "Talven - save as a newer release",
       "newReleaseOptions",
       {kScriptsFolder,
        {&R::inputFolder, "Location of drawings to be converted", "Br&owse...",
         "Find folder for input drawings", "input"},
        {&R::newReleaseOutputFolder, "Location of converted drawings", "Bro&wse...",
         "Find folder for the drawings in the newer format", "output"}},
       {kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {.field = &R::newReleaseFormat,
         .control = NumberControl::Radios,
         .title = "Save in the format of",
         .name = "newReleaseFormat",
         .texts = {"2000", "2004", "2007", "2010", "2013", "2018"},
         .columns = 3,
         .values = {2000, 2004, 2007, 2010, 2013, 2018}}},
       {kScriptName},
       {"The newer release function allows you", "to generate a script that will batch",
        "convert AutoCAD drawings to the format", "of AutoCAD 2000 to 2018."},
       {std::begin(kReleaseNote), std::end(kReleaseNote)}},
      {"a2000",
       "Talven - A2000 saveas A2K, R14 or R13",
       "a2000Options",
       {kScriptsFolder,
        {&R::inputFolder, "Location of drawings to be converted", "Br&owse...",
         "Find folder for input drawings", "input"},
        {&R::r14OutputFolder, "Location of converted Rel14 drawings", "Bro&wse...",
         "Find folder for converted release 14 drawings", "release14"},
        {&R::r13OutputFolder, "Location of converted Rel13 drawings", "B&rowse...",
         "Find folder for converted release 13 drawings", "release13"},
        {&R::a2kOutputFolder, "Location of converted A2K drawings", "Brow&se...",
         "Find folder for converted A2000 drawings", "a2000"}},
       {kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::outputRelease,
         NumberControl::Radios,
         "A2000 Saveas selection",
         "outputRelease",
         {"A2K", "Rel 14", "Rel 13"}}},
       {kScriptName},
       // The dialog has always described the release 14 function.
       {"The saveas release 14 function allows", "you to generate a script that will batch",
        "convert AutoCAD drawings from any", "AutoCAD release to release 14."},
       {std::begin(kReleaseNote), std::end(kReleaseNote)}},
      {"copypaste",
       "Talven - copy/paste",
       "copyPasteOptions",
       {{&R::scriptFolder, "Location of script", "&Browse...", "Find folder for script", "scripts"},
        {&R::inputFolder, "Location of drawings before conversion", "B&rowse...",
         "Find folder for drawing to be converted", "input"},
        {&R::r12OutputFolder, "Location of converted Rel12 files", "Br&owse...",
         "Find folder for converted release 12 drawings", "release12"},
        {&R::r13OutputFolder, "Location of converted Rel13 files", "Bro&wse...",
         "Find folder for converted release 13 drawings", "release13"},
        {&R::outputFolder, "Location of converted Rel14 files", "Brow&se...",
         "Find folder for converted release 14 drawings", "release14"},
        {&R::dxfOutputFolder, "Location of converted DXF files", "Brows&e...",
         "Find folder for converted DXF files", "dxf"}},
       {{&R::longFilenames,
         NumberControl::Radios,
         "Long filenames",
         "longFilenames",
         {"No", "Yes"}},
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::copyPasteOutputType,
         NumberControl::Radios,
         "Ouput file format",
         "copyPasteOutputType",
         {"Rel 14", "Rel 13", "Rel 12", "DXF"}},
        {&R::zoomMode, NumberControl::Radios, "Zoom", "zoomMode", {"All", "Extents", "None"}}},
       {kScriptName},
       {"The copy-paste function generates a ", "script that will batch paste AutoCAD",
        "drawings to the clipboard and save", "them to a variety of formats."},
       {std::begin(kOtherNote), std::end(kOtherNote)}},
      {"twoline",
       "Talven - special two line script",
       "twoLineOptions",
       {{&R::scriptFolder, "Location of script", "&Browse...", "Find folder for scripts",
         "scripts"},
        {&R::inputFolder, "Location of drawings", "B&rowse...", "Find folder for drawings",
         "input"}},
       {kLongFilenames, kIncludeSubfolders, kDrawingSelection},
       {kScriptName,
        {.field = &R::twoLineCommands,
         .label = "Commands for 2-line Script",
         .name = "twoLineCommands",
         .exchangeOnChange = true}},
       {"The two-line function allows you to", "generate a script to batch process ",
        "AutoCAD drawings using your", "your custom commands."},
       {std::begin(kOtherNote), std::end(kOtherNote)}},
      {"purge",
       "Talven - purge",
       "purgeOptions",
       {{&R::scriptFolder, "Location of script", "&Browse...", "Find scripts folder", "scripts"},
        {&R::inputFolder, "Location of drawings before purge", "B&rowse...",
         "Find input drawing folder", "input"},
        {&R::outputFolder, "Location of drawings after purge", "Br&owse...",
         "Find output drawing folder", "output"}},
       {{&R::purgeMode,
         NumberControl::Radios,
         "",
         "purgeMode",
         {"Automatic", "Manual"},
         "Purge Type"},
        {&R::purgeType,
         NumberControl::Radios,
         "Automatic Purge",
         "purgeType",
         {"All", "Blocks", "Dimstyles", "Layers", "Ltypes", "Shapes", "Styles", "Mlinestyles"},
         "Purge Type",
         4},
        {&R::includeEntityName,
         NumberControl::CheckBox,
         "",
         "includeEntityName",
         {"Include Entity Name =>"},
         "Purge Type"},
        kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::outputRelease,
         NumberControl::Radios,
         "Output file type",
         "outputRelease",
         {"Rel 14", "Rel 13", "Rel 12"}},
        {&R::purgeRepeat, NumberControl::Edit, "Repeat purge", "purgeRepeat", {}}},
       {kScriptName,
        {.field = &R::entityName,
         .label = "",
         .name = "entityName",
         .exchangeOnChange = true,
         .besideCheck = &R::includeEntityName}},
       {"The purge function allows you to generate a", "script to manually or automatically batch",
        "purge a selection of drawings.", "In addition, you have the option to set the",
        "number of times to purge the selected drawings."},
       {std::begin(kOtherNote), std::end(kOtherNote)},
       MakePurge},
  };
  return texts;
}

}  // namespace

// The result points into the table and stays valid for the rest of the run. Callers unsure of the
// key must test it for null.
const OptionsDlgTexts* FindOptionsTexts(std::string_view key) { return FindByKey(Texts(), key); }

// For keys that must have a row: a missing one ends the program with a message, so callers can use
// the reference without a test.
const OptionsDlgTexts& OptionsTextsFor(std::string_view key) {
  const OptionsDlgTexts* texts = FindOptionsTexts(key);
  // The key is copied into a string because %s needs a terminating zero, which a string_view does
  // not promise.
  if (!texts) qFatal("no option dialog for %s", std::string(key).c_str());
  return *texts;
}

// Builds the dialog without showing it. The members may be a temporary, since the dialog works on
// its own copy, but the session is held by reference and must outlive the dialog.
std::unique_ptr<COptionsDlg> MakeOptionsDlg(const Session& session, std::string_view key,
                                            const ConfigRecord& members, QWidget* parent) {
  const OptionsDlgTexts& texts = OptionsTextsFor(key);
  // Tested first, since a plain COptionsDlg over the purge row would show the controls without the
  // handlers of its modes.
  if (texts.make) return texts.make(session, members, parent);
  return std::make_unique<COptionsDlg>(session, ScriptFunctionFor(key), texts, members, parent);
}

// The result is also empty when the configuration cannot be read, so it does not by itself tell a
// caller that the user cancelled.
std::optional<ConfigRecord> RunOptions(const Session& session, std::string_view key,
                                       QWidget* parent) {
  const ScriptFunction& function = ScriptFunctionFor(key);
  CSave14 holder(session);
  if (!holder.ReadFile()) return std::nullopt;
  // The unique_ptr owns the dialog even when it has a parent: it is destroyed on return, and Qt
  // then takes it off the parent's list of children.
  const auto dialog = MakeOptionsDlg(session, key, LoadOptions(function, holder), parent);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // The optional is copied out before the dialog that holds it is destroyed.
  return dialog->Stored();  // OK stored the settings
}

}  // namespace talven
