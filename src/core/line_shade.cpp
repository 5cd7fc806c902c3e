/*
 * Picks a line's background in order of priority: error rows get only banding, then a clipboard
 * match, then a duplicate run, then banding.
 */
#include "core/line_shade.h"

#include "core/text_compare.h"

namespace velk {

bool MatchesClipboardDigest(const TFileEntry& row, const TShadeRules& rules) {
  if (row.State == fsError || rules.ClipboardDigest.isEmpty()) return false;
  return SameDigestText(row.Digest, rules.ClipboardDigest, rules.CaseApplies);
}

TLineShade LineShadeOf(const TFileList& rows, size_t index, const TShadeRules& rules) {
  const TFileEntry& row = rows[index];
  // Banding marks the odd rows (1, 3, 5, …) when it is on.
  const TLineShade base = (rules.BandedRows && index % 2 == 1) ? lnBand : lnOwn;
  if (row.State == fsError) return base;
  if (MatchesClipboardDigest(row, rules)) return lnMatch;
  if (row.DupGroup != -1) return lnDuplicate;
  return base;
}

}  // namespace velk
