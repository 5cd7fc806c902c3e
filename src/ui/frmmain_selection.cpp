// The five selection commands, and the selection read and set as runs of rows. Each command
// builds its selection as runs and hands it to the view in one change, so a million rows cost
// one pass, not a change per row.
#include <QItemSelectionModel>

#include "core/row_ranges.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"

namespace velk {

template <class Step>
void TfrmMain::SelectionCommand(Step&& step) {
  const TBusyFrame frame(*this);
  const TRowRanges selected = step();
  if (!selected.empty()) ListView->scrollTo(Model->index(selected.front().First, 0), QAbstractItemView::EnsureVisible);
  ListView->viewport()->update();
}

TRowRanges TfrmMain::SelectedRanges() const {
  TRowRanges ranges;
  for (const QItemSelectionRange& range : ListView->selectionModel()->selection())
    ranges.push_back({range.top(), range.bottom()});
  return NormalizedRanges(std::move(ranges));
}

int64_t TfrmMain::SelectedCount() const { return SelectedRows; }

std::optional<size_t> TfrmMain::OnlySelected() const {
  if (SelectedCount() != 1) return std::nullopt;
  const TRowRanges selected = SelectedRanges();
  if (selected.empty()) return std::nullopt;
  return size_t(selected.front().First);
}

TRowRanges TfrmMain::SelectRanges(const TRowRanges& ranges) {
  QItemSelection selection;
  selection.reserve(qsizetype(ranges.size()));
  for (const TRowRange& r : ranges)
    selection.append(QItemSelectionRange(Model->index(r.First, 0), Model->index(r.Last, kColumnCount - 1)));
  // Cleared first: replacing one large selection by another in a single call makes Qt compare
  // every old run with every new one.
  QItemSelectionModel* model = ListView->selectionModel();
  model->clearSelection();
  model->select(selection, QItemSelectionModel::Select);
  return ranges;
}

void TfrmMain::miSelectVerifiedClick() {
  SelectionCommand(
      [this] { return SelectRanges(RangesWhere(FileList, [](const TFileEntry& r) { return r.State == fsVerified; })); });
}

void TfrmMain::miSelectFailedClick() {
  SelectionCommand([this] {
    return SelectRanges(
        RangesWhere(FileList, [](const TFileEntry& r) { return r.State == fsFailed || r.State == fsError; }));
  });
}

void TfrmMain::miSelectNewClick() {
  SelectionCommand(
      [this] { return SelectRanges(RangesWhere(FileList, [](const TFileEntry& r) { return r.State == fsNew; })); });
}

void TfrmMain::miSelectAllClick() {
  SelectionCommand([this] { return SelectRanges(Model->ItemCount() > 0 ? TRowRanges{{0, Model->ItemCount() - 1}} : TRowRanges{}); });
}

void TfrmMain::miInvertSelectionClick() {
  if (SelectedCount() == 0) {
    miSelectAllClick();
    return;
  }
  SelectionCommand([this] { return SelectRanges(ComplementRanges(SelectedRanges(), Model->ItemCount())); });
}

void TfrmMain::miSelectDuplicatesClick() {
  SelectionCommand([this] {
    ClearSort();
    ListView->selectionModel()->clear();  // also the focus and the anchor of shift-selection
    SortByColumn(lcDigest);
    UpdateTotalsAndDuplicates();
    return SelectRanges(DuplicateFollowerRanges(FileList));
  });
}

}  // namespace velk
