// SPDX-License-Identifier: MIT
#include "ui/functions/OptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/folders/PathCompare.h"
#include "ui/base/ByteText.h"
#include "ui/base/ChoiceButtons.h"
#include "ui/base/DataExchange.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/FolderField.h"
#include "ui/base/Translate.h"
#include "ui/folders/BrowseForFolder.h"
#include "ui/folders/FindFolderDlg.h"
#include "ui/folders/SameFolderWarningLines.h"

namespace talven {
namespace {

// The texts of one control of a function's row, found by the field they show.
template <typename Texts, typename Field>
const Texts& TextsOf(const std::vector<Texts>& rows, Field Texts::*key, Field field,
                     const char* what) {
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const Texts& texts) { return texts.*key == field; });
  // A function's row and its texts are written together; a gap is a slip in them.
  if (found == rows.end()) qFatal("the option dialog has no texts for a %s", what);
  // Never reached without a match, since qFatal ends the program. The reference points into rows,
  // which must outlive its use.
  return *found;
}

const FolderTexts& TextsOfFolder(const OptionsDlgTexts& texts, TextField path) {
  return TextsOf(texts.folders, &FolderTexts::path, path, "folder");
}

}  // namespace

// Builds the dialog from the function's row and its texts: folders and plain texts on the left,
// numbers on the right, the description under one of them. Each Make method creates a control,
// binds it to a field through m_exchange and appends its tab stops to m_tabOrder, so the order of
// building is also the first draft of the tab order. The controls hold no values yet; OnInitDialog
// fills them at the first show.
COptionsDlg::COptionsDlg(const Session& session, const ScriptFunction& function,
                         const OptionsDlgTexts& dlgTexts, const ConfigRecord& members,
                         QWidget* parent)
    : CTalvenDialog(parent),
      m_session(session),
      m_members(members),
      m_function(function),
      m_dlgTexts(dlgTexts),
      m_exchange(session, m_members) {
  setWindowTitle(UiText(m_dlgTexts.caption));
  setObjectName(m_dlgTexts.objectName);

  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;

  // The outputs of a choice share one place, one page each.
  std::vector<const FunctionFolder*> stacked;
  // Pages follow the order of the outputs, because OnOutputChoice uses the choice as the page
  // index. An output without a folder gives a null entry here and an empty page below: folders B,
  // none, C become pages 0, 1 and 2, with page 1 blank.
  if (m_function.outputChoice) {
    for (const FunctionOutput& output : m_function.outputs)
      stacked.push_back(m_function.FolderOf(output));
  }
  for (const FunctionFolder& folder : m_function.folders) {
    // Matches by address, so FolderOf must return pointers into m_function.folders and not to
    // copies.
    const auto page = std::find(stacked.begin(), stacked.end(), &folder);
    if (page == stacked.end()) {
      left->addWidget(MakeFolder(folder, TextsOfFolder(m_dlgTexts, folder.pair.path)));
      continue;
    }
    // The first output folder met builds the pages for all outputs and fixes the stack's place in
    // the column; the later ones find it made and add nothing.
    if (!m_outputs) {
      m_outputs = new QStackedWidget;
      m_outputs->setObjectName("outputs");
      for (const FunctionFolder* output : stacked)
        m_outputs->addWidget(output
                                 ? MakeFolder(*output, TextsOfFolder(m_dlgTexts, output->pair.path))
                                 : new QWidget);
      left->addWidget(m_outputs);
    }
  }
  // Only texts that stand alone are made here. Those in a section or beside a check box wait for
  // the second pass, since the loop over the numbers creates the boxes and checks they go into.
  for (const TextEditTexts& texts : m_dlgTexts.texts)
    if (!*texts.section && !texts.besideCheck) MakeText(texts, left);

  for (const NumberField field : m_function.numbers) {
    const NumberControlTexts& texts =
        TextsOf(m_dlgTexts.numbers, &NumberControlTexts::field, field, "choice");
    QWidget* control = MakeNumber(texts);
    if (!*texts.section) {
      right->addWidget(control);
    } else {
      // Numbers that name the same section share one box, made when the first of them comes up.
      if (!m_sections.contains(texts.section)) {
        auto* box = new QGroupBox(UiText(texts.section));
        box->setObjectName(texts.section);
        SetCaptionColour(box, kCaptionColour);
        new QVBoxLayout(box);
        m_sections[texts.section] = box;
        right->addWidget(box);
      }
      m_sections[texts.section]->layout()->addWidget(control);
    }
  }
  for (const TextEditTexts& texts : m_dlgTexts.texts) {
    // The check's parent is the control MakeNumber made for it, so the text lands in the same row
    // as the check box.
    if (texts.besideCheck)
      MakeText(texts, Check(texts.besideCheck)->parentWidget()->layout());
    else if (*texts.section)
      MakeText(texts, m_sections.at(texts.section)->layout());
  }

  auto* description = new QGroupBox(Ui::tr("Function Description"));
  description->setObjectName("functionDescription");
  SetCaptionColour(description, kDescriptionColour);
  const auto shown = [](const std::vector<const char*>& texts) {
    QStringList lines;
    for (const char* text : texts) lines << UiText(text);
    return lines.join('\n');
  };
  auto* lines = new QLabel(shown(m_dlgTexts.description));
  lines->setObjectName("descriptionLines");
  (new QVBoxLayout(description))->addWidget(lines);
  auto* notes = new QLabel(shown(m_dlgTexts.notes));
  notes->setObjectName("descriptionNote");
  // Under the shorter column, so that the dialog stays as low as it can.
  QVBoxLayout* shorter = left->sizeHint().height() <= right->sizeHint().height() ? left : right;
  shorter->addWidget(description);
  shorter->addWidget(notes);
  // Added after the description, so spare height gathers at the foot of each column instead of
  // spreading the controls apart.
  left->addStretch(1);
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* body = new QVBoxLayout;
  body->addLayout(columns, 1);

  // Without a warning text in some output m_warning is never made, and UpdateWarning then does
  // nothing, even for a folder with warning texts of its own.
  const bool warns = std::any_of(m_function.outputs.begin(), m_function.outputs.end(),
                                 [](const FunctionOutput& output) { return output.warning; });
  if (warns) {
    m_warning = new CSameFolderWarningLines;
    body->addWidget(m_warning);
  }

  auto* newFolder = new QPushButton(Ui::tr("&New Folder"));
  newFolder->setObjectName("newFolder");
  connect(newFolder, &QPushButton::clicked, this, [this] { RunFindFolder(m_session); });
  QDialogButtonBox* buttons = MakeButtons();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(newFolder);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  SetBody(body, bottom);

  m_tabOrder.push_back(newFolder);
  const QList<QAbstractButton*> inBox = buttons->buttons();
  std::vector<QAbstractButton*> boxButtons(inBox.begin(), inBox.end());
  // The box lists its buttons by role, while its layout follows the platform's order. Sorting by
  // layout index makes Tab follow what is seen.
  std::sort(boxButtons.begin(), boxButtons.end(),
            [buttons](QAbstractButton* a, QAbstractButton* b) {
              return buttons->layout()->indexOf(a) < buttons->layout()->indexOf(b);
            });
  m_tabOrder.insert(m_tabOrder.end(), boxButtons.begin(), boxButtons.end());
  // Has to come last, as it moves and links controls that must all be in m_tabOrder by now.
  ChainTabs();
}

