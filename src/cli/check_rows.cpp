/*
 * Decides whether each relative name of a checked list is read beside the list or from the current
 * folder, and applies that choice to rows. NameFoldersOf builds the shared TNameFolders, PlaceOf
 * judges one name, and PlaceRow, FullPathOf, IsMissingFile and DropMissingFiles act on its answer.
 * PlaceOf caches the last folder it checked in the mutable fields, so one TNameFolders serves one
 * thread.
 */
#include "cli/check_rows.h"

#include <errno.h>

#include <algorithm>

#include "platform/current_folder.h"
#include "platform/file_identity.h"
#include "platform/readable_file.h"
#include "platform/resolved_folder.h"

namespace velk {

TNameFolders NameFoldersOf(const QString& listPath, const QString& listFolder) {
  const QString current = ResolvedFolder(CurrentFolder());
  // Current is left empty when it is the list's folder, which makes PlaceOf answer npList at once;
  // "sub/l.sha256" gives ListAsGiven "sub/", and a name with no slash gives "" since lastIndexOf
  // returns -1.
  return {listFolder, current == listFolder ? QString() : current, listPath.left(listPath.lastIndexOf(u'/') + 1), {}};
}

namespace {

// Whether the folder `name` lies in is there from the current folder. Where it is not, the name
// names nothing there either (where it cannot be reached, nothing that can be read).
bool CurrentHoldsFolderOf(const QString& name, const TNameFolders& folders) {
  const qsizetype slash = name.lastIndexOf(u'/');
  if (slash < 0) return true;  // the current folder itself
  const QStringView folder = QStringView(name).first(slash + 1);
  // Names "a/x" then "a/y" share folder "a/", so only the first asks the system.
  if (folder != folders.LastFolder) {
    folders.LastFolder = folder.toString();
    TFileId id;
    folders.LastFolderHere = IdentifyFile(AbsolutePath(folders.LastFolder, folders.Current), id);
  }
  return folders.LastFolderHere;
}

}  // namespace

TNamePlace PlaceOf(const QString& name, const TNameFolders& folders) {
  if (folders.Current.isEmpty() || name.startsWith(u'/') || !CurrentHoldsFolderOf(name, folders)) return npList;
  TFileId besideList, fromCurrent;
  // Any error other than absence, such as a folder that cannot be searched, keeps the list's file
  // so that error is reported.
  const int error = IdentifyFileOrError(AbsolutePath(name, folders.List), besideList);
  const bool absent = error == ENOENT || error == ENOTDIR;
  if (error != 0 && !absent) return npList;
  if (!IdentifyFile(AbsolutePath(name, folders.Current), fromCurrent)) return npList;
  if (absent) return npCurrent;
  // Two names reaching one file by identity are not a conflict, so the list's place stands.
  return besideList == fromCurrent ? npList : npBoth;
}

TNamePlace PlaceRow(TFileEntry& row, const TNameFolders& folders) {
  const TNamePlace place = PlaceOf(row.Path, folders);
  if (place == npCurrent) row.Path = AbsolutePath(row.Path, folders.Current);
  return place;
}

QString BesideListAsGiven(const QString& name, const TNameFolders& folders) { return folders.ListAsGiven + name; }

QString FullPathOf(const QString& name, const TNameFolders& folders) {
  return AbsolutePath(name, PlaceOf(name, folders) == npCurrent ? folders.Current : folders.List);
}

bool IsMissingFile(const TFileEntry& row, const TNameFolders& folders) {
  TReadableFile file;
  return file.Open(FullPathOf(row.Path, folders)) == ENOENT;
}

int64_t DropMissingFiles(TFileList& rows, const TNameFolders& folders) {
  // remove_if keeps the kept rows in order; the dropped count is the tail it leaves.
  const auto kept =
      std::remove_if(rows.begin(), rows.end(), [&](const TFileEntry& row) { return IsMissingFile(row, folders); });
  const int64_t dropped = rows.end() - kept;
  rows.erase(kept, rows.end());
  return dropped;
}

}  // namespace velk
