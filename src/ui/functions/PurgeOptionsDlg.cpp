// SPDX-License-Identifier: MIT
#include "ui/functions/PurgeOptionsDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "core/config/Save14.h"
#include "ui/base/DialogStyle.h"
#include "ui/folders/BlinkLabel.h"
#include "ui/base/Translate.h"

namespace talven {

// Adds to the plain option dialog the interplay of purge mode, purge type and entity name. Clicks
// reach the handlers, which set the look of the controls and read them back through UpdateData;
// OnInitDialog runs the same handlers to bring the dialog to its opening state. This flag is
// shared by all purge dialogs of the process and makes the first opening start in automatic mode.
bool CPurgeOptionsDlg::s_openedOnce = false;

namespace {

constexpr int kAutomatic = 0;
constexpr int kManual = 1;

}  // namespace

CPurgeOptionsDlg::CPurgeOptionsDlg(const Session& session, const ConfigRecord& members,
                                   QWidget* parent)
    : COptionsDlg(session, ScriptFunctionFor("purge"), OptionsTextsFor("purge"), members, parent) {
  m_caution = new CBlinkLabel(Ui::tr("CAUTION:"));
  m_caution->setObjectName("cautionLabel");
  m_manualNote = new QLabel(Ui::tr(
      "By selecting manual mode Vandrel will halt on each drawing and allow you to enter an "
      "item for purging."));
  m_manualNote->setObjectName("manualNote");
  m_manualNote->setWordWrap(true);
  QLayout* section = Section("Purge Type")->layout();
  section->addWidget(m_caution);
  section->addWidget(m_manualNote);
  // The note's place is kept, so the dialog does not grow when manual mode shows it.
  for (QWidget* shown : {static_cast<QWidget*>(m_caution), static_cast<QWidget*>(m_manualNote)}) {
    // A hidden widget normally gives up its space in the layout.
    QSizePolicy keep = shown->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    shown->setSizePolicy(keep);
  }
  SetCautionShown(false);

  // After the base's own handling, which reads the controls.
  connect(Radios(&ConfigRecord::purgeMode), &QButtonGroup::idClicked, this, [this](int mode) {
    if (mode == kAutomatic) OnAutomatic();
    if (mode == kManual) OnManual();
  });
  connect(Radios(&ConfigRecord::purgeType), &QButtonGroup::idClicked, this,
          &CPurgeOptionsDlg::OnPurgeType);
  connect(Check(&ConfigRecord::includeEntityName), &QCheckBox::clicked, this,
          &CPurgeOptionsDlg::OnIncludeEntityName);
}

bool CPurgeOptionsDlg::IsManual() const {
  return Radios(&ConfigRecord::purgeMode)->button(kManual)->isChecked();
}

// setDown changes only the look; the checked type stays checked and is still what the exchange
// reads.
void CPurgeOptionsDlg::SetTypesHighlighted(bool highlighted) {
  for (QAbstractButton* type : Radios(&ConfigRecord::purgeType)->buttons())
    type->setDown(highlighted);
}

void CPurgeOptionsDlg::SetCautionShown(bool shown) {
  m_caution->setVisible(shown);
  m_manualNote->setVisible(shown);
}

void CPurgeOptionsDlg::OnAutomatic() {
  SetCautionShown(false);
  SetTypesHighlighted(false);
  Check(&ConfigRecord::includeEntityName)->setDown(false);
  UpdateData(true);
}

void CPurgeOptionsDlg::OnManual() {
  UpdateData(true);
  SetTypesHighlighted(true);
  SetCautionShown(true);
  if (IsManual()) OnIncludeEntityName();
}

void CPurgeOptionsDlg::OnIncludeEntityName() {
  QCheckBox* include = Check(&ConfigRecord::includeEntityName);
  QLineEdit* entity = Text(&ConfigRecord::entityName);
  // Manual mode takes no entity name: the box is cleared and its text locked. In automatic mode
  // the text is editable only while the box is checked.
  if (IsManual()) {
    include->setChecked(false);
    include->setDown(true);
    SetReadOnly(entity, true);
  } else {
    SetReadOnly(entity, !include->isChecked());
  }
}

void CPurgeOptionsDlg::OnPurgeType(int type) {
  QButtonGroup* modes = Radios(&ConfigRecord::purgeMode);
  // Picking a type implies automatic mode, so a click on "Layers" in manual mode switches back.
  // This comes before UpdateData, which then reads the new mode.
  modes->button(kAutomatic)->setChecked(true);
  // "All" also makes sure that it alone is checked before the note goes.
  if (type == 0) Radios(&ConfigRecord::purgeType)->button(0)->setChecked(true);
  SetCautionShown(false);
  SetTypesHighlighted(false);
  UpdateData(true);
  Check(&ConfigRecord::includeEntityName)->setDown(false);
}

void CPurgeOptionsDlg::OnInitDialog() {
  COptionsDlg::OnInitDialog();
  m_caution->SetOnColour(kCautionColour);

  // Lives to the end of the function, so the read and the write below both happen under it.
  const CConfigLock lock(m_session);
  if (lock.GaveUp()) return;
  CSave14 copy(m_session);
  if (!copy.ReadFile()) return;
  if (!s_openedOnce) {
    // The first opening in a run is automatic with every type, whatever was stored.
    OnAutomatic();
    OnIncludeEntityName();
    OnPurgeType(0);
    copy.purgeMode = kAutomatic;
  } else if (copy.purgeMode == kAutomatic) {
    // A stored type without a radio, say 9 where the ids run from 0 to 7, gives null and is
    // skipped.
    if (Radios(&ConfigRecord::purgeType)->button(copy.purgeType)) OnPurgeType(copy.purgeType);
  } else if (copy.purgeMode == kManual) {
    OnManual();
  }
  // Written at every opening, also when the dialog is then cancelled.
  if (!copy.WriteFile()) return;
  // Set only after a successful write; if the lock, read or write fails, the next opening counts
  // as the first again.
  s_openedOnce = true;
}

}  // namespace talven