QWidget* COptionsDlg::MakeFolder(const FunctionFolder& folder, const FolderTexts& texts) {
  auto* field = new CFolderField(UiText(texts.label), UiText(texts.browseText), UiText(texts.tip),
                                 texts.name);
  m_exchange.BindFolder(folder.pair.path, folder.pair.display, field);
  // The lambda keeps a reference to the folder's entry in m_function, so that entry must stay in
  // place as long as the dialog lives.
  connect(field->BrowseButton(), &QPushButton::clicked, this,
          [this, &folder] { OnBrowse(folder); });
  // Only the Browse button of the field is listed as a tab stop.
  m_tabOrder.push_back(field->BrowseButton());
  return field;
}

QWidget* COptionsDlg::MakeNumber(const NumberControlTexts& texts) {
  const NumberField field = texts.field;
  QWidget* control = nullptr;
  // A title gives the control a group box of its own. Without one it is a plain widget, and radios
  // and checks then drop their margins to line up with their surroundings.
  if (*texts.title) {
    auto* box = new QGroupBox(UiText(texts.title));
    SetCaptionColour(box, kCaptionColour);
    control = box;
  } else {
    control = new QWidget;
  }
  control->setObjectName(texts.name);

  switch (texts.control) {
    case NumberControl::Radios: {
      auto* grid = new QGridLayout(control);
      grid->setVerticalSpacing(grid->spacing() + 4);
      if (!*texts.title) grid->setContentsMargins(0, 0, 0, 0);
      QButtonGroup* group = AddChoiceButtons(grid, texts.name, texts.texts, texts.values,
                                             texts.columns, ChoiceLook::Radios);
      for (QAbstractButton* button : group->buttons()) m_tabOrder.push_back(button);
      // Stretches the empty column after the last used one: with columns 0 and 1 filled,
      // columnCount() is 2 and column 2 takes the spare width, so the buttons stay together on the
      // left.
      grid->setColumnStretch(grid->columnCount(), 1);
      m_radios.emplace_back(field, group);
      m_exchange.BindRadios(field, group);
      // OnOutputChoice ends with the same UpdateData(true), so the choice needs no second
      // connection. idClicked comes from clicks only, so filling the buttons from the record does
      // not call back into these handlers.
      if (field == m_function.outputChoice)
        connect(group, &QButtonGroup::idClicked, this, &COptionsDlg::OnOutputChoice);
      else
        connect(group, &QButtonGroup::idClicked, this, [this] { UpdateData(true); });
      break;
    }
    case NumberControl::CheckBox: {
      auto* check = new QCheckBox(UiText(texts.texts.at(0)));
      check->setObjectName(QString(texts.name) + "Check");
      (new QHBoxLayout(control))->addWidget(check);
      if (!*texts.title) control->layout()->setContentsMargins(0, 0, 0, 0);
      m_checks.emplace_back(field, check);
      m_exchange.BindCheck(field, check);
      connect(check, &QCheckBox::clicked, this, [this] { UpdateData(true); });
      m_tabOrder.push_back(check);
      break;
    }
    case NumberControl::Edit: {
      auto* edit = new QLineEdit;
      edit->setObjectName(QString(texts.name) + "Edit");
      auto* row = new QHBoxLayout(control);
      row->addWidget(edit);
      row->addWidget(new QLabel(QString::fromStdString(RangeNote(field))));
      row->addStretch(1);
      m_exchange.BindNumber(field, edit);
      connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The keystroke that makes a bad number is refused at once; an emptied edit
        // waits for the next keystroke or for OK.
        if (!text.isEmpty()) UpdateData(true);
      });
      m_tabOrder.push_back(edit);
      break;
    }
  }
  return control;
}

