#include "lists/list_decision.h"

#include <QStringList>

#include <algorithm>
#include <map>

#include "core/algorithm_catalogue.h"
#include "core/encode_digest.h"
#include "core/foreign_target.h"
#include "core/text_compare.h"
#include "lists/checksum_list_reader.h"
#include "lists/list_line.h"
#include "platform/native_path.h"

namespace velk {
namespace {

bool StartsWithIgnoringCase(const QString& text, const QString& prefix, const QLocale& locale) {
  return text.size() >= prefix.size() && locale.toUpper(text.left(prefix.size())) == locale.toUpper(prefix);
}

// The text after the first `mark`, trimmed; none when there is no mark.
std::optional<QString> AfterFirst(const QString& text, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  if (at < 0) return std::nullopt;
  return TrimControls(text.mid(at + 1));
}

// The text after the ";" that starts the first line, past blanks; none when the first line
// does not start so. A ";" further on belongs to something else, such as a file name.
std::optional<QString> AfterLeadingSemicolon(const QString& text) {
  qsizetype at = 0;
  while (at < text.size() && text[at].unicode() <= 32 && text[at] != u'\n' && text[at] != u'\r') ++at;
  if (at == text.size() || text[at] != u';') return std::nullopt;
  return TrimControls(text.mid(at + 1));
}

}  // namespace

std::optional<TDigestChoice> SniffListHeader(QByteArrayView head, const QLocale& locale) {
  head = head.first(std::min(head.size(), kListHeaderBytes));
  if (const qsizetype zero = head.indexOf('\0'); zero >= 0) head = head.first(zero);
  if (head.startsWith("\xEF\xBB\xBF")) head = head.sliced(3);
  // The system code page is UTF-8; bytes that are not valid UTF-8 become escapes instead of
  // ending the text.
  const std::optional<QString> text = AfterLeadingSemicolon(PathFromNative(head));
  if (!text) return std::nullopt;

  int named = kAlgorithmCount - 1;
  while (named >= 0 && !StartsWithIgnoringCase(*text, AlgorithmName(named), locale)) --named;
  if (named < 0) return std::nullopt;

  TDigestChoice found{TAlgorithm(named), enHex};
  if (const std::optional<QString> encoding = AfterFirst(*text, u'(')) {
    for (TEncoding e : {enBase64url, enBase64, enBase32}) {
      const std::string_view name = EncodingName(e);
      if (StartsWithIgnoringCase(*encoding, QString::fromLatin1(name.data(), qsizetype(name.size())), locale)) {
        found.Encoding = e;
        break;
      }
    }
  }
  return found;
}

namespace {

// The names Linux distributions give their lists, and the algorithm each holds.
struct TSumsName {
  QLatin1StringView FileName;
  TAlgorithm Algorithm;
};
constexpr TSumsName kSumsNames[] = {
    {QLatin1StringView("MD5SUMS"), alMd5},
    {QLatin1StringView("SHA1SUMS"), alSha1},
    {QLatin1StringView("SHA224SUMS"), alSha224},
    {QLatin1StringView("SHA256SUMS"), alSha256},
    {QLatin1StringView("SHA384SUMS"), alSha384},
    {QLatin1StringView("SHA512SUMS"), alSha512},
    {QLatin1StringView("B2SUMS"), alBlake2b512},
    {QLatin1StringView("B3SUMS"), alBlake3},
};

// The algorithms a list's digest length can name, in the order they are tried.
constexpr TAlgorithm kNamedByLength[] = {alMd5, alSha1, alSha224, alSha256, alSha384, alSha512};

std::optional<TAlgorithm> AlgorithmFromSumsName(QStringView fileName) {
  if (fileName.endsWith(u".txt", Qt::CaseInsensitive)) fileName.chop(4);
  for (const TSumsName& sums : kSumsNames)
    if (fileName.compare(sums.FileName, Qt::CaseInsensitive) == 0) return sums.Algorithm;
  return std::nullopt;
}

}  // namespace

std::optional<TAlgorithm> AlgorithmFromListExtension(const QString& path) {
  const QStringView fileName = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
  if (const std::optional<TAlgorithm> sums = AlgorithmFromSumsName(fileName)) return sums;
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0) return std::nullopt;
  return AlgorithmForListExtension(fileName.mid(dot));
}

