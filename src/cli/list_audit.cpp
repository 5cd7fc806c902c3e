#include "cli/list_audit.h"

#include <errno.h>

#include <unordered_set>

#include "cli/cli_run.h"
#include "cli/cli_output.h"
#include "core/foreign_target.h"
#include "engine/path_adder.h"
#include "lists/gnu_escape.h"
#include "lists/list_names.h"
#include "platform/current_folder.h"
#include "platform/folder_listing.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"

namespace velk {
namespace {

bool IsCaseless(TEncoding encoding) { return encoding == enHex || encoding == enBase32; }

// A line naming files as -c names them: where a name holds a line break or a backslash, the line
// begins with a backslash and each of its names is escaped as a list escapes it, so no name can
// forge a line.
QByteArray NamesLine(const QString& first, const QString& verdict, const QStringList& others) {
  bool escaped = NeedsGnuEscape(first);
  for (const QString& name : others) escaped |= NeedsGnuEscape(name);
  const auto named = [escaped](const QString& name) { return escaped ? GnuEscaped(name) : name; };
  QString text = (escaped ? QStringLiteral("\\") : QString()) + named(first) + QStringLiteral(": ") + verdict;
  if (others.size() == 1) {
    text += QStringLiteral(" to ") + named(others.front());
  } else if (others.size() > 1) {
    QStringList names;
    for (const QString& name : others) names.append(named(name));
    text += QStringLiteral(" (%1 copies: %2)").arg(others.size()).arg(names.join(QStringLiteral(", ")));
  }
  return NativeFromPath(text) + '\n';
}

}  // namespace

TListAudit::TListAudit(TAuditPlaces places, const TDigestChoice& selection, bool ignoreNew)
    : Places(std::move(places)), Selection(selection), IgnoreNew(ignoreNew) {}

bool TListAudit::Hold(const TFileEntry& row, const QString& shown, const TNameFolders& folders) {
  const bool missing = row.State == fsError && IsMissingFile(row, folders);
  Named.emplace(KeyOfName(row.Path), missing);
  if (!missing) return false;
  // What the file's digest is compared by: the list's algorithm, or the row's own where its
  // line names another; a content measure or a row without a digest finds no move.
  const QString target = row.Target.Text();
  const std::optional<TRowDigest> own = RowDigestOfCell(row.Target);
  QString kind, digest;
  if ((own || !Selection.Measure()) && !target.isEmpty()) {
    const QStringView bare = TargetDigest(target);
    kind = own ? ForeignTargetTag(target).toString() + u':' + QString::number(bare.size()) : QString();
    const bool caseless = IsCaseless(own ? own->Encoding : Selection.Encoding);
    digest = DigestKey(bare, caseless);
    if (!KindTargets.contains(kind)) {
      KindTargets.insert(kind, row.Target);
      KindCaseless.insert(kind, caseless);
    }
  }
  MissingRows.push_back(row);
  MissingShown.append(shown);
  MissingDigests.push_back({row.Size, kind, digest});
  return true;
}

QString TListAudit::KeyOfName(const QString& name) const { return ListNameKey(name, Places.ListFolder); }

QString TListAudit::KeyOfPath(const QString& path) const { return WalkedPathKey(path, Places.ListFolder); }

QString TListAudit::ShownOf(const QString& path, qsizetype root) const {
  if (path.startsWith(Places.ListFolder)) return path.mid(Places.ListFolder.size());
  return JoinPath(Places.RootsShown[root], path.mid(Places.Roots[root].size()));
}

std::vector<TListAudit::TFound> TListAudit::WalkUnnamed(std::vector<TFoundFile>& sizes, TAuditOutcome& outcome) {
  TFileList walked;
  TPathAdder adder(walked, 0);
  adder.Excluded = Places.Excluded;
  adder.FollowsFolderLinks = false;
  std::vector<TFound> found;
  for (qsizetype root = 0; root < Places.Roots.size(); ++root) {
    walked.clear();
    adder.AddPath(Places.Roots[root]);
    for (const TFileEntry& entry : walked) {
      // A file met by the path a row names it by; a walk meets each path once.
      if (Named.erase(KeyOfPath(entry.Path)) > 0) continue;
      TFileId id;
      // The walk makes a folder it could not list a row of its own.
      if (IsFolder(entry.Path, id)) {
        std::vector<TFolderEntry> unread;
        if (const int error = ListFolder(entry.Path + u'/', unread))
          outcome.WalkErrors.push_back({ShownOf(entry.Path, root), error});
        continue;
      }
      // A link that leads nowhere names no file, as -c would find none; any other failure is said.
      if (const int error = IdentifyFileOrError(entry.Path, id)) {
        if (error != ENOENT) outcome.WalkErrors.push_back({ShownOf(entry.Path, root), error});
        continue;
      }
      // Pipes, devices and sockets hold no contents a list could name.
      int64_t size = 0;
      if (!RegularFileSize(entry.Path, size)) continue;
      found.push_back({entry.Path, ShownOf(entry.Path, root), id});
      sizes.push_back({size});
    }
  }
  return found;
}

void TListAudit::DropNamedByIdentity(std::vector<TFound>& found, std::vector<TFoundFile>& sizes) const {
  if (found.empty()) return;
  std::unordered_set<TFileId, TFileIdHash> named;
  for (const auto& [name, missing] : Named)
    if (TFileId id; !missing && IdentifyFile(AbsolutePath(name, Places.ListFolder), id)) named.insert(id);
  if (named.empty()) return;
  size_t kept = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    if (named.count(found[i].Id) > 0) continue;
    found[kept] = std::move(found[i]);
    sizes[kept++] = sizes[i];
  }
  found.resize(kept);
  sizes.resize(kept);
}

