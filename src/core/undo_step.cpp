/*
 * Keeps at most one step that can be taken back: each recording method forgets the old step before
 * it stores what reversing the new one needs, together with the view, and TakeBack restores only
 * when Fits accepts the current list, then forgets.
 */
#include "core/undo_step.h"

namespace velk {

void TUndoStep::ClearAll(TFileList& rows, TViewPlace view) {
  // Returning before Forget keeps the previous step when there is nothing to clear.
  if (rows.empty()) return;
  Forget();
  // Rows is empty after Forget, so the swap hands the list over without copying and leaves the
  // caller's list empty.
  Rows.swap(rows);
  Step = ukClearAll;
  View = std::move(view);
}

void TUndoStep::Remove(TFileList& rows, const TRowRanges& ranges, TViewPlace view) {
  if (ranges.empty()) return;
  Forget();
  Rows = TakeRowRanges(rows, ranges);
  Ranges = ranges;
  Step = ukRemove;
  View = std::move(view);
}

void TUndoStep::PasteTarget(const TFileList& rows, int32_t index, TViewPlace view) {
  Forget();
  const TFileEntry& row = rows[size_t(index)];
  Row = index;
  Path = row.Path;
  Target = row.Target;
  TargetPasted = row.TargetPasted;
  State = row.State;
  Step = ukTarget;
  View = std::move(view);
}

void TUndoStep::ChangeChoice(const TFileList& rows, const TDigestChoice& before, TViewPlace view) {
  Forget();
  Rows = rows;
  Before = before;
  Step = ukChoice;
  View = std::move(view);
}

void TUndoStep::Forget() { *this = TUndoStep(); }

bool TUndoStep::Fits(const TFileList& rows) const {
  switch (Step) {
    case ukNone: return false;
    case ukClearAll: return rows.empty();
    // The ranges are normalized, so the last one ends highest: 3 rows taken with the last at index
    // 9 fit a list that now holds 7, since 9 < 10.
    case ukRemove: return size_t(Ranges.back().Last) < rows.size() + Rows.size();
    case ukTarget: return size_t(Row) < rows.size() && rows[size_t(Row)].Path == Path;
    case ukChoice: return rows.size() == Rows.size();
  }
  return false;
}

std::optional<TViewPlace> TUndoStep::TakeBack(TFileList& rows) {
  if (!Fits(rows)) return std::nullopt;
  switch (Step) {
    case ukNone: break;
    case ukClearAll:
    case ukChoice: rows.swap(Rows); break;
    case ukRemove: PutBackRowRanges(rows, Rows, Ranges); break;
    case ukTarget:
      rows[size_t(Row)].Target = Target;
      rows[size_t(Row)].TargetPasted = TargetPasted;
      rows[size_t(Row)].State = State;
      break;
  }
  TViewPlace view = std::move(View);
  Forget();
  return view;
}

}  // namespace velk
