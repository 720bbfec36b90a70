/*
 * Assembles an options dialog from the parts its caller adds, and moves values between the
 * controls and the caller's variables. Adding a folder, choice or text also records a binding, a
 * pair of functions that copy one value each way. UpdateData runs these bindings in the order they
 * were added. The parts must be added before Finish, which lays them out, fills the controls and
 * sets the warning for the first time. After that, clicks, some text edits and OK bring the values
 * back.
 */
#include "functions/OptionsDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "folders/BrowseForFolder.h"
#include "folders/DialogColours.h"
#include "folders/FindFolderDlg.h"
#include "folders/FolderField.h"
#include "folders/SameFolderWarningLines.h"

namespace talven {
namespace {

QString Local(const std::string& text) { return QString::fromLocal8Bit(text); }
std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace

// Both columns are made without a parent and join the dialog's layout in Finish.
COptionsDlg::COptionsDlg(const Session& session, const QString& caption, QWidget* parent)
    : QDialog(parent), m_session(session), m_fields(new QVBoxLayout), m_choices(new QVBoxLayout) {
  setWindowTitle(caption);
}

// The bindings and the click handler copy `entry` but write through its pointers, so the path and
// display strings must live as long as the dialog can use them.
CFolderField* COptionsDlg::AddFolder(const FolderEntry& entry) {
  auto* field = new CFolderField(entry.label, entry.browseText, entry.tip, entry.name);
  m_fields->addWidget(field);
  m_bindings.push_back({[field, entry] { field->ToControls(*entry.path, *entry.display); },
                        [field, entry] {
                          field->FromControls(*entry.path, *entry.display);
                          return true;
                        }});
  connect(field->BrowseButton(), &QPushButton::clicked, this, [this, entry] {
    // A successful browse has changed the variables, not the controls, so the controls are filled
    // again from them.
    if (BrowseForFolder(m_session, this, {entry.stored, entry.path, entry.display}))
      UpdateData(false);
    if (entry.updatesWarning) UpdateWarning();
  });
  return field;
}

// The value stored is the index in `choices`: picking the second button sets *member to 1. With no
// button checked, checkedId gives -1, the same value that shows none.
void COptionsDlg::AddChoice(const QString& title, const QString& name, const QStringList& choices,
                            int* member) {
  auto* box = new QGroupBox(title);
  box->setObjectName(name);
  SetCaptionColour(box, kCaptionColour);
  auto* group = new QButtonGroup(box);
  auto* layout = new QHBoxLayout(box);
  for (int i = 0; i < choices.size(); ++i) {
    auto* button = new QRadioButton(choices[i]);
    button->setObjectName(name + QString::number(i));
    group->addButton(button, i);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  m_choices->addWidget(box);
  m_bindings.push_back({[group, member] {
                          // -1 leaves every button unchecked.
                          group->setExclusive(false);
                          for (QAbstractButton* button : group->buttons())
                            button->setChecked(group->id(button) == *member);
                          group->setExclusive(true);
                        },
                        [group, member] {
                          *member = group->checkedId();
                          return true;
                        }});
  // idClicked comes from a user's click and not from setChecked, so filling the controls does not
  // set it off. A click stores the whole dialog, not just this group.
  connect(group, &QButtonGroup::idClicked, this, [this] { UpdateData(true); });
}

QLineEdit* COptionsDlg::AddText(const QString& label, const QString& name, std::string* member,
                                std::size_t capacity, bool exchangeOnChange) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  if (!m_firstText) m_firstText = edit;
  auto* caption = new QLabel(label);
  caption->setBuddy(edit);
  m_fields->addWidget(caption);
  m_fields->addWidget(edit);
  m_bindings.push_back({[edit, member] { edit->setText(Local(*member)); },
                        [this, edit, member, capacity] {
                          const std::string text = Local(edit->text());
                          // `capacity` is compared with the length in bytes of the local 8-bit
                          // text. A text that is too long leaves *member unchanged, and false ends
                          // the exchange.
                          if (text.size() > capacity) {
                            m_session.prompter.ShowMessage(
                                {"Enter no more than " + std::to_string(capacity) + " characters.",
                                 kApplicationTitle, MessageIcon::Warning});
                            edit->setFocus();
                            return false;
                          }
                          *member = text;
                          return true;
                        }});
  // textEdited comes with the user's typing and not with setText. Without `exchangeOnChange` the
  // text is stored at the next exchange that saves, at the latest on OK.
  if (exchangeOnChange)
    connect(edit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
  return edit;
}

void COptionsDlg::AddDescription(const QStringList& lines, const QStringList& notes) {
  m_description = new QGroupBox("Function Description");
  m_description->setObjectName("functionDescription");
  SetCaptionColour(m_description, kDescriptionColour);
  auto* layout = new QVBoxLayout(m_description);
  auto* text = new QLabel(lines.join('\n'));
  text->setObjectName("descriptionLines");
  layout->addWidget(text);
  auto* note = new QLabel(notes.join('\n'));
  note->setObjectName("descriptionNote");
  m_choices->addWidget(m_description);
  m_choices->addWidget(note);
}

// `compare` is kept and called again at each UpdateWarning, so whatever it refers to must live as
// long as the dialog. The warning widget gets its place and its parent in Finish.
void COptionsDlg::AddSameFolderWarning(SameFolderTexts texts, std::function<int()> compare) {
  m_warning = new CSameFolderWarningLines;
  m_warningTexts = texts;
  m_compare = std::move(compare);
}

void COptionsDlg::Finish() {
  auto* newFolder = new QPushButton("&New Folder");
  newFolder->setObjectName("newFolder");
  // Keeps this button from becoming the default when it has the focus, so Enter does not open the
  // folder search in place of OK.
  newFolder->setAutoDefault(false);
  connect(newFolder, &QPushButton::clicked, this, [this] { RunFindFolder(m_session); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->addButton(newFolder, QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);

  m_fields->addStretch(1);
  m_choices->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(m_fields, 3);
  columns->addLayout(m_choices, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  if (m_warning) layout->addWidget(m_warning);
  layout->addWidget(buttons);
  setMinimumWidth(640);

  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  if (m_firstText) m_firstText->setFocus();

  // The controls are filled here, after all bindings exist; a part added later would stay unfilled
  // until the next exchange.
  UpdateData(false);
  UpdateWarning();
}

bool COptionsDlg::UpdateData(bool saveAndValidate) {
  // A change made by the exchange itself must not start another.
  if (m_exchanging) return true;
  m_exchanging = true;
  bool valid = true;
  for (const Binding& binding : m_bindings) {
    if (!saveAndValidate) {
      binding.toControls();
    } else if (!binding.fromControls()) {
      // Values bound before the refused one are already stored, while those after it keep what
      // they had.
      valid = false;
      break;
    }
  }
  m_exchanging = false;
  return valid;
}

void COptionsDlg::UpdateWarning() {
  if (m_warning) m_warning->Update(m_compare(), m_warningTexts);
}

// Validate runs only after every binding has stored its value, so it can judge the variables
// rather than the controls. If either step gives false, the dialog stays open.
void COptionsDlg::accept() {
  if (UpdateData(true) && Validate()) QDialog::accept();
}

}  // namespace talven
