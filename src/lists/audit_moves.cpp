#include "lists/audit_moves.h"

#include <QHash>
#include <QSet>

namespace velk {
namespace {

// The sizes of the missing rows of one kind.
struct TKindSizes {
  QSet<int64_t> Sizes;
  bool AnySize = false;  // a row of the kind whose size is not known: any file may be it
};

bool SizeFits(int64_t missing, int64_t found) { return missing < 0 || found < 0 || missing == found; }

}  // namespace

std::vector<TDigestJob> DigestJobsForMoves(const std::vector<TMissingRow>& missing,
                                           const std::vector<TFoundFile>& found) {
  // Kinds in the order the list first names them, so the jobs come in a stable order.
  std::vector<QString> kinds;
  QHash<QString, TKindSizes> sizes;
  for (const TMissingRow& row : missing) {
    if (!sizes.contains(row.Kind)) kinds.push_back(row.Kind);
    TKindSizes& kind = sizes[row.Kind];
    if (row.Size < 0)
      kind.AnySize = true;
    else
      kind.Sizes.insert(row.Size);
  }
  std::vector<TDigestJob> jobs;
  for (size_t file = 0; file < found.size(); ++file)
    for (const QString& kind : kinds) {
      const TKindSizes& k = sizes[kind];
      if (k.AnySize || found[file].Size < 0 || k.Sizes.contains(found[file].Size)) jobs.push_back({file, kind});
    }
  return jobs;
}

std::vector<std::vector<size_t>> MatchMoves(const std::vector<TMissingRow>& missing,
                                            const std::vector<TFoundFile>& found,
                                            const std::vector<TDigestJob>& jobs, const std::vector<QString>& digests) {
  // The files of each kind and digest, in the found files' order (the jobs are in that order).
  QHash<QString, QHash<QString, std::vector<size_t>>> byDigest;
  for (size_t i = 0; i < jobs.size() && i < digests.size(); ++i)
    if (!digests[i].isEmpty()) byDigest[jobs[i].Kind][digests[i]].push_back(jobs[i].File);
  std::vector<std::vector<size_t>> moves(missing.size());
  for (size_t row = 0; row < missing.size(); ++row) {
    const auto kind = byDigest.constFind(missing[row].Kind);
    if (kind == byDigest.cend() || missing[row].Digest.isEmpty()) continue;
    const auto files = kind->constFind(missing[row].Digest);
    if (files == kind->cend()) continue;
    for (const size_t file : *files)
      if (SizeFits(missing[row].Size, found[file].Size)) moves[row].push_back(file);
  }
  return moves;
}

QString DigestKey(QStringView digest, bool caseless) {
  return caseless ? digest.toString().toLower() : digest.toString();
}

}  // namespace velk
