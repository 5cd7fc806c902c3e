// Sorting: a header click sorts the rows themselves by that column (a second click reverses
// the order), and Sort by Hash sorts by the digest column after every run.
#include <QHeaderView>

#include "core/file_list_sort.h"
#include "ui/busy_frame.h"
#include "ui/frmmain.h"
#include "ui/sort_arrow.h"

namespace velk {

void TfrmMain::ClearSort() {
  if (SortColumn >= 0) HideSortArrow(ListView->header());
  SortColumn = -1;
}

void TfrmMain::SortByColumn(int id) {
  if (id == SortColumn) {
    SortDescending = !SortDescending;
  } else {
    SortColumn = id;
    SortDescending = false;
  }
  if (IsColumn(SortColumn))
    ShowSortArrow(ListView->header(), SortColumn, SortDescending ? adDown : adUp);
  if (FileList.empty()) return;
  // A step's rows and runs are in the order before; a change of algorithm gives every row
  // back whole, in the order it had, and stays.
  if (Undo.Kind() != ukChoice) ForgetUndo();
  Model->BeginReorder();
  SortFileList(FileList, SortColumn, SortDescending);
  Model->EndReorder();
}

void TfrmMain::ListViewColumnClick(int id) {
  const TBusyFrame frame(*this);
  // Neither the selection nor the focus is carried across a sort.
  ListView->selectionModel()->clear();
  SortByColumn(id);
  UpdateTotalsAndDuplicates();
  ListView->scrollToTop();
}

void TfrmMain::miSortByHashClick() {
  if (!miSortByHash->isChecked()) return;
  ClearSort();
  ListViewColumnClick(lcDigest);
}

}  // namespace velk
