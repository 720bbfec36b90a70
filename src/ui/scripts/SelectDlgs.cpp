// SPDX-License-Identifier: MIT
#include "ui/scripts/SelectDlgs.h"

#include <algorithm>

#include "core/config/Save14.h"
#include "ui/base/Translate.h"

namespace talven {
namespace {

// Finds the dialog texts and the selection step that belong to a key, builds the selection dialog
// from them and runs it for a script function. RunSelection asks the function which step the
// stored settings choose and passes that step's key to MakeSelectDlg, which looks it up twice:
// among the steps and in the table of texts here. A key has to be known in both places, or the
// program ends in qFatal. The texts are only marked for translation here and stay source strings,
// so they must be translated where they are shown.
const std::vector<const char*> kDragHints{QT_TRANSLATE_NOOP("Talven", "To Select Files,"),
                                          QT_TRANSLATE_NOOP("Talven", "Press Left Mouse"),
                                          QT_TRANSLATE_NOOP("Talven", "Button and Drag"),
                                          QT_TRANSLATE_NOOP("Talven", "Cursor Downward.")};

// A row's fields are matched by position with the texts the opener passes, so a changed order
// would put a text under the wrong label; purge has two fields, the other rows three. Rows that
// end after their fields get no hints: only copypaste and twoline carry the drag lines.
const std::vector<SelectDlgTexts>& Texts() {
  // Built on the first call and not changed afterwards, so references to its rows hold until the
  // program ends. It copies kDragHints, which is filled at startup, so the first call must come
  // after that.
  static const std::vector<SelectDlgTexts> texts{
      {"r14",
       "release14Select",
       QT_TRANSLATE_NOOP("Talven", "Talven - select drawings"),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted Release 14 drawings"),
         "outputFolderText"}}},
      {"r13",
       "release13Select",
       QT_TRANSLATE_NOOP("Talven", "Select drawing (.DWG) files to be converted to Rel 13 files."),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings before conversion"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"), "outputFolderText"}}},
      {"r12",
       "release12Select",
       QT_TRANSLATE_NOOP("Talven", "Select .DWG files to include in SaveasR12 script file."),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"), "outputFolderText"}}},
      {"newrelease",
       "newReleaseSelect",
       QT_TRANSLATE_NOOP("Talven", "Select drawing (.DWG) files to be saved in a newer format."),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"), "outputFolderText"}}},
      {"copypaste",
       "copyPasteSelect",
       QT_TRANSLATE_NOOP("Talven", "Select Drawing Files"),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings before conversion"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"), "outputFolderText"}},
       kDragHints},
      {"twoline",
       "twoLineSelect",
       QT_TRANSLATE_NOOP("Talven", "Talven - two-line script"),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Special Commands"), "commandsText"}},
       kDragHints},
      {"purge",
       "purgeSelect",
       QT_TRANSLATE_NOOP("Talven", "Select Drawing Files to be Included in the Purge Script File"),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings before purge"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"}}},
      {"a2000",
       "a2000Select",
       QT_TRANSLATE_NOOP("Talven", "Talven - convert A2000 files"),
       {{QT_TRANSLATE_NOOP("Talven", "Location of drawings to be converted"), "inputFolderText"},
        {QT_TRANSLATE_NOOP("Talven", "Script name"), "scriptFileText"},
        {QT_TRANSLATE_NOOP("Talven", "Location of converted drawings"), "outputFolderText"}}},
  };
  return texts;
}

}  // namespace

const SelectDlgTexts* FindSelectTexts(std::string_view key) { return FindByKey(Texts(), key); }

const SelectDlgTexts& SelectTextsFor(std::string_view key) {
  const SelectDlgTexts* texts = FindSelectTexts(key);
  // qFatal does not return, so null is not dereferenced below. The copy into a std::string
  // supplies the closing null byte that %s needs and a string_view may lack.
  if (!texts) qFatal("no selection dialog for %s", std::string(key).c_str());
  return *texts;
}

// The dialog keeps this reference as a member, so the step has to outlive it.
const SelectionStep& SelectionStepFor(std::string_view key) {
  const SelectionStep* step = FindSelectionStep(key);
  if (!step) qFatal("no selection step %s", std::string(key).c_str());
  return *step;
}

std::unique_ptr<CSelectDlg> MakeSelectDlg(const Session& session, std::string_view key,
                                          std::vector<std::string> texts,
                                          std::optional<ConfigRecord> record, QWidget* parent) {
  return std::make_unique<CSelectDlg>(session, SelectionStepFor(key), SelectTextsFor(key),
                                      std::move(texts), std::move(record), parent);
}

bool RunSelection(const Session& session, const ScriptFunction& function,
                  const ConfigRecord& stored, QWidget* parent) {
  const SelectionStep* step = function.SelectionFor(stored);
  // Settings that choose no step end here before a dialog is made; the caller gets the same false
  // as for Cancel.
  if (!step) return false;
  // The dialog gets its own copy of the settings that the texts were made from, so both agree.
  const auto dialog =
      MakeSelectDlg(session, step->key, SelectionTexts(function, stored), stored, parent);
  return dialog->exec() == QDialog::Accepted;
}

}  // namespace talven
