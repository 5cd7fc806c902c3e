#pragma once
// What the Save dialog proposes: a file name and the folder it opens in, following what the
// user did last (loaded a list, added a folder, changed the algorithm, saved). And saving over
// the checksum list the rows were checked against: its digests are the reference, so replacing
// them while files failed needs the user's word.

#include <QString>
#include <cstdint>

#include "core/algorithm_catalogue.h"
#include "core/file_entry.h"
#include "core/plural.h"

namespace velk {

struct TSaveProposal {
  QString FileName = QStringLiteral("Checksums");
  QString Folder;  // empty: the dialog's own choice
  bool SaveNameFixed = false;  // a list was loaded or a folder added since the last Clear All

  // Start-up and Clear All.
  void Reset();
  // The list's own name and folder.
  void ListLoaded(const QString& listPath);
  // The first folder added names the file and gives the folder (its parent); later ones
  // change nothing.
  void FolderAdded(const QString& folderPath);
  // The algorithm or encoding changed: the file type changes, so drop the folder part and the
  // last extension from the name.
  void SelectionChanged();
  // The full path of the file just saved.
  void SaveCompleted(const QString& chosenPath);

  // What FileName says of the list the tools read. A SUMS name of `algorithm` (SHA256SUMS for
  // SHA-256, B3SUMS for BLAKE3) promises that list, so it is proposed with that type, as typing
  // it chooses that type; a SUMS name of another algorithm rules it out, since the tools would
  // fail every file; any other name says nothing.
  enum TGnuListPromise { gpNone, gpGnuList, gpNotGnuList };
  TGnuListPromise GnuListPromise(TAlgorithm algorithm) const;
};

// Rows whose reference digest a saved list would not keep: failed files (their new digest
// would take its place) and files that could not be read (written as comment lines).
int64_t RowsLosingTheirReference(const TFileList& rows);

// The English forms of the question below.
TPluralText ReplaceCheckedListForms();

// "3 files failed. Replace the list they were checked against with their new digests?"
QString ReplaceCheckedListQuestion(int64_t failed, const TPluralText& forms = ReplaceCheckedListForms(),
                                   TPluralRule rule = prOneOther);

}  // namespace velk
