/*
 * Sets every digest's letter case, skipping rows in error.
 */
#include "core/digest_case.h"

namespace velk {

void SetDigestLetterCase(TFileList& rows, bool upper) {
  for (TFileEntry& row : rows)
    if (row.State != fsError) row.Digest.SetLetterCase(upper);
}

}  // namespace velk
