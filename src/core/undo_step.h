#pragma once
// The last step the user can take back, once: Clear All, Remove, a pasted Target or a change of
// algorithm or encoding that dropped Targets. The rows a step took out are held, not copied,
// until it is taken back or forgotten; a load or a run forgets it, so the memory of a million
// cleared rows lasts only until then. A change of algorithm is the one step that copies: its
// run rewrites the rows in place.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/row_ranges.h"

namespace velk {

// What the window shows around a step, stored with it and given back when it is taken back.
struct TViewPlace {
  TRowRanges Selection;  // the selected rows
  int32_t TopRow = -1;   // the row scrolled to the top; -1 none
  bool operator==(const TViewPlace&) const = default;
};

enum TUndoKind { ukNone, ukClearAll, ukRemove, ukTarget, ukChoice };

class TUndoStep {
 public:
  // Clear All: takes every row out of `rows`, which is left empty. Clearing an empty list is
  // no step: the one before stays.
  void ClearAll(TFileList& rows, TViewPlace view);

  // Remove: takes the rows of the normalized `ranges` out of `rows` in one pass; the others
  // keep their order. No ranges are no step.
  void Remove(TFileList& rows, const TRowRanges& ranges, TViewPlace view);

  // A Target about to be pasted onto rows[index]: remembers the row's Target and State.
  void PasteTarget(const TFileList& rows, int32_t index, TViewPlace view);

  // A change from the choice `before` about to rehash `rows` and drop their Targets: keeps a
  // copy of every row as it is, with its digest, Target and verdict.
  void ChangeChoice(const TFileList& rows, const TDigestChoice& before, TViewPlace view);

  // Drops the step and the rows it holds.
  void Forget();

  TUndoKind Kind() const { return Step; }
  // The choice a change of algorithm or encoding left; the window puts it back with the rows.
  const TDigestChoice& ChoiceBefore() const { return Before; }

  // How many rows the step holds: the window hands their memory back to the system after
  // forgetting many.
  int64_t RowsHeld() const { return int64_t(Rows.size()); }

  // Puts the step back into `rows` exactly as it was before it, with the rows' results, and
  // forgets it; gives the view stored with it. Nothing changes and none is given when there is
  // no step or `rows` no longer fits it (Clear All needs an empty list, Remove a list its runs
  // fit into, a Target the same row at its index, a change of choice as many rows as it held:
  // it gives them back whole, in their order, so a sort since changes nothing). The window
  // updates the totals and duplicates afterwards: the rows' DupGroup indices are those of before.
  std::optional<TViewPlace> TakeBack(TFileList& rows);

 private:
  bool Fits(const TFileList& rows) const;

  TUndoKind Step = ukNone;
  TViewPlace View;
  TFileList Rows;     // Clear All, a change of choice: every row; Remove: the rows taken, in order
  TRowRanges Ranges;  // Remove: where its rows were
  int32_t Row = -1;   // a pasted Target: the row, its path and what it held before
  QString Path;
  TDigestCell Target;
  bool TargetPasted = false;
  TFileState State = fsNone;
  TDigestChoice Before;  // a change of choice: the one it left
};

}  // namespace velk
