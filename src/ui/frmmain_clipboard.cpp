// The clipboard: Copy, Copy Path and Paste, and the digest-like text the window follows.
#include <QClipboard>
#include <QGuiApplication>
#include <QStatusBar>

#include "lists/clipboard.h"
#include "ui/frmmain.h"

namespace velk {

namespace {

void CopySelection(const TFileList& rows, const TRowRanges& ranges, TCopiedField field) {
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
  if (PasteReplacesTarget(row, ClipboardDigest, !CheckedListPath.isEmpty(), Choice.CaseApplies()) &&
      !Dialogs->Confirm(this, DialogTitle(miPaste->text()), ReplaceTargetQuestion(row, Messages.ReplaceTarget), anNo))
    return;
  const TViewPlace view = ViewPlace();
  ForgetUndo();
  Undo.PasteTarget(FileList, SelectedRanges().front().First, view);
  PasteTarget(row, ClipboardDigest, Choice.CaseApplies());
  UpdateTotalsAndDuplicates();
  ListView->viewport()->update();
  UpdateCommandStates();
}

void TfrmMain::UseClipboardReader(std::unique_ptr<TClipboardReader> reader) {
  ClipboardReader = std::move(reader);
  ClipboardReader->SetReceiver([this](QClipboard::Mode mode, const TClipboardContent& content) {
    Guard([&] { mode == QClipboard::Selection ? TakeSelection(content) : TakeClipboard(content); });
  });
}

void TfrmMain::RefreshClipboardDigest() {
  // Until the read arrives nothing is known of the new content: Paste must not take the old.
  // The rows keep their colour meanwhile, so that the same digest copied again never flickers.
  ClipboardContent = TClipboardContent();
  ClipboardDigest.clear();
  UpdateCommandStates();
  ClipboardReader->Request(QClipboard::Clipboard);
}

void TfrmMain::TakeClipboard(const TClipboardContent& content) {
  // An owner that does not answer in time is an empty clipboard. Read again only on the next
  // change notice; a timer retrying an empty text would poll for ever.
  ClipboardContent = content;
  ClipboardDigest = ClipboardDigestFromText(ClipboardContent.Text);
  FollowDigest(ClipboardDigest);
  UpdateCommandStates();
}

void TfrmMain::RefreshSelectionDigest() {
  if (miFollowSelection->isChecked()) ClipboardReader->Request(QClipboard::Selection);
}

void TfrmMain::TakeSelection(const TClipboardContent& content) {
  if (!miFollowSelection->isChecked()) return;  // turned off while the read was on its way
  const QString digest = ClipboardDigestFromText(content.Text);
  // Text is selected for many reasons: only a digest may take the place of the copied one.
  if (!LooksLikeDigest(digest, Choice)) {
    if (!ListView->isEnabled()) return;  // the workers are writing the rows
    TShadeRules rules = Look.Shades;
    rules.ClipboardDigest = digest;
    if (FindClipboardMatch(FileList, rules).Count == 0) return;
  }
  FollowDigest(digest);
}

void TfrmMain::miFollowSelectionClick() {
  if (miFollowSelection->isChecked() || Look.Shades.ClipboardDigest == ClipboardDigest) return;
  Look.Shades.ClipboardDigest = ClipboardDigest;  // the selected text followed last is let go
  if (statusBar()->currentMessage() == ClipboardNote) statusBar()->clearMessage();
  ClipboardNote.clear();
  ListView->viewport()->update();
}

void TfrmMain::FollowDigest(const QString& digest) {
  // Besides the read at start-up, a read comes only after a change of the owner: each is a new
  // copy, also of the digest followed already, which is then looked for again.
  Look.Shades.ClipboardDigest = digest;
  if (!ListView->isEnabled()) return;  // the run's end looks for it; its rows are not looked at now
  ListView->viewport()->update();
  AnnounceClipboardMatch();
}

void TfrmMain::AnnounceClipboardMatch() {
  const TClipboardMatch match = FindClipboardMatch(FileList, Look.Shades);
  if (match.First >= 0 && match.First < Model->rowCount())
    ListView->scrollTo(Model->index(int(match.First), 0), QAbstractItemView::EnsureVisible);
  // An empty list has nothing to report: no note at every copy before the first file is added.
  const QString note = FileList.empty() ? QString()
                                        : ClipboardMatchText(match, FileList,
                                                             LooksLikeDigest(Look.Shades.ClipboardDigest,
                                                                             Choice),
                                                             MatchWords, StatusWords.Rule, QLocale::system());
  if (!note.isEmpty())
    statusBar()->showMessage(note);
  else if (statusBar()->currentMessage() == ClipboardNote)
    statusBar()->clearMessage();  // about a text that is gone
  ClipboardNote = note;
}

}  // namespace velk
