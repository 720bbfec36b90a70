// SPDX-License-Identifier: MIT
#pragma once

#include "ui/functions/OptionsDlg.h"

class QLabel;

namespace talven {

class CBlinkLabel;

// The purge options: the base's fields and choices, with the handlers of automatic and
// manual mode, the blinking CAUTION note of manual mode, and the first opening of a run
// starting in automatic mode with every type.
class CPurgeOptionsDlg : public COptionsDlg {
  Q_OBJECT

 public:
  CPurgeOptionsDlg(const Session& session, const ConfigRecord& members, QWidget* parent = nullptr);

  // The handlers of the mode, type and include-entity controls.
  void OnAutomatic();
  void OnManual();
  void OnIncludeEntityName();
  void OnPurgeType(int type);

  // A new run: the next opening is the first again. For tests, which share a process.
  static void ForgetFirstOpening() { s_openedOnce = false; }

 protected:
  void OnInitDialog() override;

 private:
  bool IsManual() const;
  // The "pressed" look that tells the purge types (and the entity name) do not apply.
  void SetTypesHighlighted(bool highlighted);
  void SetCautionShown(bool shown);

  CBlinkLabel* m_caution = nullptr;
  QLabel* m_manualNote = nullptr;
  static bool s_openedOnce;
};

}  // namespace talven
