// Adding files and running the workers: every source of files starts with PrepareRun, then
// AddPathsAndRun walks the paths while the workers hash the rows so far, or StartRun hashes
// rows already there; WorkerTerminated restores the window when the last worker ends.
#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

#include "core/algorithm_catalogue.h"
#include "core/command_texts.h"
#include "core/path_shortening.h"
#include "engine/path_adder.h"
#include "engine/stopped_run.h"
#include "platform/local_url.h"
#include "platform/taskbar_progress.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::PrepareRun() {
  FocusBeforeRun = QApplication::focusWidget();
  TBusyFrame::Enter(*this);
  setAcceptDrops(false);
  Model->SetItemCount(0);
  ListView->setEnabled(false);
  PopupAutomatic = false;
  ClearSort();
  CheckedListDecision.reset();
  statusBar()->clearMessage();
  StatusPanel0->setText(StatusWords.Loading);
  StatusPanel1->clear();
  statusBar()->repaint();  // folders are walked before the event loop runs again
  UpdateCommandStates();
}

void TfrmMain::AddPathsAndRun(const QStringList& paths) {
  StartRun(true);
  // One adder for the whole batch, so the settled paths are indexed once, not per path.
  TPathAdder adder(FileList, SettledRows);
  adder.OnFolder = [this](const QString& folder) { SaveProposal.FolderAdded(folder); };
  adder.OnRowsAdded = [this] { WorkerRun.PublishRows(); };
  adder.BeforeGrowth = [this] { WorkerRun.GrowRows(); };
  try {
    for (const QString& path : paths) {
      adder.AddPath(path);
      WorkerRun.PublishRows();
    }
  } catch (...) {
    // The workers wait for rows that will not come: the run stops, keeping the rows added.
    WorkerRun.Stop();
    WorkerRun.EndRows();
    throw;
  }
  WorkerRun.EndRows();
  JobCount = int32_t(FileList.size()) - SettledRows;
  Taskbar->SetMaximum(JobCount);
}

void TfrmMain::StartRun(bool whileAdding) {
  JobCount = int32_t(FileList.size()) - SettledRows;
  Taskbar->SetMaximum(JobCount);
  const TWorkerParams params{{Choice.Algorithm, Choice.Encoding, !miUppercaseHashes->isChecked()}};
  const int workers = miEnableMT->isChecked() ? NumCPUs : 1;
  RunStartTicks.start();
  AbandonedRows.clear();
  miStop->setVisible(true);
  if (whileAdding)
    WorkerRun.StartWhileAdding(params, workers, SettledRows);
  else
    WorkerRun.Start(params, workers, SettledRows);
  UpdateProgressTimer.start();
}

void TfrmMain::UpdateProgressTimerTimer() {
  const TRunProgress& progress = WorkerRun.Progress();
  const int32_t done = progress.JobsDone.load(std::memory_order_relaxed);
  const int32_t row = progress.CurrentRow.load(std::memory_order_relaxed);
  // A row's Path is never written during a run, so it is read here while workers run.
  const QString currentPath = row >= 0 ? FileList[size_t(row)].Path : QString();
  Taskbar->SetValue(done);
  const int width = StatusPanel0->width() - qRound(8 * logicalDpiX() / 96.0);
  const QFontMetrics metrics = StatusPanel0->fontMetrics();
  StatusPanel0->setText(ShortenPath(currentPath, [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; }));
  StatusPanel1->setText(ProgressPanelText(done, JobCount));
}

void TfrmMain::WorkerTerminated() {
  if (Running()) return;
  if (ClosingFlag) {
    // The window is going: nothing is shown again, but the run's wait cursor belongs to the
    // application and would outlive it.
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  miStop->setVisible(false);
  if (WorkerRun.Stopped()) {
    TFileTypeNames typeNames;
    // Every worker has ended: the claim counter no longer moves, and what it passed was claimed.
    MarkNotComputed(FileList, AbandonedRows, WorkerRun.NextRow(), typeNames);
  }
  if (AboutCount >= 5) setWindowTitle(ElapsedCaption(RunStartTicks.elapsed(), QLocale::system()));
  UpdateProgressTimer.stop();
  WorkerRun.ResetProgress();
  Taskbar->SetValue(0);
  if (miSortByHash->isChecked()) SortByColumn(lcDigest);
  SettleRows();
  TBusyFrame::Leave(*this);
  // A control disabled by the run (the algorithm box the user chose with the keys) lost the
  // focus: it gets it back.
  if (FocusBeforeRun && FocusBeforeRun->isEnabled() && !QApplication::focusWidget()) FocusBeforeRun->setFocus();
  FocusBeforeRun = nullptr;
  setAcceptDrops(true);
  if (CheckedListDecision) ShowCheckedListNote(*std::exchange(CheckedListDecision, std::nullopt));
}

void TfrmMain::SettleRows() {
  UpdateTotalsAndDuplicates();
  SettledRows = int32_t(FileList.size());
  Model->SetItemCount(SettledRows);
  ListView->setEnabled(true);
  PopupAutomatic = true;
}

bool TfrmMain::Running() const { return WorkerRun.WorkersRunning() > 0; }

void TfrmMain::RowAbandoned(int32_t index) {
  const std::lock_guard<std::mutex> lock(AbandonedLock);
  AbandonedRows.push_back(index);
}

void TfrmMain::miStopClick() {
  if (Running()) WorkerRun.Stop();
}

void TfrmMain::miAddFilesClick() {
  const QStringList files = Dialogs->OpenFiles(this);
  if (files.isEmpty()) return;
  PrepareRun();
  AddPathsAndRun(files);
}

void TfrmMain::miAddFolderClick() {
  const QStringList folders = Dialogs->PickFolders(this, DialogTitle(miAddFolder->text()));
  if (folders.isEmpty()) return;
  PrepareRun();
  AddPathsAndRun(folders);
}

void TfrmMain::miRefreshAllClick() {
  if (FileList.empty()) return;
  PrepareRun();
  SettledRows = 0;
  StartRun();
}

void TfrmMain::DropPaths(const QStringList& paths) {
  if (paths.isEmpty()) return;
  if (paths.size() == 1 && LoadChecksumList(paths.first(), false)) return;
  PrepareRun();
  AddPathsAndRun(paths);
}

void TfrmMain::TakeFiles(const TLocalPaths& files) {
  if (!files.TooLong.isEmpty())
    Dialogs->ShowError(this, windowTitle(),
                       LeftOutPathsText(LongPathsHeading.arg(kMaxPathBytes), files.TooLong));
  DropPaths(files.Paths);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!Running() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
  const TLocalPaths files = LocalPathsFromUrls(event->mimeData()->urls());
  event->acceptProposedAction();
  // Handled once the drag has ended, so the program that dropped is not held up by a folder
  // walk or an error box. No second drop is taken before this one has started its run.
  setAcceptDrops(false);
  QTimer::singleShot(0, this, [this, files] {
    setAcceptDrops(true);
    Guard([this, &files] { TakeFiles(files); });
  });
}

}  // namespace velk
