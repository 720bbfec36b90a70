// SPDX-License-Identifier: MIT
#include "ui/viewer/RunDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/config/UserSettings.h"
#include "core/session/Json.h"
#include "core/viewer/LineStates.h"
#include "ui/base/ByteText.h"
#include "ui/base/DialogStyle.h"
#include "ui/base/Translate.h"

namespace talven {

// Runs a script's drawings through a console host, several at once, and shows the state of each in
// a table. The first show turns the script's lines into jobs and rows; Start then checks the host,
// takes the run lock, opens the log and starts a worker thread that feeds a Runner. The worker
// leaves the widgets alone and posts its news to the dialog's thread, where JobStarted, JobEnded
// and Finished update the table and the counts. A job's number less one is its row. The worker has
// to be joined before the dialog goes, by Finished or by the destructor.
void RunJobsModel::SetRows(std::vector<Row> rows) {
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

// A row past the end is ignored, which also covers a job number of 0, as 0 less one wraps to the
// largest size_t. Only columns 2 and 3 are announced as changed, since line and drawing stay the
// same during a run.
void RunJobsModel::Set(std::size_t row, Shown state, const QString& why) {
  if (row >= m_rows.size()) return;
  m_rows[row].state = state;
  m_rows[row].why = why;
  const int at = static_cast<int>(row);
  emit dataChanged(index(at, 2), index(at, 3), {Qt::DisplayRole});
}

// In a flat table a cell has no rows beneath it, so a valid parent must give 0.
int RunJobsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RunJobsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

// Without a default branch a compiler can warn when a new state has no text here; a value outside
// the enum gives an empty string.
QString RunJobsModel::Text(Shown state) {
  switch (state) {
    case Shown::Queued:
      return Ui::tr("queued");
    case Shown::Running:
      return Ui::tr("running");
    case Shown::Done:
      return Ui::tr("done");
    case Shown::Failed:
      return Ui::tr("failed");
    case Shown::TimedOut:
      return Ui::tr("timed out");
    case Shown::Interrupted:
      return Ui::tr("interrupted");
    case Shown::Skipped:
      return Ui::tr("done before");
  }
  return {};
}

// The row is used without a range check, so an index must belong to the present rows; the model
// reset in SetRows makes views drop their older ones.
QVariant RunJobsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const Row& row = m_rows[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return QString::number(row.line);
    case 1:
      return row.drawing;
    case 2:
      return Text(row.state);
    default:
      return row.why;
  }
}

QVariant RunJobsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeads[] = {
      QT_TRANSLATE_NOOP("Talven", "Line"), QT_TRANSLATE_NOOP("Talven", "Drawing"),
      QT_TRANSLATE_NOOP("Talven", "State"), QT_TRANSLATE_NOOP("Talven", "Why")};
  return section >= 0 && section < 4 ? UiText(kHeads[section]) : QVariant();
}

namespace {

// Failed shares the last return with any value outside the enum, so an unknown verdict can't show
// as done.
RunJobsModel::Shown ShownOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Done:
      return RunJobsModel::Shown::Done;
    case Verdict::TimedOut:
      return RunJobsModel::Shown::TimedOut;
    case Verdict::Interrupted:
      return RunJobsModel::Shown::Interrupted;
    case Verdict::Failed:
      break;
  }
  return RunJobsModel::Shown::Failed;
}

}  // namespace

