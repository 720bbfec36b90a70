#include "ui/base/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include <charconv>
#include <optional>

#include "ui/base/ByteText.h"
#include "ui/base/FolderField.h"

namespace talven {
namespace {

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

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
  QObject::connect(group, &QButtonGroup::idToggled, group, [group] { FollowCheckedWithTab(group); });
}

void CDataExchange::BindCheck(NumberField field, QCheckBox* check) {
  m_bindings.push_back({[this, check, field] { check->setChecked(m_members.*field == 1); },
                        [this, check, field] {
                          m_members.*field = check->isChecked() ? 1 : 0;
                          return true;
                        }});
}

void CDataExchange::BindNumber(NumberField field, QLineEdit* edit, int minValue, int maxValue) {
  m_bindings.push_back({[this, edit, field] { edit->setText(QString::number(m_members.*field)); },
                        [this, edit, field, minValue, maxValue] {
                          const auto value = ParseInt(TypedBytes(edit->text()));
                          if (!value || *value < minValue || *value > maxValue) {
                            Refuse(edit, "Please enter an integer between " +
                                             std::to_string(minValue) + " and " +
                                             std::to_string(maxValue) + ".");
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
                            Refuse(edit, "Enter no more than " + std::to_string(info->Capacity()) +
                                             " characters.");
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
  m_bindings.push_back({[this, folder, path, display] {
                          folder->ToControls(m_members.*path, m_members.*display);
                        },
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
