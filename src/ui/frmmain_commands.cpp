// The popup menu and the commands on the selected files (Open, Show in Folder, Search on
// VirusTotal, Remove, Move to Recycle Bin), the window's own keys, Homepage and About.
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWindow>

#include "core/command_texts.h"
#include "engine/cpu_features.h"
#include "platform/current_folder.h"
#include "platform/local_url.h"
#include "platform/process_memory.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"

namespace velk {
namespace {

QUrl FileUrl(const QString& path) { return QUrl::fromEncoded(EncodedFileUri(path)); }

// A reason a file stayed out of the trash in the interface's words: VELK's own reasons have
// theirs, the system's words are in the user's language already.
QString TrashReason(const QString& reason, const TMessageWords& words) {
  if (reason == NoTrashFolderText()) return words.NoTrashFolder;
  if (reason == TrashNotFoundText()) return words.TrashNotFound;
  return reason;
}

}  // namespace

void TfrmMain::PopupMenuPopup() {
  miCopy->setText(CopyText + u' ' + Choice.Caption());
  UpdateCommandStates();
}

void TfrmMain::ShowPopupMenu(const QPoint& globalPosition) {
  if (!PopupAutomatic) return;
  PopupMenuPopup();
  PopupMenu->popup(globalPosition);
}

QString TfrmMain::FileOfRow(size_t row) const { return AbsolutePath(FileList[row].Path, RelativeBase); }

void TfrmMain::miOpenClick() {
  if (const auto row = OnlySelected()) Shell->OpenUrl(FileUrl(FileOfRow(*row)));
}

void TfrmMain::miShowInFolderClick() {
  if (const auto row = OnlySelected()) Shell->ShowInFolder(FileOfRow(*row));
}

void TfrmMain::miSearchOnVirusTotalClick() {
  if (!Choice.LookupApplies()) return;
  if (const auto row = OnlySelected()) Shell->OpenUrl(QUrl(VirusTotalReportUrl(FileList[*row].Digest.Text())));
}

void TfrmMain::RemoveRanges(const TRowRanges& ranges, bool undoable) {
  if (RowCount(ranges) >= int64_t(FileList.size())) {
    ClearList(undoable);
    return;
  }
  const TBusyFrame frame(*this);
  const TViewPlace view = ViewPlace();
  ForgetUndo();
  Model->BeginRowsChange();
  if (undoable)
    Undo.Remove(FileList, ranges, view);
  else
    RemoveRowRanges(FileList, ranges);
  if (RowCount(ranges) >= kManyRows) {
    FileList.shrink_to_fit();
    ReturnFreedMemory();
  }
  UpdateTotalsAndDuplicates();
  SettledRows = int32_t(FileList.size());
  Model->EndRowsChange(SettledRows);
  ListView->selectionModel()->clear();
}

void TfrmMain::miRemoveClick() {
  const TRowRanges selected = SelectedRanges();
  if (!selected.empty()) RemoveRanges(selected, true);
}

void TfrmMain::miMoveToRecycleBinClick() {
  const TRowRanges selected = SelectedRanges();
  if (selected.empty()) return;
  QStringList paths;
  for (const TRowRange& r : selected)
    for (int32_t i = r.First; i <= r.Last; ++i) paths.append(FileList[size_t(i)].Path);
  // A copy of the same name that stays is likely the one meant to be kept: No comes first then.
  const QStringList staying = NamesakesThatStay(FileList, selected);
  const QString question =
      TrashQuestion(paths, staying, MoreFilesWords, StatusWords.Rule, QLocale::system(), Messages.TrashQuestion);
  if (!Dialogs->Confirm(this, DialogTitle(miMoveToRecycleBin->text()), question, staying.isEmpty() ? anYes : anNo)) return;

  // Only the rows whose files did move leave the list; the others stay, selected.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TRowRanges moved, stayed;
  QStringList failures;
  for (const TRowRange& r : selected)
    for (int32_t i = r.First; i <= r.Last; ++i) {
      const QString& path = FileList[size_t(i)].Path;
      const QString error = Shell->MoveToTrash(FileOfRow(size_t(i)));
      TRowRanges& into = error.isEmpty() ? moved : stayed;
      if (!into.empty() && into.back().Last == i - 1)
        into.back().Last = i;
      else
        into.push_back({i, i});
      if (!error.isEmpty()) failures.append(path + QStringLiteral(": ") + TrashReason(error, Messages));
    }
  QGuiApplication::restoreOverrideCursor();

  if (!moved.empty()) {
    // The files are gone from the disk: no Undo brings their rows back.
    RemoveRanges(moved, false);
    // Each row that stayed moves up by the number of moved rows before it.
    size_t m = 0;
    int32_t removedBefore = 0;
    for (TRowRange& r : stayed) {
      for (; m < moved.size() && moved[m].Last < r.First; ++m) removedBefore += moved[m].Last - moved[m].First + 1;
      r.First -= removedBefore;
      r.Last -= removedBefore;
    }
    const TBusyFrame frame(*this);
    SelectRanges(NormalizedRanges(std::move(stayed)));
  }
  if (!failures.isEmpty())
    Dialogs->ShowError(this, windowTitle(),
                       TrashFailureText(failures, Messages.TrashFailed, MoreFilesWords, StatusWords.Rule, QLocale::system()));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
    bool consumed = false;
    Guard([&] { consumed = FormMouseWheel(*static_cast<QWheelEvent*>(event)); });
    return consumed;
  }
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QMainWindow::eventFilter(watched, event);
  // The first receiver of a key is the focus widget (the window when nothing has the focus);
  // the same event reaches the parents afterwards and must not be handled twice.
  QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
  if (watched != first || first->window() != this) return QMainWindow::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // A copy key reaches here only when Copy's shortcut did not act, that is while Copy is
  // disabled; the list would copy its focused cell over the user's clipboard.
  if (key->matches(QKeySequence::Copy)) return true;
  bool consumed = false;
  Guard([&] { consumed = FormKeyDown(key->key(), key->modifiers()); });
  return consumed;
}

bool TfrmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      miOpenClick();
      return false;
    // The desktops' other key for the popup menu. The platform turns only the Menu key into a
    // popup request from the keyboard: the same request, so the popup opens at the same place.
    case Qt::Key_F10: {
      if (modifiers != Qt::ShiftModifier || !windowHandle()) return false;
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(), modifiers);
      QApplication::sendEvent(windowHandle(), &request);
      return true;
    }
    case Qt::Key_F11:
      if (isMaximized())
        showNormal();
      else
        showMaximized();
      return false;
    // The plus and minus keys of the main keyboard, with or without Shift, and of the keypad.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (!ctrl) return false;
      ZoomListFont(+1);
      return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      if (!ctrl) return false;
      ZoomListFont(-1);
      return true;
    default: return false;
  }
}

void TfrmMain::miHomepageClick() { Shell->OpenUrl(QUrl(QString::fromUtf16(kHomepageUrl))); }

void TfrmMain::miAboutClick() {
  Dialogs->ShowInformation(this, DialogTitle(miAbout->text()),
                           AboutText(QStringLiteral(VELK_VERSION), QString::fromStdString(FastPathNames(CpuFeatures())),
                                     Messages.About));
  ++AboutCount;
}

}  // namespace velk
