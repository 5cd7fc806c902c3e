/*
 * Marks rows with a non-empty, unpasted target as errors whose digest cell shows `text`.
 */
#include "lists/unchecked_rows.h"

namespace velk {

void MarkRowsNotChecked(TFileList& rows, const QString& text) {
  for (TFileEntry& row : rows) {
    if (row.Target.IsEmpty() || row.TargetPasted) continue;
    row.State = fsError;
    row.Digest = text;
  }
}

}  // namespace velk
