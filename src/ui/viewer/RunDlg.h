// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <thread>
#include <vector>

#include "core/run/Jobs.h"
#include "core/run/RunLog.h"
#include "core/run/Runner.h"
#include "core/session/Session.h"
#include "core/viewer/ScriptLines.h"
#include "platform/Processes.h"
#include "ui/base/TalvenDialog.h"
#include "ui/base/Translate.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

namespace talven {

// A run's counts as the Run and Runs dialogs show them: of a run going on (RunCounts) or
// of one in the log (PastRun).
template <typename Counts>
QString RunCountsShown(const Counts& counts) {
  return Ui::tr("%1 done, %2 failed, %3 timed out, %4 interrupted")
      .arg(counts.done)
      .arg(counts.failed)
      .arg(counts.timedOut)
      .arg(counts.interrupted);
}

// A run's jobs as a table: the line, the drawing, its state as the run goes, and why.
class RunJobsModel final : public QAbstractTableModel {
 public:
  enum class Shown : unsigned char {
    Queued,
    Running,
    Done,
    Failed,
    TimedOut,
    Interrupted,
    Skipped
  };
  struct Row {
    std::size_t line = 0;
    QString drawing, why;
    Shown state = Shown::Queued;
  };

  explicit RunJobsModel(QObject* parent) : QAbstractTableModel(parent) {}
  void SetRows(std::vector<Row> rows);
  void Set(std::size_t row, Shown state, const QString& why = {});
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  static QString Text(Shown state);

 private:
  std::vector<Row> m_rows;
};

// The Run dialog of the line editor: the console host, the jobs at once and the timeout;
// then the run, drawing by drawing, in a thread of its own, with its progress, counts and
// each job's state; Cancel stops it as Ctrl+C does.
class CRunDlg : public CTalvenDialog {
  Q_OBJECT

 public:
  CRunDlg(const Session& session, const ScriptFile& script, QWidget* parent = nullptr);
  ~CRunDlg() override;

  // Whether the user asked at the end to mark the lines that are done.
  bool MarkDoneAsked() const { return m_markDoneAsked; }
  // Whether a run is going on.
  bool Running() const { return m_worker.joinable() && !m_finished; }
  void Start();
  void reject() override;

 protected:
  void OnFirstShow() override;

 private:
  void Browse();
  void JobStarted(std::size_t number);
  void JobEnded(std::size_t number, Verdict verdict, const QString& why, bool last);
  void Finished(const RunCounts& counts);
  void Stop();

  const Session& m_session;
  const ScriptFile& m_script;
  std::vector<RunJob> m_jobs;
  RunJobsModel* m_model = nullptr;
  QLineEdit* m_host = nullptr;
  QPushButton* m_browse = nullptr;
  QSpinBox* m_jobsAtOnce = nullptr;
  QSpinBox* m_timeout = nullptr;
  QPushButton* m_start = nullptr;
  QPushButton* m_markDone = nullptr;
  QPushButton* m_close = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_counts = nullptr;
  QTableView* m_table = nullptr;
  std::size_t m_ended = 0, m_done = 0, m_failed = 0;
  std::optional<ScriptRunLock> m_lock;
  std::unique_ptr<RunLog> m_log;
  platform::StopRequest m_stop;
  std::thread m_worker;
  bool m_finished = false;
  bool m_markDoneAsked = false;
};

}  // namespace talven
