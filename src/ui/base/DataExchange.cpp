// SPDX-License-Identifier: MIT
#include "ui/base/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QIntValidator>
#include <QLineEdit>
#include <optional>

#include "core/config/Values.h"
#include "ui/base/ByteText.h"
#include "ui/base/FolderField.h"
#include "ui/base/Translate.h"

namespace talven {
void FollowCheckedWithTab(QButtonGroup* group) {
  const QList<QAbstractButton*> buttons = group->buttons();
  QAbstractButton* target = group->checkedButton();
  if (!target && !buttons.isEmpty()) target = buttons.front();
  for (QAbstractButton* button : buttons)
    button->setFocusPolicy(button == target ? Qt::StrongFocus : Qt::ClickFocus);
}

void CDataExchange::Refuse(QLineEdit* edit, const std::string& text) const {
  m_session.prompter.ShowMessage({text, kApplicationTitle, MessageIcon::Warning});
  edit->setFocus();
}

void CDataExchange::BindRadios(NumberField field, QButtonGroup* group) {
  m_bindings.push_back({[this, group, field] {
                          group->setExclusive(false);
                          for (QAbstractButton* button : group->buttons())
                            button->setChecked(group->id(button) == m_members.*field);
                          group->setExclusive(true);
                          FollowCheckedWithTab(group);
                        },
                        [this, group, field] {
                          m_members.*field = group->checkedId();
                          return true;
                        }});
  QObject::connect(group, &QButtonGroup::idToggled, group,
                   [group] { FollowCheckedWithTab(group); });
}

void CDataExchange::BindCheck(NumberField field, QCheckBox* check) {
  m_bindings.push_back({[this, check, field] { check->setChecked(m_members.*field == 1); },
                        [this, check, field] {
                          m_members.*field = check->isChecked() ? 1 : 0;
                          return true;
                        }});
}

std::string RangeNote(NumberField field) {
  const FieldInfo& row = *FindField(field);
  return "(" + std::to_string(row.minValue) + "-" + std::to_string(row.maxValue) + ")";
}

void CDataExchange::BindNumber(NumberField field, QLineEdit* edit) {
  const FieldInfo& row = *FindField(field);
  const int minValue = row.minValue, maxValue = row.maxValue;
  edit->setValidator(new QIntValidator(0, maxValue * 10 + 9, edit));
  edit->setMaxLength(static_cast<int>(std::to_string(maxValue).size()) + 1);
  m_bindings.push_back({[this, edit, field] { edit->setText(QString::number(m_members.*field)); },
                        [this, edit, field, minValue, maxValue] {
                          const auto value = ParseNumber(TypedBytes(edit->text()));
                          if (!value || *value < minValue || *value > maxValue) {
                            Refuse(edit,
                                   WithArgs(Ui::tr("Please enter an integer between %1 and %2."),
                                            {std::to_string(minValue), std::to_string(maxValue)}));
                            return false;
                          }
                          m_members.*field = *value;
                          return true;
                        }});
}

void CDataExchange::BindText(TextField field, QLineEdit* edit) {
  const FieldInfo* info = FindField(field);
  m_bindings.push_back({[this, edit, field] { SetBytes(edit, m_members.*field); },
                        [this, edit, field, info] {
                          std::string text = Bytes(edit);
                          if (text == m_members.*field) return true;
                          if (text.size() > info->Capacity()) {
                            Refuse(edit, WithArgs(Ui::tr("Enter no more than %1 characters."),
                                                  {std::to_string(info->Capacity())}));
                            return false;
                          }
                          if (const auto problem = CheckFieldFits(*info, text)) {
                            Refuse(edit, *problem);
                            return false;
                          }
                          m_members.*field = std::move(text);
                          return true;
                        }});
}

void CDataExchange::BindFolder(TextField path, TextField display, CFolderField* folder) {
  m_bindings.push_back(
      {[this, folder, path, display] { folder->ToControls(m_members.*path, m_members.*display); },
       [this, folder, path, display] {
         folder->FromControls(m_members.*path, m_members.*display);
         return true;
       }});
}

bool CDataExchange::UpdateData(bool saveAndValidate) {
  if (m_exchanging) return true;
  m_exchanging = true;
  bool valid = true;
  for (const Binding& binding : m_bindings) {
    if (!saveAndValidate) {
      binding.toControls();
    } else if (!binding.fromControls()) {
      valid = false;
      break;
    }
  }
  m_exchanging = false;
  return valid;
}

}  // namespace talven