CRunDlg::CRunDlg(const Session& session, const ScriptFile& script, QWidget* parent)
    : CTalvenDialog(parent), m_session(session), m_script(script) {
  setWindowTitle(Ui::tr("Talven - run script"));
  setObjectName("runDlg");

  m_host = new QLineEdit;
  m_host->setObjectName("consoleHost");
  m_browse = new QPushButton(Ui::tr("&Browse..."));
  QPushButton* browse = m_browse;
  browse->setObjectName("browseHost");
  // An auto-default button becomes the dialog's default while it has the focus; turning that off
  // leaves Enter to Start.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &CRunDlg::Browse);
  auto* hostRow = new QHBoxLayout;
  hostRow->addWidget(m_host, 1);
  hostRow->addWidget(browse);
  m_jobsAtOnce = new QSpinBox;
  m_jobsAtOnce->setObjectName("jobsAtOnce");
  m_jobsAtOnce->setRange(1, 64);
  // Cut to the range set above: a default of 96 would show as 64.
  m_jobsAtOnce->setValue(static_cast<int>(DefaultRunJobs()));
  m_timeout = new QSpinBox;
  m_timeout->setObjectName("timeout");
  // In seconds, up to a day. The range has to come before the value, because a new spin box ends
  // at 99 and would cut 600 down to that.
  m_timeout->setRange(1, 24 * 3600);
  m_timeout->setValue(600);
  m_timeout->setSuffix(Ui::tr(" s"));
  // Numbers of a few digits: the fields need not span the dialog.
  for (QSpinBox* box : {m_jobsAtOnce, m_timeout})
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(12, '0')));
  auto* form = new QFormLayout;
  auto* hostLabel = CaptionLabel(Ui::tr("Console &host:"));
  hostLabel->setBuddy(m_host);
  form->addRow(hostLabel, hostRow);
  auto* jobsLabel = CaptionLabel(Ui::tr("Drawings at &once:"));
  jobsLabel->setBuddy(m_jobsAtOnce);
  form->addRow(jobsLabel, m_jobsAtOnce);
  auto* timeoutLabel = CaptionLabel(Ui::tr("&Timeout a drawing:"));
  timeoutLabel->setBuddy(m_timeout);
  form->addRow(timeoutLabel, m_timeout);

  m_progress = new QProgressBar;
  m_progress->setObjectName("runProgress");
  m_counts = new QLabel;
  m_counts->setObjectName("runCounts");
  m_counts->setWordWrap(true);
  m_model = new RunJobsModel(this);
  m_table = new QTableView;
  m_table->setObjectName("runJobs");
  m_table->setModel(m_model);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->verticalHeader()->hide();
  // A drawing's path on one line, shortened in its middle where it must be.
  m_table->setWordWrap(false);
  m_table->setTextElideMode(Qt::ElideMiddle);
  QHeaderView* header = m_table->horizontalHeader();
  // The drawing and the reason share the spare width; columns 0 and 2 get their widths in
  // OnFirstShow.
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(3, QHeaderView::Stretch);
  m_table->setMinimumSize(720, 240);

  m_start = new QPushButton(Ui::tr("&Start"));
  m_start->setObjectName("startRun");
  m_start->setDefault(true);
  connect(m_start, &QPushButton::clicked, this, &CRunDlg::Start);
  m_markDone = new QPushButton(Ui::tr("Mark the lines &done"));
  m_markDone->setObjectName("markDoneAfterRun");
  m_markDone->setEnabled(false);
  connect(m_markDone, &QPushButton::clicked, this, [this] {
    // No line is marked here: the dialog only records the wish and closes as accepted.
    m_markDoneAsked = true;
    QDialog::accept();
  });
  m_close = new QPushButton(Ui::tr("Cancel"));
  m_close->setObjectName("closeRun");
  m_close->setAutoDefault(false);
  // The button serves as Cancel, Stop, End now and Close by its text alone; reject decides what a
  // press does.
  connect(m_close, &QPushButton::clicked, this, &CRunDlg::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_markDone);
  buttons->addStretch(1);
  buttons->addWidget(m_start);
  buttons->addWidget(m_close);

  auto* body = new QVBoxLayout;
  body->addLayout(form);
  body->addWidget(m_table, 1);
  body->addWidget(m_progress);
  body->addWidget(m_counts);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  SetBody(body, buttons);
}

CRunDlg::~CRunDlg() {
  if (m_worker.joinable()) {
    // Closed while running: what runs is ended at once, and waited for.
    m_stop.Ask();
    // The second request brings the count to at least 2, the stage at which running drawings are
    // ended at once; after a single one the join could wait for them to finish.
    m_stop.Ask();
    // The thread uses m_log and m_stop through this, so it must be over before the members go;
    // destroying a std::thread that is still joinable would also end the program.
    m_worker.join();
  }
}

