// Undo: the last Clear All, Remove, pasted Target or change of algorithm that dropped Targets
// taken back once, with the selection and the scroll position it had. The step lives until the
// list changes under it.
#include <QHeaderView>
#include <QItemSelectionModel>

#include "platform/process_memory.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"
#include "ui/sort_arrow.h"

namespace velk {

TViewPlace TfrmMain::ViewPlace() const {
  return {SelectedRanges(), int32_t(ListView->indexAt(QPoint(0, 0)).row())};
}

void TfrmMain::ForgetUndo() {
  const bool many = Undo.RowsHeld() >= kManyRows;
  Undo.Forget();
  Cleared = {};
  if (many) ReturnFreedMemory();
}

void TfrmMain::miUndoClick() {
  const TUndoKind kind = Undo.Kind();
  if (kind == ukNone || Running() || !ListView->isEnabled()) return;
  const TBusyFrame frame(*this);
  const TDigestChoice choiceBefore = Undo.ChoiceBefore();
  Model->BeginRowsChange();
  const std::optional<TViewPlace> view = Undo.TakeBack(FileList);
  // The rows come back with the digests and Targets of the algorithm they were checked with.
  if (view && kind == ukChoice) ApplyChoice(choiceBefore);
  if (view && (kind == ukClearAll || kind == ukChoice)) {
    CheckedListPath = Cleared.CheckedListPath;
    OtherLineCount = Cleared.OtherLineCount;
    OutsideLineCount = Cleared.OutsideLineCount;
    SaveProposal = Cleared.SaveProposal;
    ListSignature = Cleared.ListSignature;
    // The rows come back in the order they had before the step, which the arrow told; a header
    // clicked since claims no order of theirs.
    SortColumn = Cleared.SortColumn;
    SortDescending = Cleared.SortDescending;
    if (IsColumn(SortColumn))
      ShowSortArrow(ListView->header(), SortColumn, SortDescending ? adDown : adUp);
    else
      HideSortArrow(ListView->header());
    Cleared = {};
  }
  UpdateTotalsAndDuplicates();
  SettledRows = int32_t(FileList.size());
  Model->EndRowsChange(SettledRows);
  if (!view) return;
  SelectRanges(view->Selection);
  if (view->TopRow >= 0 && view->TopRow < SettledRows)
    ListView->scrollTo(Model->index(view->TopRow, 0), QAbstractItemView::PositionAtTop);
}

}  // namespace velk
