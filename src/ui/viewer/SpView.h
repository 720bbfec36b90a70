// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"
#include "ui/base/TalvenDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QListView;

namespace talven {

// The line editor: every line of the script chosen, in file order; the lines selected
// are marked for removal, and Save writes that very file without them.
class CSpView : public CTalvenDialog {
  Q_OBJECT

 public:
  CSpView(const Session& session, QWidget* parent, std::string file);

  void accept() override;
  // Checks the script as AutoCAD would meet it and shows each problem at its line.
  void CheckLines();
  // Marks the lines with problems for removal, in one step.
  void MarkProblemLines();
  // Marks the lines whose drawings are done, as their files tell, in one step.
  void MarkDoneLines();
  // Opens the Run dialog over the script, and shows the states it leaves.
  void RunScript();

 protected:
  void OnFirstShow() override;

 private:
  void ReadScriptLines();
  void FillFromScript();
  void UpdateMarkedCount();
  void ShowLineProblems();
  void ShowStates();
  std::vector<bool> Marked() const;

  const Session& m_session;
  QListView* m_list = nullptr;
  class ScriptLinesModel* m_lines = nullptr;
  QLineEdit* m_marked = nullptr;
  QLineEdit* m_scriptFile = nullptr;
  QLineEdit* m_total = nullptr;
  QLabel* m_checkSummary = nullptr;
  QLabel* m_lineProblems = nullptr;
  QPushButton* m_markProblems = nullptr;
  QPushButton* m_markDone = nullptr;
  QLabel* m_stateSummary = nullptr;
  std::vector<std::size_t> m_problemLines;  // from 1, as the last check found them
  std::string m_file;                       // the script chosen, with its extension
  ScriptFile m_script;                      // as read, its lines as bytes in file order
};

}  // namespace talven
