// SPDX-License-Identifier: MIT
#pragma once

#include <QItemSelectionModel>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/functions/ScriptFunction.h"
#include "core/scripts/DrawingRelease.h"
#include "core/session/Session.h"
#include "ui/base/TalvenDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talven {

class CSelectDlg;

// A read-only text of a selection dialog, set by its opener.
struct SelectDlgField {
  const char* label;
  const char* objectName;
};

// The texts of a member of the selection family, one row per selection step.
struct SelectDlgTexts {
  std::string_view key;  // the selection step's
  const char* objectName;
  const char* caption;
  std::vector<SelectDlgField> fields;   // in the order of SelectionTexts
  std::vector<const char*> hints = {};  // lines beside the list
};

// The drawing-selection dialog shared by every script function: lists the input
// folder's drawings when it opens and hands the selected ones to the writer on OK.
class CSelectDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  // The selected drawings, in list order, as the folder names them.
  NameList SelectedNames() const;

  void accept() override;

  // Selects, or clears, every drawing whose name (as the list shows it) matches the
  // filter's pattern; the list itself stays whole.
  void SelectMatching(bool select);
  // Selects only the drawings of a release newer than the one the step saves in.
  void SelectNewerThanTarget();
  // Selects only the drawings whose lines would not be done, as the files tell, and says
  // how many were left unselected.
  void SelectNotDone();
  // Whether every drawing's release has been read and shown.
  bool ReleasesShown() const { return m_releasesRead == m_names.size(); }

  ~CSelectDlg() override;

  // texts: the read-only texts, in the order of the member's fields; record: the settings
  // as the step before stored them, or none to read them when the list is filled.
  CSelectDlg(const Session& session, const SelectionStep& step, const SelectDlgTexts& member,
             std::vector<std::string> texts, std::optional<ConfigRecord> record = std::nullopt,
             QWidget* parent = nullptr);

 protected:
  void OnFirstShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillList();
  void UpdateSelectedCount();
  // Selects (or clears, as `how` says) the rows chosen, in runs.
  void SelectRows(const std::function<bool(std::size_t)>& chosen,
                  QItemSelectionModel::SelectionFlags how);
  // Reads the drawings' releases in the background, the column filling as they come.
  void StartReadingReleases(const std::string& folder);
  void ShowReleases(std::size_t first, std::vector<ReleaseOfFile> releases);

  const Session& m_session;
  std::optional<ConfigRecord> m_record;  // as the list was made: the writer writes from it
  const SelectionStep& m_step;
  QListWidget* m_list = nullptr;
  QLineEdit* m_filter = nullptr;
  QLineEdit* m_selected = nullptr;
  QLineEdit* m_total = nullptr;
  QLabel* m_leftOut = nullptr;
  QLabel* m_doneNote = nullptr;
  QPushButton* m_leftOutDetails = nullptr;
  QString m_leftOutList;                       // what the note counts, one a line, for its Details
  std::optional<Message> m_partialQuestion;    // asked at OK when subfolders could not be read
  NameList m_names;                            // the rows' names as bytes
  std::optional<std::string> m_releaseFolder;  // whose releases are read once the list shows
  std::vector<ReleaseOfFile> m_releases;       // the rows' releases, as far as read
  std::size_t m_releasesRead = 0;
  std::atomic<bool> m_stopReading{false};
  std::thread m_releaseReader;
};

// The texts of a selection step's dialog.
const SelectDlgTexts& SelectTextsFor(std::string_view key);
// The same, or nothing for a key without texts.
const SelectDlgTexts* FindSelectTexts(std::string_view key);
// The selection step of a key.
const SelectionStep& SelectionStepFor(std::string_view key);

}  // namespace talven
