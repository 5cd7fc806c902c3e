#include "core/line_shade.h"

#include "core/text_compare.h"

namespace velk {

TLineShade LineShadeOf(const FileList& rows, size_t index, const TShadeRules& rules) {
  const TFileEntry& row = rows[index];
  const TLineShade base = (rules.BandedRows && index % 2 == 1) ? lnBand : lnOwn;
  if (row.State == fsError) return base;
  const bool match = !rules.ClipboardDigest.isEmpty() &&
                     (rules.CaseApplies ? SameTextAsciiCI(row.Digest, rules.ClipboardDigest)
                                        : row.Digest == rules.ClipboardDigest);
  if (match) return lnMatch;
  if (row.DupGroup != -1) return lnDuplicate;
  return base;
}

}  // namespace velk
