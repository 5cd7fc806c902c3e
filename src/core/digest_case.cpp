#include "core/digest_case.h"

#include <algorithm>

namespace velk {
namespace {

bool NeedsChange(const QString& text, char16_t from, char16_t to) {
  return std::any_of(text.cbegin(), text.cend(), [from, to](QChar c) { return c.unicode() >= from && c.unicode() <= to; });
}

}  // namespace

void SetDigestLetterCase(TFileList& rows, bool upper) {
  const char16_t from = upper ? u'a' : u'A', to = upper ? u'z' : u'Z';
  const int shift = upper ? -32 : 32;
  for (TFileEntry& row : rows) {
    // Only digests that change are written, so a list already in the wanted case costs a scan.
    if (row.State == fsError || !NeedsChange(row.Digest, from, to)) continue;
    for (QChar& c : row.Digest)
      if (c.unicode() >= from && c.unicode() <= to) c = QChar(char16_t(c.unicode() + shift));
  }
}

}  // namespace velk
