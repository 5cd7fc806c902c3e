#include "lists/list_line.h"

#include <optional>

#include "core/algorithm_catalogue.h"
#include "core/foreign_target.h"
#include "core/text_compare.h"
#include "lists/gnu_escape.h"

namespace velk {

std::optional<TAlgorithm> AlgorithmForListTag(QStringView tag) {
  const std::optional<TTagAlgorithm> named = TagAlgorithm(tag);
  if (!named) return std::nullopt;
  return named->Algorithm;
}

namespace {

TListLine Skipped(TLineVerdict verdict) {
  TListLine line;
  line.Verdict = verdict;
  return line;
}

// Where the name starts, trimmed and exact: after the mode character of a GNU line, else
// after the first "*", else after the first blank. "digest  *name" is read as the binary form,
// as it always was, and keeps "*name" (a GNU text line for a file whose name starts with "*")
// as its exact name.
struct TNameStart {
  qsizetype Name, Exact;
};

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

TNameStart NameStart(QStringView line, qsizetype blank) {
  if (blank > 0 && blank + 1 < line.size()) {
    const QChar mode = line[blank + 1];
    if (mode == u'*') return {blank + 2, blank + 2};
    if (mode == u' ') {
      const bool star = blank + 2 < line.size() && line[blank + 2] == u'*';
      return {star ? blank + 3 : blank + 2, blank + 2};
    }
  }
  const qsizetype star = line.indexOf(u'*');
  const qsizetype start = (star >= 0 ? star : blank) + 1;
  return {start, start};
}

TListLine ParseChecksumLine(QStringView line) {
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0) return Skipped(lvNoBlank);
  const TNameStart start = NameStart(line, blank);
  const QStringView name = TrimControls(line.sliced(start.Name));
  const QStringView digest = TrimControls(line.first(blank));
  if (name.isEmpty() || digest.isEmpty()) return Skipped(lvEmptyField);
  if (digest.contains(u':')) return Skipped(lvColonInDigest);
  return {lvRow, digest, name, line.sliced(start.Exact), false, {}};
}

// "TAG (name) = digest"; the last ") = " ends the name, since a digest holds none.
std::optional<TListLine> ParseTaggedLine(QStringView line) {
  const qsizetype tagEnd = line.indexOf(u' ');
  const qsizetype open = line.indexOf(u'(');
  if (tagEnd <= 0 || open < tagEnd || !line.sliced(tagEnd, open - tagEnd).trimmed().isEmpty()) return std::nullopt;
  const QStringView tag = line.first(tagEnd);
  if (!AlgorithmForListTag(tag)) return std::nullopt;
  const qsizetype close = line.lastIndexOf(u") = ");
  if (close <= open) return std::nullopt;
  const QStringView exact = line.sliced(open + 1, close - open - 1);
  const QStringView name = TrimControls(exact);
  const QStringView digest = TrimControls(line.sliced(close + 4));
  if (name.isEmpty() || digest.isEmpty() || digest.contains(u' ') || digest.contains(u':')) return std::nullopt;
  return TListLine{lvRow, digest, name, exact, false, tag};
}

}  // namespace

TListLine ParseListLine(QStringView line) {
  if (line.startsWith(QChar(0xFEFF))) line = line.sliced(1);
  if (line.isEmpty()) return Skipped(lvEmpty);
  if (line[0] == u'#' || line[0] == u';') return Skipped(lvComment);
  if (line[0] == u'\\') {
    std::optional<TListLine> tagged = ParseTaggedLine(line.sliced(1));
    if (tagged && GnuUnescaped(tagged->ExactName) && GnuUnescaped(tagged->Name)) {
      tagged->Escaped = true;
      return *tagged;
    }
  }
  if (std::optional<TListLine> tagged = ParseTaggedLine(line)) return *tagged;
  if (line[0] == u'\\') {
    TListLine escaped = ParseChecksumLine(line.sliced(1));
    if (escaped.Verdict == lvRow && GnuUnescaped(escaped.ExactName)) {
      escaped.Escaped = true;
      return escaped;
    }
  }
  return ParseChecksumLine(line);
}

bool StartsGnuTextLine(QStringView start) {
  if (start.startsWith(u'\\')) start = start.sliced(1);
  qsizetype digits = 0;
  while (digits < start.size() && IsHexDigit(start[digits])) ++digits;
  return digits > 0 && start.sliced(digits).startsWith(u"  ");
}

}  // namespace velk