void COptionsDlg::MakeText(const TextEditTexts& texts, QLayout* into) {
  const TextField field = texts.field;
  auto* edit = new QLineEdit;
  edit->setObjectName(texts.name);
  edit->setMaxLength(static_cast<int>(FindField(field)->Capacity()));
  if (*texts.label) {
    auto* label = new QLabel(UiText(texts.label));
    label->setBuddy(edit);
    into->addWidget(label);
  }
  into->addWidget(edit);
  m_edits.emplace_back(field, edit);
  m_exchange.BindText(field, edit);
  // The other texts have no exchange tied to their keystrokes; accept() reads them with its own
  // UpdateData(true).
  if (texts.exchangeOnChange)
    connect(edit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
  m_tabOrder.push_back(edit);
}

// Throws for a title that no number control has opened a section for.
QGroupBox* COptionsDlg::Section(const char* title) const { return m_sections.at(title); }

void COptionsDlg::ChainTabs() {
  // A text that stands beside a check box follows it.
  for (const TextEditTexts& texts : m_dlgTexts.texts) {
    if (!texts.besideCheck) continue;
    QWidget* edit = Text(texts.field);
    // MakeText appended the edit after all the numbers. Taking it out first and only then
    // searching for the check keeps the iterator valid: check, radio, edit becomes check, edit,
    // radio.
    std::erase(m_tabOrder, edit);
    m_tabOrder.insert(std::find(m_tabOrder.begin(), m_tabOrder.end(), Check(texts.besideCheck)) + 1,
                      edit);
  }
  for (std::size_t i = 0; i + 1 < m_tabOrder.size(); ++i)
    QWidget::setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
}

bool COptionsDlg::focusNextPrevChild(bool next) {
  // Qt's own chain runs through the button box's buttons, which it orders anew when it
  // lays them out; the dialog's list is the order on screen.
  const auto current = std::find(m_tabOrder.begin(), m_tabOrder.end(), focusWidget());
  // Focus on a widget outside the list, or on none, is left to Qt's own chain.
  if (current == m_tabOrder.end()) return QDialog::focusNextPrevChild(next);
  const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
  std::ptrdiff_t at = current - m_tabOrder.begin();
  // Tries every other entry once, going round the ends of the list, and stops before it returns to
  // the current one.
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    // Going back adds count - 1 rather than subtracting 1, so the index never turns negative: with
    // 5 entries, back from 0 gives 4 % 5 = 4, and forward from 4 gives 5 % 5 = 0.
    at = (at + (next ? 1 : count - 1)) % count;
    QWidget* candidate = m_tabOrder[static_cast<std::size_t>(at)];
    // isVisibleTo also rules out controls on the stack's pages that are not in front.
    if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisibleTo(this) &&
        candidate->isEnabled()) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  // With no other control to go to, the focus stays put and the key still counts as handled.
  return true;
}