void CRunDlg::OnFirstShow() {
  // The host kept, else the one the environment names.
  if (auto kept = ReadUserSetting("console"))
    SetBytes(m_host, *kept);
  else if (const char* named = std::getenv("TALVEN_CONSOLE"))
    SetBytes(m_host, named);
  std::vector<RunJobsModel::Row> rows;
  JobMaker maker([&](RunJob&& job) {
    // The row has to be made before the job is moved from. One row and one job are added together,
    // which keeps the table and m_jobs in step for the lookup by number.
    rows.push_back({job.line, ShowBytes(job.drawing), {}, RunJobsModel::Shown::Queued});
    m_jobs.push_back(std::move(job));
  });
  for (std::size_t i = 0; i < m_script.LineCount(); ++i) maker.Line(m_script.Line(i));
  maker.Finish();
  m_model->SetRows(std::move(rows));
  m_table->resizeColumnToContents(0);
  // Measured from a long state's text and not from the rows, which all say queued at this point
  // and would leave the column too narrow later.
  m_table->setColumnWidth(2, m_table->fontMetrics().horizontalAdvance(Ui::tr("interrupted")) + 24);
  m_progress->setRange(0, static_cast<int>(m_jobs.size()));
  m_progress->setValue(0);
  m_counts->setText(Ui::tr("%1 drawing(s) to run.").arg(m_jobs.size()));
  m_start->setEnabled(!m_jobs.empty());
  if (m_host->text().isEmpty())
    m_host->setFocus();
  else
    m_start->setFocus();
}

void CRunDlg::Browse() {
  const QString chosen =
      QFileDialog::getOpenFileName(this, Ui::tr("Console host"), m_host->text(), QString());
  if (!chosen.isEmpty()) m_host->setText(QDir::toNativeSeparators(chosen));
}

void CRunDlg::Start() {
  // Assigning a new thread to m_worker while the old one is joinable would end the program, so a
  // running worker turns the call away.
  if (Running() || m_jobs.empty()) return;
  const std::string host = TypedBytes(m_host->text());
  if (host.empty() || platform::Status(host) != platform::PathKind::File) {
    m_session.Warn(WithArgs(Ui::tr("The console host %1 is not there, or is no file. Choose the "
                                   "console host of your CAD installation."),
                            {host}),
                   kApplicationTitle);
    m_host->setFocus();
    return;
  }
  std::string heldBy;
  // Taken before the log is made, so a script that is already being run makes no log here.
  m_lock = ScriptRunLock::Take(m_script.Path(), heldBy);
  if (!m_lock) {
    m_session.Warn(
        WithArgs(Ui::tr("The script %1 is being run already, by %2."), {m_script.Path(), heldBy}),
        kApplicationTitle);
    return;
  }
  std::string reason;
  m_log = RunLog::Create(reason);
  if (!m_log) {
    // The dialog stays open after this failure, so the lock is given up; otherwise the script
    // would stay held with nothing running.
    m_lock.reset();
    m_session.Warn(WithArgs(Ui::tr("The run's log cannot be made: %1. Nothing was run."), {reason}),
                   kApplicationTitle);
    return;
  }
  // Kept for the next run, the dialogs' and talven-cli's alike.
  if (ReadUserSetting("console") != host) StoreUserSetting("console", host);
  m_lock->Name(m_log->Id());
  // These are bare JSON members without outer braces. Path and host are free text and go through
  // JsonText; the numbers need no quoting.
  m_log->Begin("\"script\": " + JsonText(m_script.Path()) + ", \"host\": " + JsonText(host) +
               ", \"jobs\": " + std::to_string(m_jobsAtOnce->value()) +
               ", \"timeout\": " + std::to_string(m_timeout->value()));
  RunSettings options;
  options.host = host;
  options.jobs = static_cast<unsigned>(m_jobsAtOnce->value());
  options.timeout = std::chrono::seconds(m_timeout->value());
  // Nothing here enables these again, so one dialog runs its script once.
  for (QWidget* field :
       std::initializer_list<QWidget*>{m_host, m_browse, m_jobsAtOnce, m_timeout, m_start})
    field->setEnabled(false);
  m_close->setText(Ui::tr("Stop"));
  m_table->setFocus();
  // The run goes on in a thread of its own; what it tells reaches the table through the
  // event loop, which stays free.
  m_worker = std::thread([this, options, jobs = m_jobs]() mutable {
    RunEvents events;
    events.started = [this](const RunJob& job) {
      QMetaObject::invokeMethod(
          this, [this, number = job.number] { JobStarted(number); }, Qt::QueuedConnection);
    };
    events.ended = [this, &options](const RunJob& job, const JobRecord& record) {
      // With retries at 1, a failure at attempt 1 is not the last (1 > 1 is false), but one at
      // attempt 2 is; a done job is finished at any attempt.
      const bool last = record.verdict == Verdict::Done || record.attempt > options.retries;
      QMetaObject::invokeMethod(
          this,
          [this, number = job.number, verdict = record.verdict, why = CoreText(record.why), last] {
            JobEnded(number, verdict, why, last);
          },
          Qt::QueuedConnection);
    };
    Runner runner(options, *m_log, events,
                  RunStops{[this] { return m_stop.Count(); }, m_stop.Wake()});
    for (RunJob& job : jobs) runner.Add(std::move(job));
    const RunCounts counts = runner.Finish();
    m_log->End("\"done\": " + std::to_string(counts.done) +
               ", \"failed\": " + std::to_string(counts.failed) +
               ", \"timedOut\": " + std::to_string(counts.timedOut) +
               ", \"interrupted\": " + std::to_string(counts.interrupted));
    // Has to be the thread's last act: Finished joins this thread and drops m_log, so the log is
    // ended first. Queued calls to one object arrive in order, so job events posted earlier are
    // shown before it.
    QMetaObject::invokeMethod(
        this, [this, counts] { Finished(counts); }, Qt::QueuedConnection);
  });
}

