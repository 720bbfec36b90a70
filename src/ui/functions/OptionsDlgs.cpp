// SPDX-License-Identifier: MIT
#include "ui/functions/OptionsDlgs.h"

#include <algorithm>
#include <vector>

#include "core/config/Save14.h"
#include "ui/base/Translate.h"
#include "ui/functions/PurgeOptionsDlg.h"

namespace talven {
namespace {

using R = ConfigRecord;

// Keeps the texts, fields and controls of the script functions' option dialogs in a table, one row
// per function key, and builds and runs a dialog from its row. RunOptions reads the stored
// settings, MakeOptionsDlg finds the row and makes the plain COptionsDlg or, where the row has a
// make function, a dialog class of its own, and the settings come back as the dialog stored them.
// The table is built once, on first use, and dialogs keep references to its rows, so these must
// stay in place while a dialog lives.
std::unique_ptr<COptionsDlg> MakePurge(const Session& session, const ConfigRecord& members,
                                       QWidget* parent) {
  // No texts are passed on, because CPurgeOptionsDlg looks up its function and its row itself by
  // the key "purge". That lookup needs the finished table, so the table holds only this function's
  // address and no dialog is made while the rows are being built.
  return std::make_unique<CPurgeOptionsDlg>(session, members, parent);
}

// With no values given, each radio stores its index, so the order of the texts is the stored
// meaning: No is 0 and Yes is 1. The member pointer also serves as the key by which a dialog finds
// the control again. The copypaste row has its own entry, because its title is spelled "Long
// filenames".
const NumberControlTexts kLongFilenames{
    &R::longFilenames,
    NumberControl::Radios,
    QT_TRANSLATE_NOOP("Talven", "Long Filenames"),
    "longFilenames",
    {QT_TRANSLATE_NOOP("Talven", "No"), QT_TRANSLATE_NOOP("Talven", "Yes")}};
// Beside the long-filenames choice in every option dialog.
const NumberControlTexts kIncludeSubfolders{&R::includeSubfolders,
                                            NumberControl::CheckBox,
                                            "",
                                            "includeSubfolders",
                                            {QT_TRANSLATE_NOOP("Talven", "Include s&ubfolders")}};
// Stores 0 for All and 1 for Select. The drawing selection dialog tests for 0 to open with every
// row selected, so swapping the two texts would reverse what the user's choice does there.
const NumberControlTexts kDrawingSelection{
    &R::drawingSelection,
    NumberControl::Radios,
    QT_TRANSLATE_NOOP("Talven", "Drawing selection"),
    "drawingSelection",
    {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Select")}};
// Every change of the text runs the data exchange, so the dialog's record follows the typing. The
// members not named here keep their defaults: no shared group box and no check box to stand
// beside.
const TextEditTexts kScriptName{.field = &R::scriptName,
                                .label = QT_TRANSLATE_NOOP("Talven", "Script Name"),
                                .name = "scriptName",
                                .exchangeOnChange = true};
// The program's texts stand as its users have always seen them, slips included ("Scripts
// generate in", "Ouput", "ltypes", a blank at a line's end): they are kept on purpose, and a
// well-meant correction would change what the dialogs show.
// The release dialogs' note, and the other dialogs' note.
constexpr const char* kReleaseNote[] = {
    QT_TRANSLATE_NOOP("Talven", "NOTE: Scripts generate in Vandrel must"),
    QT_TRANSLATE_NOOP("Talven", "be run from within AutoCAD")};
// A separate array because its first line says "generated" where the release note says "generate".
// The copypaste, twoline and purge rows use this one, the five release rows the other.
constexpr const char* kOtherNote[] = {
    QT_TRANSLATE_NOOP("Talven", "NOTE: Scripts generated in Vandrel must"),
    QT_TRANSLATE_NOOP("Talven", "be run from within AutoCAD")};

// Shared by the rows whose label speaks of "scripts"; copypaste, twoline and purge spell out an
// entry of their own for "Location of script". The ampersand makes B this button's shortcut, so
// the other browse buttons of a row mark other letters (O, W, R, S, E), and U is taken by the
// subfolders box. A new folder in a row needs a letter that is still free there.
const FolderTexts kScriptsFolder{&R::scriptFolder,
                                 QT_TRANSLATE_NOOP("Talven", "Location of scripts"),
                                 QT_TRANSLATE_NOOP("Talven", "&Browse..."),
                                 QT_TRANSLATE_NOOP("Talven", "Find folder for scripts"), "scripts"};

// Makes the row of a function that converts to one fixed release; r14, r13 and r12 differ only in
// what is passed in. The row keeps the pointers and the key's view, not copies of the characters,
// so the arguments must be string literals or live as long as the table. Literals are marked for
// translation at the call, since Qt's extraction tool collects literals and cannot see through a
// parameter.
OptionsDlgTexts Release(std::string_view key, const char* caption, const char* objectName,
                        TextField output, const char* inputTip, const char* outputTip,
                        const char* firstLine, const char* lastLine) {
  // The values follow the member order of OptionsDlgTexts, so a member added in the middle of that
  // struct shifts them. The last member, make, is left out and stays null, which selects the plain
  // dialog. The two middle description lines are fixed: for r14 the text runs from "The saveas
  // release 14 function allows" through them to "AutoCAD release to release 14."
  return {key,
          caption,
          objectName,
          {kScriptsFolder,
           {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"),
            QT_TRANSLATE_NOOP("Talven", "Br&owse..."), inputTip, "input"},
           {output, QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"),
            QT_TRANSLATE_NOOP("Talven", "Bro&wse..."), outputTip, "output"}},
          {kLongFilenames, kIncludeSubfolders, kDrawingSelection},
          {kScriptName},
          {firstLine, QT_TRANSLATE_NOOP("Talven", "you to generate a script that will batch"),
           QT_TRANSLATE_NOOP("Talven", "convert AutoCAD drawings from any"), lastLine},
          {std::begin(kReleaseNote), std::end(kReleaseNote)}};
}

// The rows copy the constants above, so the first call must come after those are initialised, not
// from another file's static initialiser. The vector is const and never grows, so pointers and
// references to its rows hold until the program's static objects are destroyed.
const std::vector<OptionsDlgTexts>& Texts() {
  // A radio stores its index unless the row lists values: the third newrelease radio stores 2007,
  // not 2, and its values must match its texts one for one. The same field can mean different
  // things by row: outputRelease 1 is Rel 14 in a2000 but Rel 13 in purge. In a2000 the output
  // folders also stand in another order than the radios. The purge row is tied to
  // CPurgeOptionsDlg, which relies on the section title "Purge Type", on Automatic being 0 and
  // Manual 1, and on "All" being type 0.
  static const std::vector<OptionsDlgTexts> texts{
      Release("r14", QT_TRANSLATE_NOOP("Talven", "Talven - saveas release 14"), "release14Options",
              &R::r14OutputFolder, QT_TRANSLATE_NOOP("Talven", "Find folder for input drawings"),
              QT_TRANSLATE_NOOP("Talven", "Find folder for converted R14 drawings"),
              QT_TRANSLATE_NOOP("Talven", "The saveas release 14 function allows"),
              QT_TRANSLATE_NOOP("Talven", "AutoCAD release to release 14.")),
      Release("r13", QT_TRANSLATE_NOOP("Talven", "Talven - saveas release 13"), "release13Options",
              &R::r13OutputFolder, QT_TRANSLATE_NOOP("Talven", "Find folder for R14/R12 drawings"),
              QT_TRANSLATE_NOOP("Talven", "Find folder for R13 drawings"),
              QT_TRANSLATE_NOOP("Talven", "The saveas release 13 function allows"),
              QT_TRANSLATE_NOOP("Talven", "AutoCAD release to release 13.")),
      Release("r12", QT_TRANSLATE_NOOP("Talven", "Talven - Saveas Release 12"), "release12Options",
              &R::r12OutputFolder, QT_TRANSLATE_NOOP("Talven", "Find folder for R14/R13 drawings"),
              QT_TRANSLATE_NOOP("Talven", "Find Folder for converted R12 drawings"),
              QT_TRANSLATE_NOOP("Talven", "The saveas release 12 function allows"),
              QT_TRANSLATE_NOOP("Talven", "AutoCAD release to release 12.")),
      {"newrelease",
       QT_TRANSLATE_NOOP("Talven", "Talven - save as a newer release"),
       "newReleaseOptions",
       {kScriptsFolder,
        {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"),
         QT_TRANSLATE_NOOP("Talven", "Br&owse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for input drawings"), "input"},
        {&R::newReleaseOutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"),
         QT_TRANSLATE_NOOP("Talven", "Bro&wse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for the drawings in the newer format"),
         "output"}},
       {kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {.field = &R::newReleaseFormat,
         .control = NumberControl::Radios,
         .title = QT_TRANSLATE_NOOP("Talven", "Save in the format of"),
         .name = "newReleaseFormat",
         .texts = {"2000", "2004", "2007", "2010", "2013", "2018"},
         .columns = 3,
         .values = {2000, 2004, 2007, 2010, 2013, 2018}}},
       {kScriptName},
       {QT_TRANSLATE_NOOP("Talven", "The newer release function allows you"),
        QT_TRANSLATE_NOOP("Talven", "to generate a script that will batch"),
        QT_TRANSLATE_NOOP("Talven", "convert AutoCAD drawings to the format"),
        QT_TRANSLATE_NOOP("Talven", "of AutoCAD 2000 to 2018.")},
       {std::begin(kReleaseNote), std::end(kReleaseNote)}},
      {"a2000",
       QT_TRANSLATE_NOOP("Talven", "Talven - A2000 saveas A2K, R14 or R13"),
       "a2000Options",
       {kScriptsFolder,
        {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"),
         QT_TRANSLATE_NOOP("Talven", "Br&owse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for input drawings"), "input"},
        {&R::r14OutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted Rel14 drawings"),
         QT_TRANSLATE_NOOP("Talven", "Bro&wse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted release 14 drawings"), "release14"},
        {&R::r13OutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted Rel13 drawings"),
         QT_TRANSLATE_NOOP("Talven", "B&rowse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted release 13 drawings"), "release13"},
        {&R::a2kOutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted A2K drawings"),
         QT_TRANSLATE_NOOP("Talven", "Brow&se..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted A2000 drawings"), "a2000"}},
       {kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::outputRelease,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "A2000 Saveas selection"),
         "outputRelease",
         {QT_TRANSLATE_NOOP("Talven", "A2K"), QT_TRANSLATE_NOOP("Talven", "Rel 14"),
          QT_TRANSLATE_NOOP("Talven", "Rel 13")}}},
       {kScriptName},
       // The dialog has always described the release 14 function.
       {QT_TRANSLATE_NOOP("Talven", "The saveas release 14 function allows"),
        QT_TRANSLATE_NOOP("Talven", "you to generate a script that will batch"),
        QT_TRANSLATE_NOOP("Talven", "convert AutoCAD drawings from any"),
        QT_TRANSLATE_NOOP("Talven", "AutoCAD release to release 14.")},
       {std::begin(kReleaseNote), std::end(kReleaseNote)}},
      {"copypaste",
       QT_TRANSLATE_NOOP("Talven", "Talven - copy/paste"),
       "copyPasteOptions",
       {{&R::scriptFolder, QT_TRANSLATE_NOOP("Talven", "Location of script"),
         QT_TRANSLATE_NOOP("Talven", "&Browse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for script"), "scripts"},
        {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings before conversion"),
         QT_TRANSLATE_NOOP("Talven", "B&rowse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for drawing to be converted"), "input"},
        {&R::r12OutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted Rel12 files"),
         QT_TRANSLATE_NOOP("Talven", "Br&owse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted release 12 drawings"), "release12"},
        {&R::r13OutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted Rel13 files"),
         QT_TRANSLATE_NOOP("Talven", "Bro&wse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted release 13 drawings"), "release13"},
        {&R::outputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted Rel14 files"),
         QT_TRANSLATE_NOOP("Talven", "Brow&se..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted release 14 drawings"), "release14"},
        {&R::dxfOutputFolder, QT_TRANSLATE_NOOP("Talven", "Location of converted DXF files"),
         QT_TRANSLATE_NOOP("Talven", "Brows&e..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for converted DXF files"), "dxf"}},
       {{&R::longFilenames,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "Long filenames"),
         "longFilenames",
         {QT_TRANSLATE_NOOP("Talven", "No"), QT_TRANSLATE_NOOP("Talven", "Yes")}},
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::copyPasteOutputType,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "Ouput file format"),
         "copyPasteOutputType",
         {QT_TRANSLATE_NOOP("Talven", "Rel 14"), QT_TRANSLATE_NOOP("Talven", "Rel 13"),
          QT_TRANSLATE_NOOP("Talven", "Rel 12"), QT_TRANSLATE_NOOP("Talven", "DXF")}},
        {&R::zoomMode,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "Zoom"),
         "zoomMode",
         {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Extents"),
          QT_TRANSLATE_NOOP("Talven", "None")}}},
       {kScriptName},
       {QT_TRANSLATE_NOOP("Talven", "The copy-paste function generates a "),
        QT_TRANSLATE_NOOP("Talven", "script that will batch paste AutoCAD"),
        QT_TRANSLATE_NOOP("Talven", "drawings to the clipboard and save"),
        QT_TRANSLATE_NOOP("Talven", "them to a variety of formats.")},
       {std::begin(kOtherNote), std::end(kOtherNote)}},
      {"twoline",
       QT_TRANSLATE_NOOP("Talven", "Talven - special two line script"),
       "twoLineOptions",
       {{&R::scriptFolder, QT_TRANSLATE_NOOP("Talven", "Location of script"),
         QT_TRANSLATE_NOOP("Talven", "&Browse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for scripts"), "scripts"},
        {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings"),
         QT_TRANSLATE_NOOP("Talven", "B&rowse..."),
         QT_TRANSLATE_NOOP("Talven", "Find folder for drawings"), "input"}},
       {kLongFilenames, kIncludeSubfolders, kDrawingSelection},
       {kScriptName,
        {.field = &R::twoLineCommands,
         .label = QT_TRANSLATE_NOOP("Talven", "Commands for 2-line Script"),
         .name = "twoLineCommands",
         .exchangeOnChange = true}},
       {QT_TRANSLATE_NOOP("Talven", "The two-line function allows you to"),
        QT_TRANSLATE_NOOP("Talven", "generate a script to batch process "),
        QT_TRANSLATE_NOOP("Talven", "AutoCAD drawings using your"),
        QT_TRANSLATE_NOOP("Talven", "your custom commands.")},
       {std::begin(kOtherNote), std::end(kOtherNote)}},
      {"purge",
       QT_TRANSLATE_NOOP("Talven", "Talven - purge"),
       "purgeOptions",
       {{&R::scriptFolder, QT_TRANSLATE_NOOP("Talven", "Location of script"),
         QT_TRANSLATE_NOOP("Talven", "&Browse..."),
         QT_TRANSLATE_NOOP("Talven", "Find scripts folder"), "scripts"},
        {&R::inputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings before purge"),
         QT_TRANSLATE_NOOP("Talven", "B&rowse..."),
         QT_TRANSLATE_NOOP("Talven", "Find input drawing folder"), "input"},
        {&R::outputFolder, QT_TRANSLATE_NOOP("Talven", "Location of drawings after purge"),
         QT_TRANSLATE_NOOP("Talven", "Br&owse..."),
         QT_TRANSLATE_NOOP("Talven", "Find output drawing folder"), "output"}},
       {{&R::purgeMode,
         NumberControl::Radios,
         "",
         "purgeMode",
         {QT_TRANSLATE_NOOP("Talven", "Automatic"), QT_TRANSLATE_NOOP("Talven", "Manual")},
         QT_TRANSLATE_NOOP("Talven", "Purge Type")},
        {&R::purgeType,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "Automatic Purge"),
         "purgeType",
         {QT_TRANSLATE_NOOP("Talven", "All"), QT_TRANSLATE_NOOP("Talven", "Blocks"),
          QT_TRANSLATE_NOOP("Talven", "Dimstyles"), QT_TRANSLATE_NOOP("Talven", "Layers"),
          QT_TRANSLATE_NOOP("Talven", "Ltypes"), QT_TRANSLATE_NOOP("Talven", "Shapes"),
          QT_TRANSLATE_NOOP("Talven", "Styles"), QT_TRANSLATE_NOOP("Talven", "Mlinestyles")},
         QT_TRANSLATE_NOOP("Talven", "Purge Type"),
         4},
        {&R::includeEntityName,
         NumberControl::CheckBox,
         "",
         "includeEntityName",
         {QT_TRANSLATE_NOOP("Talven", "Include Entity Name =>")},
         QT_TRANSLATE_NOOP("Talven", "Purge Type")},
        kLongFilenames,
        kIncludeSubfolders,
        kDrawingSelection,
        {&R::outputRelease,
         NumberControl::Radios,
         QT_TRANSLATE_NOOP("Talven", "Output file type"),
         "outputRelease",
         {QT_TRANSLATE_NOOP("Talven", "Rel 14"), QT_TRANSLATE_NOOP("Talven", "Rel 13"),
          QT_TRANSLATE_NOOP("Talven", "Rel 12")}},
        {&R::purgeRepeat,
         NumberControl::Edit,
         QT_TRANSLATE_NOOP("Talven", "Repeat purge"),
         "purgeRepeat",
         {}}},
       {kScriptName,
        {.field = &R::entityName,
         .label = "",
         .name = "entityName",
         .exchangeOnChange = true,
         .besideCheck = &R::includeEntityName}},
       {QT_TRANSLATE_NOOP("Talven", "The purge function allows you to generate a"),
        QT_TRANSLATE_NOOP("Talven", "script to manually or automatically batch"),
        QT_TRANSLATE_NOOP("Talven", "purge a selection of drawings."),
        QT_TRANSLATE_NOOP("Talven", "In addition, you have the option to set the"),
        QT_TRANSLATE_NOOP("Talven", "number of times to purge the selected drawings.")},
       {std::begin(kOtherNote), std::end(kOtherNote)},
       MakePurge},
  };
  // Returned by reference; a copy would leave FindOptionsTexts handing out pointers to rows that
  // are already gone.
  return texts;
}

}  // namespace

