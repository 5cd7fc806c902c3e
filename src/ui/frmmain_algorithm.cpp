// The algorithm and encoding boxes: the digest choice they make, and the run it starts.
#include "ui/frmmain.h"

namespace velk {

void TfrmMain::cbAlgorithmSelect() {
  // The boxes hold the catalogue's and the encodings' order, so an item's index is its value.
  const TDigestChoice selected{TAlgorithm(cbAlgorithm->currentIndex()), TEncoding(cbEncoding->currentIndex())};
  if (selected.SameDigest(Choice)) return;

  Choice = selected;
  // The rows a step holds have digests and Targets of the algorithm before.
  ForgetUndo();
  SaveProposal.SelectionChanged();
  Model->SetCaption(lcDigest, Choice.Caption());
  miCopy->setText(CopyText + u' ' + Choice.Caption());
  Look.Shades.CaseApplies = Choice.CaseApplies();
  UpdateCommandStates();

  // Expected values belong to the algorithm and encoding they were loaded for.
  for (TFileEntry& row : FileList) row.Target = {};
  if (!FileList.empty()) {
    PrepareRun();
    SettledRows = 0;
    StartRun();
  }
}

}  // namespace velk
