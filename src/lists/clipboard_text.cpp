#include "lists/clipboard_text.h"

namespace velk {

QString ClipboardDigestFromText(QStringView text) {
  text = text.first(std::min(text.size(), kMaxClipboardDigest));
  // A colon at position 1 or 2 belongs to a drive letter; from position 3 on it ends a label.
  if (const qsizetype colon = text.indexOf(u':'); colon >= 2) text = text.sliced(colon + 1);
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  QString digest = text.sliced(begin, end - begin).toString();
  digest.remove(u' ');
  return digest;
}

}  // namespace velk
