#include "lists/list_line.h"

#include <optional>

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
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

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Where the name starts, trimmed and exact, after the digest's blank at `blank`. "digest  *name"
// is read as the binary form, as it always was, and keeps "*name" (a GNU text line for a file
// whose name starts with "*") as its exact name.
struct TNameStart {
  qsizetype Name, Exact;
  TNameForm Form;
};

TNameStart NameStart(QStringView line, qsizetype blank, TNameForm listForm) {
  const QChar mode = blank + 1 < line.size() ? line[blank + 1] : QChar();
  const TNameForm lineForm = mode == u'*' || mode == u' ' ? nfModeChar : nfOneBlank;
  if (listForm == nfOneBlank || lineForm == nfOneBlank) return {blank + 1, blank + 1, lineForm};
  if (mode == u'*') return {blank + 2, blank + 2, lineForm};
  const bool star = blank + 2 < line.size() && line[blank + 2] == u'*';
  return {star ? blank + 3 : blank + 2, blank + 2, lineForm};
}

// The name trimmed, unless nothing would be left of it: a name of blanks, "*" or control
// characters is a name all the same.
QStringView TrimmedName(QStringView name, QStringView exact) {
  const QStringView trimmed = TrimControls(name);
  return trimmed.isEmpty() ? exact : trimmed;
}

// In the one-blank form a blank or "*" that starts a name is the name's own; only the end is
// trimmed, of the blanks and CR a list written elsewhere leaves there.
QStringView OneBlankName(QStringView exact) {
  QStringView name = exact;
  while (!name.isEmpty() && name.back().unicode() <= 32) name.chop(1);
  return name.isEmpty() ? exact : name;
}

TListLine ParseChecksumLine(QStringView line, TNameForm listForm) {
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0) return Skipped(lvNoBlank);
  const TNameStart start = NameStart(line, blank, listForm);
  const QStringView exact = line.sliced(start.Exact);
  const QStringView name =
      listForm == nfOneBlank ? OneBlankName(exact) : TrimmedName(line.sliced(start.Name), exact);
  QStringView digest = TrimControls(line.first(blank));
  if (name.isEmpty() || digest.isEmpty()) return Skipped(lvEmptyField);
  if (digest.contains(u':')) return Skipped(lvColonInDigest);
  // xxhsum writes an XXH3 digest as "XXH3_" and its digits, so it is not taken for an XXH64 one.
  QStringView tag;
  if (digest.startsWith(u"XXH3_") && digest.size() > 5) {
    tag = digest.first(4);
    digest = digest.sliced(5);
  }
  return {lvRow, digest, name, exact, false, tag, start.Form};
}

// "TAG (name) = digest", or OpenSSL's "TAG(name)= digest"; the last ") = " (")= ") ends the name,
// since a digest holds none.
std::optional<TListLine> ParseTaggedLine(QStringView line) {
  const qsizetype open = line.indexOf(u'(');
  if (open <= 0) return std::nullopt;
  qsizetype tagEnd = open;
  while (tagEnd > 0 && line[tagEnd - 1] == u' ') --tagEnd;
  const QStringView tag = line.first(tagEnd);
  if (tag.isEmpty() || tag.contains(u' ') || !AlgorithmForListTag(tag)) return std::nullopt;
  const QStringView end = tagEnd == open ? QStringView(u")= ") : QStringView(u") = ");
  const qsizetype close = line.lastIndexOf(end);
  if (close <= open) return std::nullopt;
  const QStringView exact = line.sliced(open + 1, close - open - 1);
  const QStringView name = TrimmedName(exact, exact);
  const QStringView digest = TrimControls(line.sliced(close + end.size()));
  if (name.isEmpty() || digest.isEmpty() || digest.contains(u' ') || digest.contains(u':')) return std::nullopt;
  return TListLine{lvRow, digest, name, exact, false, tag, nfUndecided};
}

}  // namespace

TListLine ParseListLine(QStringView line, TNameForm listForm) {
  if (line.startsWith(QChar(0xFEFF))) line = line.sliced(1);
  if (line.isEmpty()) return Skipped(lvEmpty);
  if (line[0] == u'#' || line[0] == u';') return Skipped(lvComment);
  // Blanks before a line, as an indented list has them, are no part of it.
  qsizetype indent = 0;
  while (indent < line.size() && IsBlank(line[indent])) ++indent;
  if (indent == line.size()) return Skipped(lvEmpty);
  line = line.sliced(indent);
  if (line[0] == u';') return Skipped(lvComment);
  if (line[0] == u'\\') {
    std::optional<TListLine> tagged = ParseTaggedLine(line.sliced(1));
    if (tagged && GnuUnescaped(tagged->ExactName) && GnuUnescaped(tagged->Name)) {
      tagged->Escaped = true;
      return *tagged;
    }
  }
  if (std::optional<TListLine> tagged = ParseTaggedLine(line)) return *tagged;
  if (line[0] == u'\\') {
    TListLine escaped = ParseChecksumLine(line.sliced(1), listForm);
    if (escaped.Verdict == lvRow && GnuUnescaped(escaped.ExactName)) {
      escaped.Escaped = true;
      return escaped;
    }
  }
  return ParseChecksumLine(line, listForm);
}

namespace {

// The hex digits that begin `line` (after the "\\" of an escaped line), and what follows them.
std::pair<qsizetype, QStringView> LeadingHexDigits(QStringView line) {
  if (line.startsWith(u'\\')) line = line.sliced(1);
  qsizetype digits = 0;
  while (digits < line.size() && IsHexDigit(line[digits].unicode())) ++digits;
  return {digits, line.sliced(digits)};
}

}  // namespace

bool StartsGnuTextLine(QStringView start) {
  const auto [digits, rest] = LeadingHexDigits(start);
  return digits > 0 && rest.startsWith(u"  ");
}

bool IsWholeGnuTextLine(QStringView line) {
  const auto [digits, rest] = LeadingHexDigits(line);
  return digits >= 8 && rest.size() > 2 && rest.startsWith(u"  ");
}

}  // namespace velk
