/*
 * Each abandoned row, and every row from the first unclaimed one to the end, is reset by
 * PrepareRow and then made an error row whose Digest is the reason text.
 */
#include "engine/stopped_run.h"

#include <algorithm>

#include "engine/row_hasher.h"

namespace velk {

void MarkNotComputed(TFileList& rows, const std::vector<int32_t>& abandoned, int32_t firstUnclaimed,
                     TFileTypeNames& typeNames, QStringView reason) {
  const QString text = reason.toString();
  auto mark = [&](TFileEntry& row) {
    PrepareRow(row, typeNames);
    row.State = fsError;
    row.Digest = text;
  };
  for (const int32_t index : abandoned)
    if (index >= 0 && size_t(index) < rows.size()) mark(rows[size_t(index)]);
  // A negative firstUnclaimed starts at row 0; one at or past the end marks none here.
  for (size_t i = size_t(std::max(firstUnclaimed, 0)); i < rows.size(); ++i) mark(rows[i]);
}

}  // namespace velk
