#pragma once
// velk-cli -c --audit: what changed in a list's folder since the list was made. The rows are
// checked as -c checks them; then the folder is walked, each regular file the list does not name
// is new, and a row whose file is missing has moved where a new file has its digest.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <utility>
#include <vector>

#include "cli/check_rows.h"
#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/verdict_counts.h"
#include "lists/audit_moves.h"
#include "cli/unnamed_files.h"

namespace velk {

// A line the audit adds to -c's, and what standard error says of its file (a missing one).
struct TAuditLine {
  QByteArray Line;
  QString Shown;
  QString Error;
};

struct TAuditOutcome {
  std::vector<TAuditLine> Lines;  // the missing and moved rows in list order, then the new files
  std::vector<std::pair<QString, int>> WalkErrors;  // a folder or file that could not be read
  int64_t Missing = 0, Moved = 0, New = 0;
};

class TListAudit {
 public:
  // `selection` is what the list's rows were checked with; with `ignoreNew`, new files are
  // neither lines nor counted, but still where missing files may have moved.
  TListAudit(TAuditPlaces places, const TDigestChoice& selection, bool ignoreNew);

  // Each row as -c finishes it, `shown` the name -c prints: true when its line waits for the
  // walk, since its file is missing and may have moved.
  bool Hold(const TFileEntry& row, const QString& shown, const TNameFolders& folders);

  // Walks the folders and hashes the new files a missing row could be, on `workers` threads.
  TAuditOutcome Finish(int workers, FILE* progress);

 private:
  std::vector<std::vector<size_t>> Moves(const std::vector<TUnnamedFile>& found, int workers, FILE* progress) const;

  TUnnamedFiles Unnamed;
  const TDigestChoice Selection;
  const bool IgnoreNew;
  std::vector<TFileEntry> MissingRows;
  QStringList MissingShown;
  std::vector<TMissingRow> MissingDigests;
  QHash<QString, TDigestCell> KindTargets;  // a target of each kind, which the engine hashes by
  QHash<QString, bool> KindCaseless;
};

// "12 files: 6 OK, 1 FAILED, 1 missing, 2 moved, 2 new", then ", N could not be read" and
// ", N not computed" when there are such; the `rows` of the list counted in `counts`.
QByteArray FormatAuditSummary(const TVerdictCounts& counts, int64_t rows, const TAuditOutcome& audit);

}  // namespace velk