QStringList ListNamePatterns() {
  QStringList patterns;
  for (const TAlgorithmInfo& info : AllAlgorithms())
    for (std::string_view extension : info.ReadFrom)
      if (!extension.empty())
        patterns.append(u'*' + QString::fromLatin1(extension.data(), qsizetype(extension.size())));
  for (const TSumsName& sums : kSumsNames) {
    const QString name(sums.FileName);
    patterns += {name, name + QStringLiteral(".txt")};
  }
  patterns.removeDuplicates();
  return patterns;
}

std::optional<TAlgorithm> AlgorithmForDigestLength(qsizetype length) {
  for (TAlgorithm algorithm : kNamedByLength)
    if (AlgorithmInfo(algorithm).Bytes * 2 == length) return algorithm;
  return std::nullopt;
}

void TDigestLengths::Add(const TDigestCell& cell) {
  const QStringView target = cell.View(Scratch);
  if (Rows++ == 0)
    First = target.size();
  else if (target.size() != First)
    Same = false;
  // Once one is not, the others need no look.
  if (AllHex && !IsHexText(target)) AllHex = false;
}

qsizetype TDigestLengths::CommonHex() const {
  return Rows > 0 && Same && AllHex && !AlgorithmsOfHexLength(First).empty() ? First : -1;
}

namespace {

TDigestLengths DigestLengthsOf(const TFileList& rows) {
  TDigestLengths lengths;
  for (const TFileEntry& row : rows) lengths.Add(row.Target);
  return lengths;
}

}  // namespace

TListDecision RefinedByDigestLengths(const TListDecision& decision, const TDigestLengths& lengths) {
  if (decision.Source != lsInForce || lengths.Rows == 0) return decision;
  const qsizetype inForceLength = IsValidAlgorithm(decision.Selection.Algorithm)
                                      ? AlgorithmInfo(decision.Selection.Algorithm).Bytes * 2
                                      : -1;
  if (!lengths.Same || !lengths.AllHex || lengths.First == inForceLength) return decision;
  const std::optional<TAlgorithm> algorithm = AlgorithmForDigestLength(lengths.First);
  if (!algorithm) return decision;
  return {lsDigestLength, {*algorithm, enHex}};
}

bool Blake2bLengthMayRefine(const TListDecision& decision) {
  return decision.Source == lsExtension && decision.Selection.Algorithm == alBlake2b512 &&
         decision.Selection.Encoding == enHex;
}

TListDecision RefinedByBlake2bLength(const TListDecision& decision, const TDigestLengths& lengths) {
  if (!Blake2bLengthMayRefine(decision) || lengths.Rows == 0 || !lengths.Same || !lengths.AllHex) return decision;
  for (TAlgorithm member : {alBlake2b160, alBlake2b256, alBlake2b384})
    if (AlgorithmInfo(member).Bytes * 2 == lengths.First) return {lsExtension, {member, enHex}};
  return decision;
}

TListDecision RefinedByBlake2bLength(const TListDecision& decision, const TFileList& rows) {
  if (!Blake2bLengthMayRefine(decision)) return decision;
  return RefinedByBlake2bLength(decision, DigestLengthsOf(rows));
}

TListDecision RefinedByDigestLengths(const TListDecision& decision, const TFileList& rows) {
  if (decision.Source != lsInForce) return decision;
  return RefinedByDigestLengths(decision, DigestLengthsOf(rows));
}