// For callers that can do without a dialog: an unknown key is an ordinary answer here, and the
// pointer must be tested before use.
const OptionsDlgTexts* FindOptionsTexts(std::string_view key) { return FindByKey(Texts(), key); }

// For callers whose key must have a row, such as MakeOptionsDlg and the constructor of
// CPurgeOptionsDlg; an unknown key is a programming error and ends the program.
const OptionsDlgTexts& OptionsTextsFor(std::string_view key) {
  const OptionsDlgTexts* texts = FindOptionsTexts(key);
  // qFatal does not return, so the dereference below is reached only with a row. The key is copied
  // into a std::string because a string_view need not end in a null character, which %s requires.
  if (!texts) qFatal("no option dialog for %s", std::string(key).c_str());
  return *texts;
}

// The caller owns the dialog and should let it go before its parent, which as a Qt parent would
// delete it too. The dialog keeps its own copy of the members but only a reference to the session,
// so the session must outlive it.
std::unique_ptr<COptionsDlg> MakeOptionsDlg(const Session& session, std::string_view key,
                                            const ConfigRecord& members, QWidget* parent) {
  // Looked up first, so an unknown key ends the program before any dialog exists.
  const OptionsDlgTexts& texts = OptionsTextsFor(key);
  // Only the purge row has a make function. For "purge" this returns a CPurgeOptionsDlg; for "r14"
  // the pointer is null and the plain dialog below is built.
  if (texts.make) return texts.make(session, members, parent);
  // The key has to name both a script function and a row of texts, as the two are found separately
  // and joined only here.
  return std::make_unique<COptionsDlg>(session, ScriptFunctionFor(key), texts, members, parent);
}

// Blocks until the dialog closes. An empty result means that the settings could not be read or
// that the dialog was not accepted; the caller cannot tell which from the result alone.
std::optional<ConfigRecord> RunOptions(const Session& session, std::string_view key,
                                       QWidget* parent) {
  const ScriptFunction& function = ScriptFunctionFor(key);
  CSave14 holder(session);
  // Without a successful read no dialog opens, so the user never edits, and OK never stores,
  // settings that did not come from the record.
  if (!holder.ReadFile()) return std::nullopt;
  // The loaded options are a temporary that ends with this statement, which is enough because the
  // dialog holds its members by value.
  const auto dialog = MakeOptionsDlg(session, key, LoadOptions(function, holder), parent);
  // Cancel, Esc and closing the window all give Rejected. For purge the stored record may have
  // been written even so, as that dialog writes it on opening.
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // Stored() refers to a member of the dialog; the return value is a copy made before the dialog
  // is destroyed.
  return dialog->Stored();  // OK stored the settings
}

}  // namespace talven