void COptionsDlg::OnFirstShow() { OnInitDialog(); }

void COptionsDlg::OnInitDialog() {
  // The controls must be filled before OnOutputChoice runs, because that ends by reading them back
  // into the record; the other way round, empty controls would overwrite the loaded values.
  UpdateData(false);
  if (m_function.outputChoice) {
    const FunctionOutput* output = m_function.OutputFor(m_members);
    if (output) {
      // Runs the click handler by hand, so the page and the warning match the loaded choice from
      // the start.
      OnOutputChoice(m_members.*m_function.outputChoice);
    } else {
      // No choice's controls would show: the last stands in place, without a warning.
      m_outputs->setCurrentIndex(m_outputs->count() - 1);
      if (m_warning) m_warning->Hide();
    }
  } else if (const FunctionOutput* output = m_function.OutputFor(m_members)) {
    UpdateWarning(output->warning, output->folder);
  }
  if (!m_dlgTexts.texts.empty()) Text(m_dlgTexts.texts.front().field)->setFocus();
}

void COptionsDlg::UpdateWarning(const SameFolderTexts* texts, TextField output) {
  if (!m_warning) return;
  // A null output is a choice without a folder, which leaves nothing to compare. Checking it here
  // also guards the member access below.
  if (!texts || !output) {
    m_warning->Hide();
    return;
  }
  // Compares what the record holds, not what the controls show, so a new folder must be in the
  // record before this is called.
  m_warning->Update(CPathCompare::Compare(m_members.inputFolder, m_members.*output), *texts);
}

// The choice serves as index into both the outputs and the pages, so the radio values must count
// from 0 in the order of the outputs. at() throws for any other value, a negative one included,
// since the cast makes it huge.
void COptionsDlg::OnOutputChoice(int choice) {
  const FunctionOutput& output = m_function.outputs.at(static_cast<std::size_t>(choice));
  UpdateWarning(output.comparesFolders ? output.warning : nullptr, output.folder);
  m_outputs->setCurrentIndex(choice);
  UpdateData(true);
}

void COptionsDlg::OnBrowse(const FunctionFolder& folder) {
  // The browse gets pointers into the record, so a new folder travels from the record to the
  // controls, the opposite way to the click handlers.
  if (BrowseForFolder(m_session, this,
                      {folder.pair.path, &(m_members.*folder.pair.path),
                       &(m_members.*folder.pair.display), folder.missingAfterBrowse}))
    UpdateData(false);
  // Runs after a cancelled browse too; the record's folders are then unchanged and the comparison
  // comes out the same.
  switch (folder.warning) {
    case WarningAfterBrowse::None:
      break;
    case WarningAfterBrowse::ChosenOutput:
      // Nothing to compare with for an output that is not a folder of drawings.
      if (const FunctionOutput* output = m_function.OutputFor(m_members);
          output && output->comparesFolders)
        UpdateWarning(folder.warningTexts, output->folder);
      break;
    // The folder just browsed is itself the one held against the input folder, whatever output is
    // chosen.
    case WarningAfterBrowse::ThisFolder:
      UpdateWarning(folder.warningTexts, folder.pair.path);
      break;
  }
}

// True reads the controls into the record and reports whether they were valid; false fills the
// controls from the record.
bool COptionsDlg::UpdateData(bool saveAndValidate) {
  return m_exchange.UpdateData(saveAndValidate);
}

// Checks the script's folder and name as the record holds them, so UpdateData(true) must have run
// first. A problem is shown and the focus goes to the name, which needs an edit for scriptName in
// the dialog.
bool COptionsDlg::Validate() {
  const auto problem = CheckScriptName(m_members.scriptFolder, m_members.scriptName);
  if (!problem) return true;
  m_session.Warn(*problem, kApplicationTitle);
  Text(&ConfigRecord::scriptName)->setFocus();
  return false;
}

void COptionsDlg::accept() {
  // Stored from here, so that a store refused (an output folder that does not exist) keeps
  // the dialog open with the user's edits.
  ConfigRecord stored;
  // The order matters: the controls are read, the script name in the record is checked, and only
  // then is anything stored. The first step that fails skips the rest.
  if (UpdateData(true) && Validate() &&
      StoreOptions(m_session, m_function, m_members, &stored) == 1) {
    // m_stored changes only after a successful store, so a refused one leaves its earlier value.
    m_stored = std::move(stored);
    QDialog::accept();
  }
}

}  // namespace talven
