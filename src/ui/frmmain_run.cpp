// Adding files and running the workers: every source of files starts with PrepareRun, then
// AddPathsAndRun walks the paths on a thread of its own while the workers hash the rows so far
// and the window keeps answering, or StartRun hashes rows already there; WorkerTerminated
// restores the window when the last worker ends.
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

#include "core/algorithm_catalogue.h"
#include "core/command_texts.h"
#include "core/verdict_counts.h"
#include "engine/path_adder.h"
#include "platform/local_url.h"
#include "platform/taskbar_progress.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::PrepareRun() {
  // The window's own focus, also while it is not yet active (a list named on the command line).
  FocusBeforeRun = focusWidget();
  TBusyFrame::Enter(*this);
  // The run rewrites the rows a step would put back among.
  ForgetUndo();
  setAcceptDrops(false);
  Model->SetItemCount(0);
  ListView->setEnabled(false);
  PopupAutomatic = false;
  ClearSort();
  CheckedListDecision.reset();
  statusBar()->clearMessage();
  StatusPanel0->SetWholeText(StatusWords.Loading);
  StatusPanel1->SetWholeText(QString());
  StatusPanels->HoldForRun(true);
  // The rows' states change under the run; its end counts them again. A move is told only by the
  // run of Find New Files that found it.
  Verdicts = {};
  Look.Moves.clear();
  UpdateVerdictPanel();
  UpdateCommandStates();
}

void TfrmMain::AddPathsAndRun(const QStringList& paths, std::function<void(TPathAdder&)> rules) {
  JobCount = 0;  // known once the walk has ended
  Taskbar->SetMaximum(JobCount);
  const TWorkerParams params = BeginRun();
  WorkerRun.StartAddingPaths(
      params, RunWorkerCount(), SettledRows, paths, [this](TPathsAdded added) { Guard([&] { PathsAdded(added); }); },
      kRowsBeforeGrowth, std::move(rules));
}

void TfrmMain::PathsAdded(const TPathsAdded& added) {
  for (const QString& folder : added.Folders) SaveProposal.FolderAdded(folder);
  JobCount = int32_t(FileList.size()) - SettledRows;
  Taskbar->SetMaximum(JobCount);
  HoldProgressPanels();
  // The window goes on as it was: another add may find a thread.
  if (added.NoThread) Dialogs->ShowError(this, windowTitle(), NoThreadText);
  if (added.Error) std::rethrow_exception(added.Error);
}

void TfrmMain::StartRun() {
  JobCount = int32_t(FileList.size()) - SettledRows;
  Taskbar->SetMaximum(JobCount);
  HoldProgressPanels();
  const TWorkerParams params = BeginRun();
  WorkerRun.Start(params, RunWorkerCount(), SettledRows);
}

TWorkerParams TfrmMain::BeginRun() {
  RunStartTicks.start();
  miStop->setEnabled(true);
  UpdateProgressTimer.start();
  return {{Choice.Algorithm, Choice.Encoding, !miUppercaseHashes->isChecked()}, RelativeBase};
}

// The count of files done grows to the run's count: its room is kept from the start, so the
// path beside it keeps its room for the whole run.
void TfrmMain::HoldProgressPanels() {
  StatusPanels->HoldForRun(true, ProgressPanelText(JobCount, JobCount, StatusWords, QLocale::system()));
}

int TfrmMain::RunWorkerCount() const { return miEnableMT->isChecked() ? NumCPUs : 1; }

void TfrmMain::UpdateProgressTimerTimer() {
  const int32_t done = WorkerRun.Progress().JobsDone.load(std::memory_order_relaxed);
  Taskbar->SetValue(done);
  const QLocale locale = QLocale::system();
  if (WorkerRun.Adding()) {
    StatusPanel0->SetWholeText(StatusWords.Loading);
    StatusPanel1->SetWholeText(FilesText(WorkerRun.JobsFound(), StatusWords, locale));
    return;
  }
  const TCurrentFile current = WorkerRun.CurrentFile();
  const int width = StatusPanel0->width() - qRound(8 * logicalDpiX() / 96.0);
  const QFontMetrics metrics = StatusPanel0->fontMetrics();
  StatusPanel0->SetWholeText(CurrentFileText(current.Path, current.Bytes, current.Size, current.Milliseconds,
                                             [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; }));
  StatusPanel1->SetWholeText(ProgressPanelText(done, JobCount, StatusWords, locale));
}

void TfrmMain::WorkerTerminated() {
  if (Running()) return;
  if (ClosingFlag) {
    // The window is going: nothing is shown again, but the run's wait cursor belongs to the
    // application and would outlive it.
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  miStop->setEnabled(false);
  StatusPanels->HoldForRun(false);
  WorkerRun.MarkStoppedRows();
  MarkRowsOfBadList();
  if (AboutCount >= 5) setWindowTitle(ElapsedCaption(RunStartTicks.elapsed(), QLocale::system()));
  UpdateProgressTimer.stop();
  WorkerRun.ResetProgress();
  Taskbar->SetValue(0);
  if (NewRowsFrom) MarkNewFiles(*std::exchange(NewRowsFrom, std::nullopt));
  if (miSortByHash->isChecked()) SortByColumn(lcDigest);
  SettleRows();
  FitDigestColumns();
  TBusyFrame::Leave(*this);
  // A list just checked is looked at in the list. Otherwise the control that had the focus
  // (the algorithm box the user chose with the keys) gets it back: disabled by the run, it lost
  // it to the next control in the chain, which may be the algorithm box.
  if (CheckedListDecision) FocusBeforeRun = ListView;
  if (FocusBeforeRun && FocusBeforeRun->isEnabled()) FocusBeforeRun->setFocus();
  FocusBeforeRun = nullptr;
  setAcceptDrops(true);
  // A digest copied before these files were added, or while they were hashed, is found now.
  // What a checked list says of itself outweighs it in the status bar.
  AnnounceClipboardMatch();
  if (CheckedListDecision) ShowCheckedListNote(*std::exchange(CheckedListDecision, std::nullopt));
}

void TfrmMain::SettleRows() {
  UpdateTotalsAndDuplicates();
  SettledRows = int32_t(FileList.size());
  Model->SetItemCount(SettledRows);
  ListView->setEnabled(true);
  PopupAutomatic = true;
}

// A list's run lasts until its signature's verdict is in, so no row shows before it.
bool TfrmMain::Running() const { return WorkerRun.WorkersRunning() > 0 || SignatureCheck.Pending(); }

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
                       LeftOutPathsText(LongPathsHeading.arg(kMaxPathBytes), files.TooLong, MoreFilesWords,
                                        StatusWords.Rule, QLocale::system()));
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
