/*
 * Settles which algorithm reads a bare list and words the notes that choice leads to.
 * SettledByDigests overrides the selection in force only when hashing the list's smallest file
 * matches exactly one algorithm; otherwise it defers to the digests' lengths. SettledByDigestsText
 * reports such an override. After the check, NothingVerifiedText names the other algorithms
 * sharing the digests' Hex length, but only when rows failed and none verified.
 */
#include "lists/bare_list.h"

#include <QStringList>
#include <algorithm>

#include "core/algorithm_catalogue.h"
#include "engine/digest_probe.h"

namespace velk {
namespace {

// An algorithm counts as list-published when its first ReadFrom entry is non-empty.
bool HasListExtension(int algorithm) { return !AlgorithmInfo(algorithm).ReadFrom[0].empty(); }

// The algorithms but the one used whose Hex digests have `length` characters: the ones lists are
// published for first, as those are the likely makers.
QStringList OtherAlgorithmNames(qsizetype length, const TDigestChoice& used) {
  std::vector<TAlgorithm> others = AlgorithmsOfHexLength(length);
  // The algorithm used is a duplicate candidate only when it was read as Hex, so under another
  // encoding it stays in the list.
  if (used.Encoding == enHex) std::erase(others, used.Algorithm);
  // The stable partition puts list-published algorithms first and keeps catalogue order within
  // each group.
  std::stable_partition(others.begin(), others.end(), HasListExtension);
  QStringList names;
  for (TAlgorithm algorithm : others) names.append(AlgorithmName(algorithm));
  return names;
}

// The one length of the rows' digests, when all are Hex; -1 otherwise.
qsizetype CommonHexLength(const TFileList& rows) {
  // An empty list or a non-Hex first digest gives -1 at once. The loop then checks every row, the
  // first included.
  if (rows.empty() || !IsHexDigest(rows.front().Target)) return -1;
  const QString& first = rows.front().Target;
  for (const TFileEntry& row : rows)
    if (row.Target.size() != first.size() || !IsHexDigest(row.Target)) return -1;
  return first.size();
}

}  // namespace

TListDecision SettledByDigests(const TListDecision& decision, const TFileList& rows, const QString& listFolder) {
  if (decision.Source != lsInForce) return decision;
  const std::vector<TAlgorithm> matching = AlgorithmsMatchingSmallestFile(rows, listFolder);
  // When no algorithm matches, or several do, the digests' lengths decide instead.
  if (matching.size() != 1) return RefinedByDigestLengths(decision, rows);
  const TDigestChoice found{matching.front(), enHex};
  // A match with the selection already in force keeps the decision and its lsInForce source.
  if (found.SameDigest(decision.Selection)) return decision;
  return {lsDigestMatch, found};
}

QString SettledByDigestsText(const TListDecision& decision) {
  if (decision.Source != lsDigestMatch) return {};
  return QStringLiteral("Read as %1: the digests match it").arg(AlgorithmName(decision.Selection.Algorithm));
}

QString NothingVerifiedText(const TListDecision& decision, const TFileList& rows) {
  if (decision.Source != lsInForce && decision.Source != lsDigestLength) return {};
  const bool verified = std::any_of(rows.begin(), rows.end(), [](const TFileEntry& r) { return r.State == fsVerified; });
  const bool failed = std::any_of(rows.begin(), rows.end(), [](const TFileEntry& r) { return r.State == fsFailed; });
  const qsizetype length = CommonHexLength(rows);
  // Any verified row, no failed row, or mixed or non-Hex digests means there is nothing to
  // suggest.
  if (verified || !failed || length < 0) return {};
  const QStringList others = OtherAlgorithmNames(length, decision.Selection);
  if (others.isEmpty()) return {};
  const TDigestChoice& used = decision.Selection;
  // For example, SHA-256 has 32 bytes, and 32 × 2 = 64. So with 64-digit digests the text reads
  // "are also".
  const bool sameLength = used.Encoding == enHex && IsValidAlgorithm(used.Algorithm) &&
                          AlgorithmInfo(used.Algorithm).Bytes * 2 == length;
  return QStringLiteral("no file verified with %1; %2-digit digests are %3%4")
      .arg(used.Caption(), QString::number(length),
           sameLength ? QStringLiteral("also ") : QString(), others.join(QStringLiteral(", ")));
}

}  // namespace velk
