// The clipboard: Copy, Copy Path and Paste, and the digest-like text the window follows.
#include <QClipboard>
#include <QGuiApplication>

#include "lists/clipboard_text.h"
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
  // File managers offer the files' paths as text beside the file list: that text is no digest,
  // and pasting it would turn a verified row failed.
  if (ClipboardContent.OffersFiles) {
    TakeFiles(ClipboardContent.Files);
    return;
  }
  if (ClipboardDigest.isEmpty() || SelectedCount() != 1) return;
  TFileEntry& row = FileList[size_t(SelectedRanges().front().First)];
  if (PasteReplacesListTarget(row, ClipboardDigest, !CheckedListPath.isEmpty(), CaseApplies) &&
      !Dialogs->Confirm(this, DialogTitle(miPaste->text()), ReplaceListTargetQuestion(row.Name), anNo))
    return;
  PasteTarget(row, ClipboardDigest, CaseApplies);
  ListView->viewport()->update();
}

void TfrmMain::RefreshClipboardDigest() {
  // Qt's reading on X11 and Wayland never reports a clipboard held by another program: an owner
  // that does not answer gives no formats or an empty text, which is an empty clipboard. Read
  // again only on the next change notice; a timer retrying an empty text would poll for ever.
  ClipboardContent = ClipboardReader->Read(QClipboard::Clipboard);
  const QString digest = ClipboardDigestFromText(ClipboardContent.Text);
  ClipboardDigest = digest;
  Look.Shades.ClipboardDigest = digest;
  if (ListView->isEnabled()) ListView->viewport()->update();
  UpdateCommandStates();
}

}  // namespace velk