namespace {

// The first lines of a file that say what it is, each only when it is whole in the head.
struct THeadLines {
  bool ClearSigned = false;
  std::optional<QString> First;     // the first that is not empty; in a clear-signed text, of the signed text
  std::optional<QString> FirstRow;  // the first that is no comment either
};

THeadLines HeadLines(QByteArrayView head) {
  QString text = DecodeListText(head);
  // A head as long as was read may end inside a line: only the lines ended before it count.
  if (head.size() >= kListHeadBytes)
    text.truncate(std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1);
  THeadLines found;
  found.ClearSigned = head.startsWith("-----BEGIN PGP SIGNED MESSAGE-----");
  TSignedText signedText;
  for (QStringView line : SplitListLines(text)) {
    if (signedText.Next(line, line) != tpText || TrimControls(line).isEmpty()) continue;
    if (!found.First) found.First = line.toString();
    if (ParseListLine(line).Verdict == lvComment) continue;
    found.FirstRow = line.toString();
    break;
  }
  return found;
}

// The header of a clear-signed list: the first line of its signed text.
std::optional<TDigestChoice> SignedListHeader(const THeadLines& lines, const QLocale& locale) {
  if (!lines.ClearSigned || !lines.First) return std::nullopt;
  return SniffListHeader(lines.First->toUtf8(), locale);
}

// The first line that is neither empty nor a comment (in a clear-signed text, of the signed
// text) is whole and a tagged line, "TAG (name) = digest", whose digest is one of its tag's, or
// in a clear-signed text also a GNU line whose digest is Hex of some algorithm's length: such a
// file is a list even when its name says nothing. A line that merely starts with a tag and "("
// is prose.
bool ShowsTaggedList(const THeadLines& lines) {
  if (!lines.FirstRow) return false;
  const TListLine parsed = ParseListLine(*lines.FirstRow);
  if (parsed.Verdict != lvRow) return false;
  // Signed, a GNU line is a list's as well; unsigned, any two words would read as one.
  if (parsed.Tag.isEmpty()) return lines.ClearSigned && IsHexDigest(parsed.Digest);
  return IsWholeTaggedDigest(parsed.Tag, parsed.Digest);
}

}  // namespace

TListDecision DecideListLoad(const QString& path, QByteArrayView head, bool force, const TDigestChoice& inForce,
                             const QLocale& locale) {
  if (const std::optional<TDigestChoice> header = SniffListHeader(head, locale)) return {lsHeader, *header};
  // Decoded once for both looks at the first lines.
  const THeadLines lines = HeadLines(head);
  if (const std::optional<TDigestChoice> header = SignedListHeader(lines, locale)) return {lsHeader, *header};
  if (const std::optional<TAlgorithm> algorithm = AlgorithmFromListExtension(path))
    return {lsExtension, {*algorithm, enHex}};
  if (ShowsTaggedList(lines)) return {lsTags, inForce};
  if (force) return {lsInForce, inForce};
  return {lsNotAList, {}};
}

namespace {

std::optional<TAlgorithm> RowTagAlgorithm(const TFileEntry& row) {
  if (row.Target.HoldsBytes()) return std::nullopt;  // a tagged target never decodes
  const QString target = row.Target.Text();
  const QStringView tag = ForeignTargetTag(target);
  return tag.isEmpty() ? std::nullopt : AlgorithmForListTag(tag);
}

}  // namespace

void TTagCounts::Add(const TFileEntry& row) {
  if (const std::optional<TAlgorithm> algorithm = RowTagAlgorithm(row))
    ++Seen.try_emplace(*algorithm, 0, Rows).first->second.first;
  ++Rows;
}

std::optional<TAlgorithm> TTagCounts::Most() const {
  std::optional<TAlgorithm> best;
  std::pair<int64_t, int64_t> bestCount{0, 0};
  for (const auto& [algorithm, count] : Seen)
    if (!best || count.first > bestCount.first ||
        (count.first == bestCount.first && count.second < bestCount.second)) {
      best = algorithm;
      bestCount = count;
    }
  return best;
}

