// The clipboard: Copy, Copy Path and Paste, and the digest-like text the window follows.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "lists/clipboard_text.h"
#include "platform/clipboard_files.h"
#include "ui/frmmain.h"

namespace velk {

namespace {

void CopySelection(const FileList& rows, const TRowRanges& ranges, TCopiedField field) {
  if (ranges.empty()) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::clipboard()->setText(CopiedText(rows, ranges, field));
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void TfrmMain::miCopyClick() { CopySelection(FileList, SelectedRanges(), cfDigest); }

void TfrmMain::miCopyPathClick() { CopySelection(FileList, SelectedRanges(), cfPath); }

void TfrmMain::miPasteClick() {
  if (!ListView->isEnabled()) return;  // a run is in progress
  if (!ClipboardDigest.isEmpty() && SelectedCount() == 1) {
    PasteTarget(FileList[size_t(SelectedRanges().front().First)], ClipboardDigest, CaseApplies);
    ListView->viewport()->update();
    return;
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QStringList files = data ? ClipboardFilePaths(*data) : QStringList();
  if (files.isEmpty()) return;
  if (files.size() == 1 && LoadChecksumList(files.first(), false)) return;
  PrepareRun();
  AddPathsAndRun(files);
}

bool TfrmMain::RefreshClipboardDigest() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QString digest;
  bool read = true;
  if (data && data->hasText()) {
    // On X11 a clipboard owner that does not answer leaves the text formats offered but no
    // text: that is a failed read, retried, not an empty clipboard.
    const QString text = data->text();
    read = !text.isEmpty();
    digest = ClipboardDigestFromText(text);
  }
  ClipboardDigest = digest;
  Look.Shades.ClipboardDigest = digest;
  return read;
}

void TfrmMain::ClipboardRead(bool succeeded) {
  if (!succeeded) {
    ClipboardRetryTimer.start();
    return;
  }
  if (ListView->isEnabled()) ListView->viewport()->update();
  UpdateCommandStates();
}

void TfrmMain::ClipboardRetryTimerTimer() {
  ClipboardRetryTimer.stop();
  ClipboardRead(RefreshClipboardDigest());
}

}  // namespace velk
