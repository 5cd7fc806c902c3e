/*
 * Tracks the Save dialog's proposed name and folder: each event handler rewrites FileName or
 * Folder, and SaveNameFixed, set by ListLoaded and FolderAdded, keeps later folders from renaming
 * the file until Reset. Free functions count the rows a save would strip of their reference digest
 * and word the question about replacing a checked list.
 */
#include "lists/save_proposal.h"

#include <algorithm>

#include "lists/list_decision.h"
#include "lists/list_writer.h"

namespace velk {
namespace {

// Without a '/', lastIndexOf gives -1: NamePart returns the whole path, FolderPart an empty
// string.
QString NamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }
QString FolderPart(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

// Only the last extension goes: "x.tar.gz" gives "x.tar", and a name with no dot stays as it is.
QString WithoutLastExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

}  // namespace

void TSaveProposal::Reset() { *this = TSaveProposal(); }

void TSaveProposal::ListLoaded(const QString& listPath) {
  FileName = NamePart(listPath);
  Folder = FolderPart(listPath);
  SaveNameFixed = true;
}

void TSaveProposal::FolderAdded(const QString& folderPath) {
  if (SaveNameFixed) return;
  // A path that ends in "/" (the root) has no name of its own: keep the proposed one.
  if (const QString name = WithoutLastExtension(NamePart(folderPath)); !name.isEmpty()) FileName = name;
  Folder = FolderPart(folderPath);
  SaveNameFixed = true;
}

// FileName may hold a full path after SaveCompleted, so NamePart strips the folder before the
// extension is dropped.
void TSaveProposal::SelectionChanged() { FileName = WithoutLastExtension(NamePart(FileName)); }

void TSaveProposal::SaveCompleted(const QString& chosenPath) { FileName = chosenPath; }

TSaveProposal::TGnuListPromise TSaveProposal::GnuListPromise(TAlgorithm algorithm) const {
  if (!IsSumsName(FileName)) return gpNone;
  return AlgorithmFromListExtension(FileName) == algorithm ? gpGnuList : gpNotGnuList;
}

int64_t RowsLosingTheirReference(const TFileList& rows) {
  return std::count_if(rows.begin(), rows.end(),
                       [](const TFileEntry& row) { return row.State == fsFailed || row.State == fsError; });
}

TPluralText ReplaceCheckedListForms() {
  const QString many = QStringLiteral("%1 files failed. Replace the list they were checked against with their new digests?");
  return {QStringLiteral("%1 file failed. Replace the list it was checked against with its new digest?"), many, many};
}

QString ReplaceCheckedListQuestion(int64_t failed, const TPluralText& forms, TPluralRule rule) {
  return CountedText(failed, QString::number(failed), forms, rule);
}

}  // namespace velk
