// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/functions/ScriptFunction.h"
#include "core/session/Session.h"
#include "ui/base/DataExchange.h"
#include "ui/base/TalvenDialog.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QStackedWidget;

namespace talven {

class CFolderField;
class COptionsDlg;
class CSameFolderWarningLines;

// The texts of a folder field of an option dialog.
struct FolderTexts {
  TextField path;  // the function's folder it shows
  const char* label;
  const char* browseText;
  const char* tip;
  const char* name;  // stem of the controls' object names
};

// How a number of the record is shown.
enum class NumberControl {
  Radios,    // one radio button per value, from 0; none checked for another value
  CheckBox,  // checked for 1
  Edit       // a whole number in the range of its field, which a note beside it shows
};

struct NumberControlTexts {
  NumberField field;
  NumberControl control;
  const char* title;               // the group box around the control; empty for none
  const char* name;                // object name stem: radios are name0, name1, ...
  std::vector<const char*> texts;  // the radios' texts or the box's text
  const char* section = "";        // the group box it shares with others; empty for its own place
  int columns = 0;                 // radios per row; 0: all in one row
  std::vector<std::int32_t> values = {};  // the value each radio stores; none: its index
};

struct TextEditTexts {
  TextField field;
  const char* label;
  const char* name;
  bool exchangeOnChange;  // every change runs the data exchange
  const char* section = "";
  NumberField besideCheck = nullptr;  // stands on the row of this check box
};

// The texts of an option dialog, one row per script function.
struct OptionsDlgTexts {
  std::string_view key;  // the function's
  const char* caption;
  const char* objectName;
  std::vector<FolderTexts> folders;
  std::vector<NumberControlTexts> numbers;
  std::vector<TextEditTexts> texts;
  std::vector<const char*> description;
  std::vector<const char*> notes;
  // A dialog with behaviour of its own (purge's); none for the plain option dialog.
  std::unique_ptr<COptionsDlg> (*make)(const Session&, const ConfigRecord& members,
                                       QWidget* parent) = nullptr;
};

// The option dialog of a script function, built from its row and its texts: folder
// fields (the outputs of a choice stacked in one place), choices, texts, the
// description and the same-folder warning, with the framework's data exchange over a
// copy of the record.
class COptionsDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  // The data exchange: towards the controls, or back into the members with the
  // standard validation (false after its message, the control then has the focus).
  bool UpdateData(bool saveAndValidate);

  void accept() override;

  // What OK stores.
  const ConfigRecord& Members() const { return m_members; }
  // The settings as OK stored them, for the step after; none before.
  const std::optional<ConfigRecord>& Stored() const { return m_stored; }

  // An output choice's handler: the warning against its folder, its output controls
  // shown in place of the others, then the exchange.
  void OnOutputChoice(int choice);

  COptionsDlg(const Session& session, const ScriptFunction& function,
              const OptionsDlgTexts& dlgTexts, const ConfigRecord& members,
              QWidget* parent = nullptr);

 protected:
  // Fills the controls and runs the opening's checks, when the dialog first shows.
  virtual void OnInitDialog();
  // A check of the whole dialog on OK, after the data exchange; false keeps it open.
  virtual bool Validate();

  void OnFirstShow() override;
  // Tab and Shift+Tab follow the controls as they stand on screen, and wrap.
  bool focusNextPrevChild(bool next) override;

  QButtonGroup* Radios(NumberField field) const { return Find(m_radios, field); }
  QCheckBox* Check(NumberField field) const { return Find(m_checks, field); }
  QLineEdit* Text(TextField field) const { return Find(m_edits, field); }
  QGroupBox* Section(const char* title) const;
  CSameFolderWarningLines* Warning() const { return m_warning; }
  // The warning over the input folder and another, or hidden without texts.
  void UpdateWarning(const SameFolderTexts* texts, TextField output);

  const Session& m_session;
  ConfigRecord m_members;
  std::optional<ConfigRecord> m_stored;

 private:
  // Controls by the field they show: few, and fields have no order.
  template <typename Field, typename Control>
  using Controls = std::vector<std::pair<Field, Control*>>;
  template <typename Field, typename Control>
  static Control* Find(const Controls<Field, Control>& controls, Field field) {
    for (const auto& [shown, control] : controls)
      if (shown == field) return control;
    return nullptr;
  }

  QWidget* MakeFolder(const FunctionFolder& folder, const FolderTexts& texts);
  QWidget* MakeNumber(const NumberControlTexts& texts);
  void MakeText(const TextEditTexts& texts, QLayout* into);
  void OnBrowse(const FunctionFolder& folder);
  void ChainTabs();

  const ScriptFunction& m_function;
  const OptionsDlgTexts& m_dlgTexts;
  CDataExchange m_exchange;
  Controls<NumberField, QButtonGroup> m_radios;
  Controls<NumberField, QCheckBox> m_checks;
  Controls<TextField, QLineEdit> m_edits;
  std::map<std::string, QGroupBox*> m_sections;
  QStackedWidget* m_outputs = nullptr;  // the outputs of a choice, one page each
  CSameFolderWarningLines* m_warning = nullptr;
  std::vector<QWidget*> m_tabOrder;
};

// The texts of a function's option dialog.
const OptionsDlgTexts& OptionsTextsFor(std::string_view key);
// The same, or nothing for a key without texts.
const OptionsDlgTexts* FindOptionsTexts(std::string_view key);

}  // namespace talven
