// SPDX-License-Identifier: MIT
#include "ui/scripts/SelectDlgs.h"

#include <algorithm>

#include "core/config/Save14.h"

namespace talven {
namespace {

// Ties each selection step's key to its dialog's texts and runs that dialog. RunSelection asks the
// script function which step the stored settings choose, and MakeSelectDlg then looks up the step
// and its row of texts by the same key and builds a CSelectDlg over both. The members of the
// family are therefore one class that differs only in step and texts. A key needs both a row in
// the table here and a selection step, because the lookups that return references end the program
// when either is absent.
const std::vector<const char*> kDragHints{"To Select Files,", "Press Left Mouse", "Button and Drag",
                                          "Cursor Downward."};

// Built on the first call and kept until the program ends, so references to its rows stay good
// while a dialog uses them. The count of fields varies: "purge" has two, and the third of
// "twoline" is commands, not a folder.
const std::vector<SelectDlgTexts>& Texts() {
  static const std::vector<SelectDlgTexts> texts{
      {"r14",
       "release14Select",
       "Talven - select drawings",
       {{"Location of drawings to be converted", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted Release 14 drawings", "outputFolderText"}}},
      {"r13",
       "release13Select",
       "Select drawing (.DWG) files to be converted to Rel 13 files.",
       {{"Location of drawings before conversion", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted drawings", "outputFolderText"}}},
      {"r12",
       "release12Select",
       "Select .DWG files to include in SaveasR12 script file.",
       {{"Location of drawings to be converted", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted drawings", "outputFolderText"}}},
      {"newrelease",
       "newReleaseSelect",
       "Select drawing (.DWG) files to be saved in a newer format.",
       {{"Location of drawings to be converted", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted drawings", "outputFolderText"}}},
      {"copypaste",
       "copyPasteSelect",
       "Select Drawing Files",
       {{"Location of drawings before conversion", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted drawings", "outputFolderText"}},
       kDragHints},
      {"twoline",
       "twoLineSelect",
       "Talven - two-line script",
       {{"Location of drawings", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Special Commands", "commandsText"}},
       kDragHints},
      {"purge",
       "purgeSelect",
       "Select Drawing Files to be Included in the Purge Script File",
       {{"Location of drawings before purge", "inputFolderText"},
        {"Script name", "scriptFileText"}}},
      {"a2000",
       "a2000Select",
       "Talven - convert A2000 files",
       {{"Location of drawings to be converted", "inputFolderText"},
        {"Script name", "scriptFileText"},
        {"Location of converted drawings", "outputFolderText"}}},
  };
  return texts;
}

}  // namespace

const SelectDlgTexts* FindSelectTexts(std::string_view key) { return FindByKey(Texts(), key); }

const SelectDlgTexts& SelectTextsFor(std::string_view key) {
  const SelectDlgTexts* texts = FindSelectTexts(key);
  // A string_view need not end in a null byte, which %s relies on, hence the copy. qFatal does not
  // return, so the dereference below never meets null.
  if (!texts) qFatal("no selection dialog for %s", std::string(key).c_str());
  return *texts;
}

const SelectionStep& SelectionStepFor(std::string_view key) {
  const SelectionStep* step = FindSelectionStep(key);
  if (!step) qFatal("no selection step %s", std::string(key).c_str());
  return *step;
}

std::unique_ptr<CSelectDlg> MakeSelectDlg(const Session& session, std::string_view key,
                                          std::vector<std::string> texts,
                                          std::optional<ConfigRecord> record, QWidget* parent) {
  // Both lookups run before the dialog is constructed, so an unknown key stops the program before
  // a widget exists. The dialog keeps a reference to the session, which must outlive it.
  return std::make_unique<CSelectDlg>(session, SelectionStepFor(key), SelectTextsFor(key),
                                      std::move(texts), std::move(record), parent);
}

bool RunSelection(const Session& session, const ScriptFunction& function,
                  const ConfigRecord& stored, QWidget* parent) {
  const SelectionStep* step = function.SelectionFor(stored);
  // The caller gets the same false here as after Cancel.
  if (!step) return false;
  const auto dialog =
      MakeSelectDlg(session, step->key, SelectionTexts(function, stored), stored, parent);
  // The unique_ptr destroys the dialog on return; a QObject leaves its parent when destroyed, so
  // the parent does not delete it again.
  return dialog->exec() == QDialog::Accepted;
}

}  // namespace talven
