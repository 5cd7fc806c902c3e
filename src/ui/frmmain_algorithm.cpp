// The algorithm and encoding boxes: the digest choice they make, and the run it starts.
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::cbAlgorithmSelect() {
  // The boxes hold the catalogue's and the encodings' order, so an item's index is its value.
  const TDigestChoice selected{TAlgorithm(cbAlgorithm->currentIndex()), TEncoding(cbEncoding->currentIndex())};
  if (selected.SameDigest(Choice)) return;

  // Expected values are compared as text, so they belong to the algorithm and encoding they were
  // loaded or pasted for: the run of another drops them, which a stray key must not do unasked.
  const int64_t targets = RowsWithTarget(FileList);
  if (targets > 0) {
    const QString title = DialogTitle((selected.Algorithm != Choice.Algorithm ? cbAlgorithm : cbEncoding)->toolTip());
    const QString question =
        DropTargetsQuestion(targets, Choice, selected, DropTargetsWords, StatusWords.Rule, QLocale::system());
    if (!Dialogs->Confirm(this, title, question, anNo)) {
      ApplyChoice(Choice);  // the boxes as they were
      return;
    }
  }

  const TDigestChoice before = Choice;
  const TViewPlace view = ViewPlace();
  const TClearedFields fields{CheckedListPath, OtherLineCount, OutsideLineCount, SaveProposal,
                              SortColumn,      SortDescending, ListSignature};
  // The rows a step holds have digests and Targets of the algorithm before.
  ForgetUndo();
  ApplyChoice(selected);
  SaveProposal.SelectionChanged();
  if (FileList.empty()) return;

  PrepareRun();
  if (targets > 0) {
    Undo.ChangeChoice(FileList, before, view);
    Cleared = fields;
  }
  for (TFileEntry& row : FileList) {
    row.Target = {};
    row.TargetPasted = false;
  }
  // No row is checked against the list any more: who signed it says nothing of them.
  ListSignature.reset();
  SettledRows = 0;
  StartRun();
}

void TfrmMain::ApplyChoice(const TDigestChoice& choice) {
  Choice = choice;
  cbAlgorithm->setCurrentIndex(Choice.Algorithm);
  cbEncoding->setCurrentIndex(Choice.Encoding);
  Model->SetCaption(lcDigest, Choice.Caption());
  miCopy->setText(CopyText + u' ' + Choice.Caption());
  Look.Shades.CaseApplies = Choice.CaseApplies();
  UpdateCommandStates();
}

}  // namespace velk
