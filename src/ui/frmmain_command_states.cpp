// Every command's enabled state, set in one place.
#include <QItemSelectionModel>

#include "core/command_states.h"
#include "ui/frmmain.h"

namespace velk {

// Recomputes the enabled state of every listed command from one snapshot of the window.
// CommandStates decides the rules, and this method only copies each result onto its action or box,
// so any new command needs both a field there and a line here.
void TfrmMain::UpdateCommandStates() {
  // A list view that is disabled relative to the window counts as running. The commands therefore
  // stay off whenever the list is disabled, not only during a hashing run.
  const TCommandStates states = CommandStates({
      .Running = Running() || !ListView->isEnabledTo(this),
      .CaseApplies = Choice.CaseApplies(),
      .LookupApplies = Choice.LookupApplies(),
      .DuplicatesApply = Choice.DuplicatesApply(),
      .Measure = Choice.Measure(),
      .Selected = SelectedCount(),
      .HaveClipboardDigest = !ClipboardDigest.isEmpty(),
      .ClipboardOffersFiles = ClipboardContent.OffersFiles,
      .ShowToolbar = miShowToolbar->isChecked(),
      .HaveUndoStep = Undo.Kind() != ukNone,
  });
  // All of these follow the single Idle state: each one is on exactly when nothing runs.
  for (QAction* command : {miLoadList, miAddFiles, miAddFolder, miRefreshAll, miSaveAs, miSelectVerified, miSelectFailed,
                           miSelectNew, miSelectAll, miInvertSelection, miClearAll, miOptionsMenu, miHelpMenu})
    command->setEnabled(states.Idle);
  // Only a checked list has a folder whose files it names.
  miFindNewFiles->setEnabled(states.Idle && !CheckedListPath.isEmpty());
  cbAlgorithm->setEnabled(states.Idle);
  miSelectDuplicates->setEnabled(states.SelectDuplicates);
  miUppercaseHashes->setEnabled(states.UppercaseHashes);
  cbEncoding->setEnabled(states.EncodingBox);
  miShowEncoding->setEnabled(states.ShowEncoding);
  // Open and Show in Folder share one state, as Copy and Copy Path, and Remove and Move to Recycle
  // Bin, do below.
  miOpen->setEnabled(states.OpenOne);
  miShowInFolder->setEnabled(states.OpenOne);
  miCopy->setEnabled(states.Copy);
  miCopyPath->setEnabled(states.Copy);
  miPaste->setEnabled(states.Paste);
  miSearchOnVirusTotal->setEnabled(states.SearchOnVirusTotal);
  miRemove->setEnabled(states.RemoveSelected);
  miMoveToRecycleBin->setEnabled(states.RemoveSelected);
  miUndo->setEnabled(states.Undo);
}

}  // namespace velk