void CRunDlg::JobStarted(std::size_t number) {
  m_model->Set(number - 1, RunJobsModel::Shown::Running);
}

void CRunDlg::JobEnded(std::size_t number, Verdict verdict, const QString& why, bool last) {
  m_model->Set(number - 1, ShownOf(verdict), why);
  // An attempt that will be repeated changes its row but not the counts, or one drawing would
  // count twice. Of 5 jobs with 2 done and 1 failed for good, the text reads 2 done, 1 not done, 2
  // to go; timed out and interrupted ones count as not done.
  if (!last) return;
  ++m_ended;
  if (verdict == Verdict::Done)
    ++m_done;
  else
    ++m_failed;
  m_progress->setValue(static_cast<int>(m_ended));
  m_counts->setText(Ui::tr("%1 done, %2 not done, %3 to go.")
                        .arg(m_done)
                        .arg(m_failed)
                        .arg(m_jobs.size() - m_ended));
}

void CRunDlg::Finished(const RunCounts& counts) {
  // The worker has nothing left to do after posting this call, so the wait is short, and the
  // destructor then finds no thread to join.
  if (m_worker.joinable()) m_worker.join();
  m_finished = true;
  // Dropped only after the join, since the worker writes to the log; the lock goes last, so the
  // script stays held until its log is gone.
  m_log.reset();
  m_lock.reset();
  const QString ended = RunCountsShown(counts);
  m_counts->setText(counts.notStarted
                        ? Ui::tr("%1, %2 not started.").arg(ended).arg(counts.notStarted)
                        : Ui::tr("%1.").arg(ended));
  m_close->setText(Ui::tr("Close"));
  m_markDone->setEnabled(counts.done > 0);
  (counts.done > 0 ? static_cast<QWidget*>(m_markDone) : m_close)->setFocus();
}

void CRunDlg::Stop() {
  // As Ctrl+C: nothing more starts, the running end for a while; again ends them at once.
  m_stop.Ask();
  // The first press makes the count 1 and offers End now; the second makes it 2 and shows
  // Stopping.
  m_close->setText(m_stop.Count() >= 2 ? Ui::tr("Stopping...") : Ui::tr("End now"));
  // Added behind the present counts; the next finished drawing replaces the whole text.
  m_counts->setText(m_counts->text() +
                    (m_stop.Count() >= 2
                         ? Ui::tr(" Ending the drawings that run.")
                         : Ui::tr(" Stopping: the drawings that run may end for 10 s.")));
}

void CRunDlg::reject() {
  // Escape and the window's close button come through here as well, so during a run they ask for a
  // stop and the dialog stays open.
  if (Running()) return Stop();
  QDialog::reject();
}

}  // namespace talven
