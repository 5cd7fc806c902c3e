#pragma once
// What velk-cli -c does to a list's rows before they are checked.

#include <QString>
#include <cstdint>

#include "core/file_entry.h"

namespace velk {

// The folders a checked list's relative names are looked for in: the list's own first, then,
// for a name that names nothing there, velk-cli's current folder, where sha256sum -c reads every
// name. The window reads from the list's folder only.
struct TNameFolders {
  QString List;     // the list's folder, resolved
  QString Current;  // the current folder, resolved; empty when it is the list's, or unknown
  QString ListAsGiven;  // the list's folder as the user named it ("sub/", "" for the current one)
  // The folder of the last name looked for from the current folder, and whether the current
  // folder holds it. A list's names come folder by folder, so a check from an unrelated folder
  // asks the system once a folder, not twice a name. Each copy keeps its own; one thread uses it.
  mutable QString LastFolder;
  mutable bool LastFolderHere = false;
};
// For the list named `listPath` (as given), whose names are read from `listFolder`.
TNameFolders NameFoldersOf(const QString& listPath, const QString& listFolder);

enum TNamePlace {
  npList,     // beside the list, or nowhere: the name is read as it always was
  npCurrent,  // not beside the list, but from the current folder
  npBoth,     // beside the list (where it is read) and, another file, from the current folder
};
// Where the file `name` is read from. A name is looked for from the current folder only when
// nothing has it beside the list: a file that is there but cannot be reached (a folder on the
// way may not be searched) is that file, reported as it is, never replaced by another one.
TNamePlace PlaceOf(const QString& name, const TNameFolders& folders);

// The row's Path as the run opens it: a name read from the current folder is made full, so it
// is opened there while the run reads the others from the list's folder. Returns where it is read.
TNamePlace PlaceRow(TFileEntry& row, const TNameFolders& folders);

// The full path the file `name` is read from, as PlaceOf decides.
QString FullPathOf(const QString& name, const TNameFolders& folders);

// A name the list's folder holds, as the user would type it from the current folder.
QString BesideListAsGiven(const QString& name, const TNameFolders& folders);

// --ignore-missing: takes out the rows whose file does not exist in either folder; a file
// that exists but cannot be read stays, to be reported. Returns how many were taken out.
int64_t DropMissingFiles(TFileList& rows, const TNameFolders& folders);
// The same for one row: true when DropMissingFiles takes it out.
bool IsMissingFile(const TFileEntry& row, const TNameFolders& folders);

}  // namespace velk