TListDecision DecidedByTags(const TListDecision& decision, const TTagCounts& tags) {
  if (decision.Source != lsInForce && decision.Source != lsTags) return decision;
  const std::optional<TAlgorithm> most = tags.Most();
  return most ? TListDecision{lsTags, {*most, enHex}} : TListDecision{lsInForce, decision.Selection};
}

namespace {

bool IsXxhsumAlgorithm(TAlgorithm algorithm) {
  return algorithm == alXxh32 || algorithm == alXxh64 || algorithm == alXxh3_64 || algorithm == alXxh3_128;
}

bool IsBlake2b(TAlgorithm algorithm) { return algorithm >= alBlake2b160 && algorithm <= alBlake2b512; }

// The member of the list algorithm's family whose Hex digests are `bytes` long, when the list's
// own are not: xxhsum writes XXH32, XXH64 and XXH128 lines alike (its XXH3 lines are tagged),
// and b2sum -l any BLAKE2b length.
std::optional<TRowDigest> FamilyMemberOfLength(TAlgorithm listAlgorithm, size_t bytes) {
  if (size_t(AlgorithmInfo(listAlgorithm).Bytes) == bytes) return std::nullopt;
  if (IsXxhsumAlgorithm(listAlgorithm)) {
    for (TAlgorithm member : {alXxh32, alXxh64, alXxh3_128})
      if (size_t(AlgorithmInfo(member).Bytes) == bytes) return TRowDigest{member, int(bytes), false, enHex};
    return std::nullopt;
  }
  if (!IsBlake2b(listAlgorithm) || bytes == 0 || bytes > size_t(AlgorithmInfo(alBlake2b512).Bytes)) return std::nullopt;
  for (int member = alBlake2b160; member <= alBlake2b512; ++member)
    if (size_t(AlgorithmInfo(member).Bytes) == bytes) return TRowDigest{TAlgorithm(member), int(bytes), false, enHex};
  return TRowDigest{alBlake2b512, int(bytes), false, enHex};
}

// The bytes of an untagged Hex digest; 0 for any other target.
size_t HexDigestBytes(const TDigestCell& target) {
  if (target.HoldsBytes()) return target.HexBytes();
  const QString text = target.Text();
  return text.size() % 2 == 0 && IsHexText(text) ? size_t(text.size()) / 2 : 0;
}

}  // namespace

void SettleRowAlgorithm(const TListDecision& decided, TFileEntry& row) {
  const TDigestChoice& list = decided.Selection;
  // Only a tag's text holds a blank; the rest pay one look at whether their list has a family.
  const bool family = decided.Source != lsHeader && list.Encoding == enHex &&
                      (IsXxhsumAlgorithm(list.Algorithm) || IsBlake2b(list.Algorithm));
  if (!row.Target.HoldsBytes()) {
    const QString target = row.Target.Text();
    if (const std::optional<TRowDigest> own = RowDigestOfTarget(target)) {
      if (own->IsCatalogueDigest(list.Algorithm, list.Encoding))
        row.Target = TDigestCell::OfText(TargetDigest(target));
      return;
    }
  }
  if (!family) return;
  if (const std::optional<TRowDigest> member = FamilyMemberOfLength(list.Algorithm, HexDigestBytes(row.Target))) {
    const QString digest = row.Target.Text();
    row.Target = TDigestCell(ForeignTarget(ListTagFor(member->Algorithm, member->Bytes), digest));
  }
}

void SettleRowAlgorithms(const TListDecision& decided, TFileList& rows) {
  for (TFileEntry& row : rows) SettleRowAlgorithm(decided, row);
}

TListDecision DecidedByTags(const TListDecision& decision, const TFileList& rows) {
  TTagCounts tags;
  if (decision.Source == lsInForce || decision.Source == lsTags)
    for (const TFileEntry& row : rows) tags.Add(row);
  return DecidedByTags(decision, tags);
}

