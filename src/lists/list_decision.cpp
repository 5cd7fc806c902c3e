#include "lists/list_decision.h"

#include "core/algorithm_catalogue.h"
#include "lists/tag_decision.h"

namespace velk {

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

TListDecision RefinedByDigestLengths(const TListDecision& decision, const TFileList& rows) {
  if (decision.Source != lsInForce || rows.empty()) return decision;
  const qsizetype inForceLength = IsValidAlgorithm(decision.Selection.Algorithm)
                                      ? AlgorithmInfo(decision.Selection.Algorithm).Bytes * 2
                                      : -1;
  const qsizetype length = rows.front().Target.size();
  for (const TFileEntry& row : rows)
    if (row.Target.size() != length || row.Target.size() == inForceLength) return decision;
  const std::optional<TAlgorithm> algorithm = AlgorithmForDigestLength(length);
  if (!algorithm) return decision;
  return {lsDigestLength, {*algorithm, enHex}};
}

TListDecision DecideListLoad(const QString& path, QByteArrayView head, bool force, const TDigestChoice& inForce,
                             const QLocale& locale) {
  if (const std::optional<TDigestChoice> header = SniffListHeader(head, locale)) return {lsHeader, *header};
  if (const std::optional<TAlgorithm> algorithm = AlgorithmFromListExtension(path))
    return {lsExtension, {*algorithm, enHex}};
  if (HeadShowsTaggedList(head)) return {lsTags, inForce};
  if (force) return {lsInForce, inForce};
  return {lsNotAList, {}};
}

}  // namespace velk
