// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "core/run/RunLog.h"
#include "ui/base/TalvenDialog.h"

class QPlainTextEdit;
class QTableWidget;

namespace talven {

// The runs of scripts drawing by drawing, newest first, with the counts of each, and the
// log of the one chosen: each job, and what the host said of those not done.
class CRunsDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  explicit CRunsDlg(QWidget* parent = nullptr);

 protected:
  void OnFirstShow() override;

 private:
  void ShowChosen();

  std::vector<PastRun> m_runs;
  QTableWidget* m_list = nullptr;
  QPlainTextEdit* m_log = nullptr;
};

}  // namespace talven
