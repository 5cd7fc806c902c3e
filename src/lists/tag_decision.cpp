/*
 * Recognises lists of tagged lines and picks the algorithm they are read with. HeadShowsTaggedList
 * judges a file by its first bytes alone, before any row exists; DecidedByTags, run once rows are
 * read, counts the rows' tags and strips the tag from the rows that match the chosen algorithm.
 */
#include "lists/tag_decision.h"

#include <map>

#include "core/algorithm_catalogue.h"
#include "core/foreign_target.h"
#include "lists/list_tag.h"

namespace velk {
namespace {

// A row with no tag, or a tag no algorithm answers to, yields none.
std::optional<TAlgorithm> TagAlgorithm(const TFileEntry& row) {
  const QStringView tag = ForeignTargetTag(row.Target);
  return tag.isEmpty() ? std::nullopt : AlgorithmForListTag(tag);
}

// The algorithm most tagged rows name, the earliest first seen on a tie; none without any.
std::optional<TAlgorithm> MostTaggedAlgorithm(const TFileList& rows) {
  std::map<TAlgorithm, std::pair<int64_t, size_t>> seen;  // algorithm: rows, first row
  for (size_t i = 0; i < rows.size(); ++i)
    if (const std::optional<TAlgorithm> algorithm = TagAlgorithm(rows[i]))
      ++seen.try_emplace(*algorithm, 0, i).first->second.first;
  std::optional<TAlgorithm> best;
  std::pair<int64_t, size_t> bestCount{0, 0};
  // Example: tags SHA256, SHA512, SHA512, SHA256 give counts 2 and 2 with first rows 0 and 1, so
  // SHA256 wins.
  for (const auto& [algorithm, count] : seen)
    if (!best || count.first > bestCount.first ||
        (count.first == bestCount.first && count.second < bestCount.second)) {
      best = algorithm;
      bestCount = count;
    }
  return best;
}

}  // namespace

bool HeadShowsTaggedList(QByteArrayView head) {
  if (head.startsWith("-----BEGIN PGP SIGNED MESSAGE")) return true;
  // The head may end inside the line: a known tag, blanks and "(" are enough.
  const qsizetype end = head.indexOf('\n');
  QByteArrayView line = end < 0 ? head : head.first(end);
  if (line.startsWith('\\')) line = line.sliced(1);
  const qsizetype blank = line.indexOf(' ');
  // No blank, or a blank first, leaves no tag; "SHA256 (a.iso) = …" gives the tag "SHA256", then
  // "(" after the blanks.
  if (blank <= 0) return false;
  qsizetype open = blank;
  while (open < line.size() && line[open] == ' ') ++open;
  return open < line.size() && line[open] == '(' && AlgorithmForListTag(QString::fromLatin1(line.first(blank)));
}

TListDecision DecidedByTags(const TListDecision& decision, TFileList& rows) {
  TListDecision decided = decision;
  if (decision.Source == lsInForce || decision.Source == lsTags) {
    const std::optional<TAlgorithm> most = MostTaggedAlgorithm(rows);
    // Without tagged rows, even a decision first taken from tags falls back to the selection in
    // force.
    decided = most ? TListDecision{lsTags, {*most, enHex}} : TListDecision{lsInForce, decision.Selection};
  }
  for (TFileEntry& row : rows)
    if (TagAlgorithm(row) == decided.Selection.Algorithm) row.Target = TargetDigest(row.Target).toString();
  return decided;
}

}  // namespace velk
