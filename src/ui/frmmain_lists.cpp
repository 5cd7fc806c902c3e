// Checksum lists in the window: Load List, Clear All and Save As.
#include <QGuiApplication>
#include <QStatusBar>

#include "engine/digest_probe.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_decision.h"
#include "lists/list_load.h"
#include "lists/list_paths.h"
#include "lists/list_writer.h"
#include "lists/save_proposal.h"
#include "platform/file_identity.h"
#include "platform/process_memory.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::miLoadListClick() {
  const QString path = Dialogs->OpenList(this);
  if (!path.isEmpty()) LoadChecksumList(path, true);
}

bool TfrmMain::LoadChecksumList(const QString& path, bool force) {
  // Everything that can fail comes before the list is cleared: a list that cannot be read
  // leaves the window as it was.
  TLoadedList list = LoadList(path, force, Choice, TSmallestFilesProber());
  switch (list.Outcome) {
    case loNotAList:
      return false;
    case loNoChecksumLines:
      // Dropped, pasted or named on the command line, such a file is one to hash.
      if (force) Dialogs->ShowError(this, windowTitle(), path + QStringLiteral(": ") + Messages.NotAList);
      return force;
    case loUnreadable:
      // The system's words for a read that failed are in the user's language already.
      Dialogs->ShowError(this, windowTitle(), list.Error == ListTooLargeText()         ? Messages.ListTooLarge
                                              : list.Error == TwoSignedMessagesText() ? Messages.TwoSignedMessages
                                                                                      : list.Error);
      return true;
    case loLoaded:
      break;
  }

  ClearList(false);
  OtherLineCount = int64_t(list.OtherLines.size());
  OutsideLineCount = list.OutsideLines;
  if (list.Decision.Source != lsInForce) {
    cbAlgorithm->setCurrentIndex(list.Decision.Selection.Algorithm);
    cbEncoding->setCurrentIndex(list.Decision.Selection.Encoding);
    cbAlgorithmSelect();
  }
  CheckedListPath = list.Path;
  SaveProposal.ListLoaded(CheckedListPath);
  RelativeBase = list.Folder;
  PrepareRun();
  CheckedListDecision = list.Decision;
  FileList = std::move(list.Rows);
  StartRun();
  // Checked while the files are hashed: the run ends only once the verdict is in.
  StartSignatureCheck(list.Path, list.OwnSignature, list.Digest);
  return true;
}

// What nothing verified says outweighs how the list was read: it names what to choose instead.
void TfrmMain::ShowCheckedListNote(const TListDecision& decision) {
  QString note = NothingVerifiedText(decision, FileList, Messages.NothingVerified);
  if (note.isEmpty()) note = SettledByDigestsText(decision, Messages.Settled);
  if (!note.isEmpty()) statusBar()->showMessage(note);
}

void TfrmMain::miClearAllClick() { ClearList(true); }

void TfrmMain::ClearList(bool undoable) {
  const TBusyFrame frame(*this);
  // Clearing an empty list changes no row: the step before stays.
  if (!FileList.empty()) {
    const TViewPlace view = ViewPlace();
    ForgetUndo();
    if (undoable) {
      Undo.ClearAll(FileList, view);
      Cleared = {CheckedListPath, OtherLineCount, OutsideLineCount, SaveProposal,
                 SortColumn,      SortDescending, ListSignature};
    }
  }
  ClearSort();
  SettledRows = 0;
  Model->SetItemCount(0);
  TFileList().swap(FileList);
  ReturnFreedMemory();
  TotalSize = 0;
  Verdicts = {};
  Look.Moves.clear();
  SignatureCheck.Forget();
  ListSignature.reset();
  UpdateVerdictPanel();
  SaveProposal.Reset();
  CheckedListPath.clear();
  OtherLineCount = 0;
  OutsideLineCount = 0;
  setWindowTitle(QStringLiteral("VELK"));
  statusBar()->clearMessage();
}

bool TfrmMain::MayReplaceCheckedList(const QString& path) {
  if (CheckedListPath.isEmpty() || !IsSameFile(path, CheckedListPath)) return true;
  const int64_t failed = RowsLosingTheirReference(FileList);
  return failed == 0 || Dialogs->Confirm(this, DialogTitle(miSaveAs->text()), ReplaceCheckedListQuestion(failed, Messages.ReplaceCheckedList, StatusWords.Rule), anNo);
}

void TfrmMain::miSaveAsClick() {
  const bool gnuOffered = GnuListApplies(Choice);
  const TListFileType listType = Choice.ListType();
  // A loaded SHA256SUMS is proposed as the list sha256sum reads, never rewritten in VELK's form.
  int proposedType = SaveFilterIndex;
  switch (SaveProposal.GnuListPromise(Choice.Algorithm)) {
    case TSaveProposal::gpGnuList:
      if (gnuOffered) proposedType = stGnu;
      break;
    case TSaveProposal::gpNotGnuList:
      if (proposedType == stGnu) proposedType = stList;
      break;
    case TSaveProposal::gpNone:
      break;
  }
  TSaveRequest request{SaveProposal.FileName, SaveProposal.Folder,
                       QString::fromLatin1(listType.Label.data(), qsizetype(listType.Label.size())),
                       QString::fromLatin1(listType.Extension.data(), qsizetype(listType.Extension.size())),
                       proposedType, gnuOffered};
  if (!Dialogs->SaveFile(this, request)) return;
  SaveFilterIndex = request.FilterIndex;
  const int type = request.FilterIndex == stGnu && !gnuOffered ? stList : request.FilterIndex;
  // The dialog added the type's extension before it asked about replacing: the file it asked
  // about is the one written, never another beside it.
  const QString path = request.FileName;
  if (type == stGnu && IsSumsName(path) && AlgorithmFromListExtension(path) != Choice.Algorithm) {
    Dialogs->ShowError(this, windowTitle(), SumsNameMismatchText(path, AlgorithmName(Choice.Algorithm), Messages.SumsNameMismatch));
    return;
  }
  if (!MayReplaceCheckedList(path)) return;

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const TLocaleText texts;
  const TListPlace place{FolderOf(path), RelativeBase};
  QByteArray bytes;
  int64_t leftOut = 0;
  if (type == stList) {
    bytes = ChecksumListBytes(FileList, {Choice.Caption(), texts.Now()}, place, texts);
  } else if (type == stGnu) {
    TGnuList list = GnuListBytes(FileList, place, Choice.Algorithm);
    bytes = std::move(list.Bytes);
    leftOut = list.LeftOut;
  } else {
    const TCsvCaptions captions = {Model->Caption(lcName), Model->Caption(lcDigest), Model->Caption(lcSize),
                                   Model->Caption(lcType), Model->Caption(lcModified), Model->Caption(lcPath)};
    bytes = CsvBytes(FileList, captions, texts);
  }
  const QString error = SaveFileReplacing(path, bytes);
  QGuiApplication::restoreOverrideCursor();
  if (!error.isEmpty()) {
    Dialogs->ShowError(this, windowTitle(), error);
    return;
  }
  SaveProposal.SaveCompleted(path);
  if (leftOut > 0) Dialogs->ShowInformation(this, DialogTitle(miSaveAs->text()), LeftOutText(leftOut, Messages.LeftOut, StatusWords.Rule));
}

}  // namespace velk
