// SPDX-License-Identifier: MIT
#pragma once

// The framework's data exchange over a copy of the record: each control is bound to a
// field, filled from it, and read back into it with the standard validation.

#include <functional>
#include <vector>

#include "core/config/ConfigRecord.h"
#include "core/session/Session.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace talven {

class CFolderField;

class CDataExchange {
 public:
  CDataExchange(const Session& session, ConfigRecord& members)
      : m_session(session), m_members(members) {}

  // The index of the checked button; none is checked for a value outside them, and
  // -1 is read back then.
  void BindRadios(NumberField field, QButtonGroup* group);
  // Checked for 1.
  void BindCheck(NumberField field, QCheckBox* check);
  // A number typed in an edit, refused outside the range of its field's row; the edit
  // takes digits only, and one more than the largest value, so that a value too large can
  // be typed and refused.
  void BindNumber(NumberField field, QLineEdit* edit);
  // A text of the field's capacity; a text read and not changed goes back as it was.
  void BindText(TextField field, QLineEdit* edit);
  // A folder's full path and display copy.
  void BindFolder(TextField path, TextField display, CFolderField* folder);

  // Towards the controls, or back into the members with the validation (false after its
  // message; the control then has the focus). A change made by the exchange itself
  // starts no other.
  bool UpdateData(bool saveAndValidate);

 private:
  struct Binding {
    std::function<void()> toControls;
    std::function<bool()> fromControls;
  };
  void Refuse(QLineEdit* edit, const std::string& text) const;

  const Session& m_session;
  ConfigRecord& m_members;
  std::vector<Binding> m_bindings;
  bool m_exchanging = false;
};

// Only the checked button of a group (the first while none is) takes the focus from
// Tab; the arrow keys move within the group.
void FollowCheckedWithTab(QButtonGroup* group);

// The note beside a number's edit: its field's range, "(1-99)".
std::string RangeNote(NumberField field);

}  // namespace talven
