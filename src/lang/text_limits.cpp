/*
 * Cuts a text that is too long to a given length, with an ellipsis counted in that length.
 */
#include "lang/text_limits.h"

namespace velk {

QString Shortened(const QString& text, qsizetype limit) {
  if (text.size() <= limit) return text;
  qsizetype kept = limit - 1;
  if (kept > 0 && text[kept - 1].isHighSurrogate()) --kept;
  return text.first(kept) + u'\u2026';
}

}  // namespace velk
