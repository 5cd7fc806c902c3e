#include "lists/list_line.h"

namespace velk {
namespace {

QStringView Trimmed(QStringView s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && s[begin].unicode() <= 32) ++begin;
  while (end > begin && s[end - 1].unicode() <= 32) --end;
  return s.sliced(begin, end - begin);
}

TListLine Skipped(TLineVerdict verdict) {
  TListLine line;
  line.Verdict = verdict;
  return line;
}

}  // namespace

TListLine ParseListLine(QStringView line) {
  if (line.isEmpty()) return Skipped(lvEmpty);
  if (line[0] == u'#' || line[0] == u';') return Skipped(lvComment);
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0) return Skipped(lvNoBlank);
  const qsizetype star = line.indexOf(u'*');
  const QStringView name = Trimmed(line.sliced((star >= 0 ? star : blank) + 1));
  const QStringView digest = Trimmed(line.first(blank));
  if (name.isEmpty() || digest.isEmpty()) return Skipped(lvEmptyField);
  if (digest.contains(u':')) return Skipped(lvColonInDigest);
  return {lvRow, digest, name};
}

}  // namespace velk
