#pragma once
// The background a list line gets: banding, a match with the clipboard digest, a run of
// duplicates, or the list's own colour.

#include <QString>
#include <cstddef>

#include "core/file_entry.h"

namespace velk {

enum TLineShade { lnOwn, lnBand, lnMatch, lnDuplicate };

struct TShadeRules {
  bool BandedRows = true;
  bool CaseApplies = true;  // the clipboard digest matches without regard to ASCII case
  QString ClipboardDigest;  // the digest the window follows: the clipboard's, or the selected text's
};

// The row's digest equals ClipboardDigest (never for an error row).
bool MatchesClipboardDigest(const TFileEntry& row, const TShadeRules& rules);

// Error rows keep banding but are never shown as a match or a duplicate.
TLineShade LineShadeOf(const TFileList& rows, size_t index, const TShadeRules& rules);

}  // namespace velk