namespace {

bool HasListExtension(int algorithm) { return !AlgorithmInfo(algorithm).ReadFrom[0].empty(); }

// The algorithms but the one used whose Hex digests have `length` characters: the ones lists are
// published for first, as those are the likely makers.
QStringList OtherAlgorithmNames(qsizetype length, const TDigestChoice& used) {
  std::vector<TAlgorithm> others = AlgorithmsOfHexLength(length);
  if (used.Encoding == enHex) std::erase(others, used.Algorithm);
  std::stable_partition(others.begin(), others.end(), HasListExtension);
  QStringList names;
  for (TAlgorithm algorithm : others) names.append(AlgorithmName(algorithm));
  return names;
}

}  // namespace

TListDecision SettledByDigests(const TListDecision& decision, const TProbeOutcome& probe,
                               const TDigestLengths& lengths) {
  if (decision.Source != lsInForce) return decision;
  if (!probe.Found) {
    TListDecision refined = RefinedByDigestLengths(decision, lengths);
    refined.Untold = probe.Hashed > 0;
    return refined;
  }
  const TDigestChoice found{*probe.Found, enHex};
  if (found.SameDigest(decision.Selection)) return decision;
  return {lsDigestMatch, found};
}

TListDecision SettledByDigests(const TListDecision& decision, const TFileList& rows, const QString& listFolder,
                               const TDigestProber& prober) {
  if (decision.Source != lsInForce) return decision;
  return SettledByDigests(decision, prober.ProbeSmallestFiles(rows, listFolder), DigestLengthsOf(rows));
}

TSettledWords SettledByDigestsForms() {
  return {QStringLiteral("Read as %1: the digests match it"),
          QStringLiteral("Read as %1: a checksum, not proof against tampering"),
          QStringLiteral("Read as %1: the algorithm could not be told from the files")};
}

QString SettledByDigestsText(const TListDecision& decision, const TSettledWords& words) {
  const QString* text = &words.Matched;
  if (decision.Untold)
    text = &words.Untold;
  else if (decision.Source != lsDigestMatch)
    return {};
  else if (!AlgorithmInfo(decision.Selection.Algorithm).Cryptographic)
    text = &words.Checksum;
  return QString(*text).replace(QStringLiteral("%1"), decision.Selection.Caption());
}

TNothingVerifiedWords NothingVerifiedForms() {
  return {QStringLiteral("no file verified with %1; %2-digit digests are %3"),
          QStringLiteral("no file verified with %1; %2-digit digests are also %3")};
}

bool NothingVerifiedTextMayApply(const TListDecision& decision) {
  return decision.Source == lsInForce || decision.Source == lsDigestLength;
}

QString NothingVerifiedText(const TListDecision& decision, bool anyVerified, bool anyFailed,
                            const TDigestLengths& lengths, const TNothingVerifiedWords& words) {
  if (!NothingVerifiedTextMayApply(decision)) return {};
  const qsizetype length = lengths.CommonHex();
  if (anyVerified || !anyFailed || length < 0) return {};
  const QStringList others = OtherAlgorithmNames(length, decision.Selection);
  if (others.isEmpty()) return {};
  const TDigestChoice& used = decision.Selection;
  const bool sameLength = used.Encoding == enHex && IsValidAlgorithm(used.Algorithm) &&
                          AlgorithmInfo(used.Algorithm).Bytes * 2 == length;
  return QString(sameLength ? words.AlsoOthers : words.Others)
      .replace(QStringLiteral("%1"), used.Caption())
      .replace(QStringLiteral("%2"), QString::number(length))
      .replace(QStringLiteral("%3"), others.join(QStringLiteral(", ")));
}

QString NothingVerifiedText(const TListDecision& decision, const TFileList& rows, const TNothingVerifiedWords& words) {
  if (!NothingVerifiedTextMayApply(decision)) return {};
  const bool verified = std::any_of(rows.begin(), rows.end(), [](const TFileEntry& r) { return r.State == fsVerified; });
  const bool failed = std::any_of(rows.begin(), rows.end(), [](const TFileEntry& r) { return r.State == fsFailed; });
  return NothingVerifiedText(decision, verified, failed, DigestLengthsOf(rows), words);
}

}  // namespace velk
