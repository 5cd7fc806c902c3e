/*
 * Scans at most `limit` rows for the longest cell holding bytes; the strict comparison keeps the
 * earliest of equal lengths and never picks an empty text.
 */
#include "core/longest_digest.h"

#include <algorithm>

namespace velk {

qsizetype LongestDigestRow(const TFileList& rows, TColumnId column, qsizetype limit) {
  qsizetype longest = -1;
  qsizetype longestLength = 0;
  const qsizetype count = std::min(limit, qsizetype(rows.size()));
  for (qsizetype i = 0; i < count; ++i) {
    const TDigestCell& cell = column == lcTarget ? rows[size_t(i)].Target : rows[size_t(i)].Digest;
    if (!cell.HoldsBytes()) continue;
    const qsizetype length = cell.Text().size();
    if (length > longestLength) {
      longest = i;
      longestLength = length;
    }
  }
  return longest;
}

}  // namespace velk
