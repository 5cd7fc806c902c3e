#pragma once
// velk-cli -c --audit: what changed in a list's folder since the list was made. The rows are
// checked as -c checks them; then the folder is walked, each regular file the list does not name
// is new, and a row whose file is missing has moved where a new file has its digest.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/check_rows.h"
#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/verdict_counts.h"
#include "lists/audit_moves.h"
#include "lists/list_names.h"
#include "platform/file_identity.h"

namespace velk {

// Where an audit looks.
struct TAuditPlaces {
  QString ListFolder;          // the folder the list's relative names are read from, resolved
  QStringList Roots;           // the folders walked, resolved
  QStringList RootsShown;      // each as the user named it; empty for the list's folder
  std::vector<TFileId> Excluded;  // the list, its signatures, VELK's settings, -o's file
};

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
  struct TFound {
    QString Path, Shown;
    TFileId Id;
  };
  // The regular files the walk meets that no row names by its path.
  std::vector<TFound> WalkUnnamed(std::vector<TFoundFile>& sizes, TAuditOutcome& outcome);
  // Leaves out the files a row names by another path (a "..", a link to a folder, a hard link).
  void DropNamedByIdentity(std::vector<TFound>& found, std::vector<TFoundFile>& sizes) const;
  std::vector<std::vector<size_t>> Moves(const std::vector<TFound>& found, const std::vector<TFoundFile>& sizes,
                                         int workers, FILE* progress) const;
  QString ShownOf(const QString& path, qsizetype root) const;
  // What Named holds of a row's name, and of a full path the walk met (ListNameKey, WalkedPathKey).
  QString KeyOfName(const QString& name) const;
  QString KeyOfPath(const QString& path) const;

  const TAuditPlaces Places;
  const TDigestChoice Selection;
  const bool IgnoreNew;
  // Every row's name (KeyOfName); true for a missing file. A hash that may throw makes
  // libstdc++'s table keep each key's hash, so growing it hashes no name again (QHash's
  // rehashing of 100,000 names was a tenth of an audit).
  struct TNameHash {
    size_t operator()(const QString& name) const { return qHash(name); }
  };
  std::unordered_map<QString, bool, TNameHash> Named;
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
