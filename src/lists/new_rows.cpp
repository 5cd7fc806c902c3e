#include "lists/new_rows.h"

#include "core/foreign_target.h"
#include "lists/audit_moves.h"

namespace velk {

std::vector<TRowMovePair> MarkNewRows(TFileList& rows, size_t first, bool caseless,
                                      const std::function<bool(const TFileEntry&)>& isMissing) {
  std::vector<size_t> newRows;
  for (size_t i = first; i < rows.size(); ++i)
    if (rows[i].State != fsError) {
      rows[i].State = fsNew;
      newRows.push_back(i);
    }
  // A row naming another algorithm than the list's has a digest no new row was hashed with.
  std::vector<size_t> missingRows;
  std::vector<TMissingRow> missing;
  for (size_t i = 0; i < first && i < rows.size(); ++i) {
    const TFileEntry& row = rows[i];
    if (row.State != fsError || row.Target.IsEmpty() || RowDigestOfCell(row.Target) || !isMissing(row))
      continue;
    missingRows.push_back(i);
    // Every new row is hashed already, so no size needs to rule one out.
    missing.push_back({-1, QString(), DigestKey(TargetDigest(row.Target.Text()), caseless)});
  }
  if (missing.empty() || newRows.empty()) return {};
  const std::vector<TFoundFile> found(newRows.size());
  const std::vector<TDigestJob> jobs = DigestJobsForMoves(missing, found);
  std::vector<QString> digests;
  digests.reserve(jobs.size());
  for (const TDigestJob& job : jobs) digests.push_back(DigestKey(rows[newRows[job.File]].Digest.Text(), caseless));
  const std::vector<std::vector<size_t>> moves = MatchMoves(missing, found, jobs, digests);
  std::vector<TRowMovePair> pairs;
  for (size_t m = 0; m < moves.size(); ++m)
    for (const size_t file : moves[m]) pairs.push_back({missingRows[m], newRows[file]});
  return pairs;
}

}  // namespace velk