std::vector<std::vector<size_t>> TListAudit::Moves(const std::vector<TFound>& found,
                                                    const std::vector<TFoundFile>& sizes, int workers,
                                                    FILE* progress) const {
  const std::vector<TDigestJob> jobs = DigestJobsForMoves(MissingDigests, sizes);
  std::vector<QString> digests;
  if (!jobs.empty()) {
    // Each file is hashed as -c hashes a row of the kind: its target picks the algorithm.
    TCliRun run(workers, progress);
    for (const TDigestJob& job : jobs) run.Files().emplace_back(found[job.File].Path, KindTargets.value(job.Kind));
    run.OnRowDone = [&](const TFileEntry& row) {
      const bool caseless = KindCaseless.value(jobs[digests.size()].Kind);
      digests.push_back(row.State == fsError ? QString() : DigestKey(row.Digest.Text(), caseless));
    };
    run.Hash({Selection, QString()});
  }
  return MatchMoves(MissingDigests, sizes, jobs, digests);
}

TAuditOutcome TListAudit::Finish(int workers, FILE* progress) {
  TAuditOutcome outcome;
  std::vector<TFoundFile> sizes;
  std::vector<TFound> found = WalkUnnamed(sizes, outcome);
  DropNamedByIdentity(found, sizes);
  const std::vector<std::vector<size_t>> moves = Moves(found, sizes, workers, progress);
  std::vector<bool> moved(found.size(), false);
  for (size_t row = 0; row < MissingRows.size(); ++row) {
    if (moves[row].empty()) {
      ++outcome.Missing;
      outcome.Lines.push_back(
          {FormatCheckLine(MissingRows[row], MissingShown[row]), MissingShown[row], MissingRows[row].Digest.Text()});
      continue;
    }
    ++outcome.Moved;
    QStringList places;
    for (const size_t file : moves[row]) {
      moved[file] = true;
      places.append(found[file].Shown);
    }
    outcome.Lines.push_back({NamesLine(MissingShown[row], QStringLiteral("MOVED"), places), MissingShown[row], {}});
  }
  if (IgnoreNew) return outcome;
  for (size_t file = 0; file < found.size(); ++file) {
    if (moved[file]) continue;
    ++outcome.New;
    outcome.Lines.push_back({NamesLine(found[file].Shown, QStringLiteral("NEW"), {}), found[file].Shown, {}});
  }
  return outcome;
}

QByteArray FormatAuditSummary(const TVerdictCounts& counts, int64_t rows, const TAuditOutcome& audit) {
  const int64_t files = rows + audit.New;
  const int64_t failed = rows - counts.Verified - counts.Unreadable - counts.NotComputed;
  // A missing file is one -c could not read; the audit tells it apart.
  const int64_t unreadable = counts.Unreadable - audit.Missing - audit.Moved;
  QByteArray summary = QStringLiteral("%1 %2: %3 OK, %4 FAILED, %5 missing, %6 moved, %7 new")
                           .arg(files)
                           .arg(files == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                           .arg(counts.Verified)
                           .arg(failed)
                           .arg(audit.Missing)
                           .arg(audit.Moved)
                           .arg(audit.New)
                           .toUtf8();
  if (unreadable > 0) summary += ", " + QByteArray::number(unreadable) + " could not be read";
  if (counts.NotComputed > 0) summary += ", " + QByteArray::number(counts.NotComputed) + " not computed";
  return summary + '\n';
}

}  // namespace velk
