#pragma once
// The files in a list's folder that the list does not name: what --audit reports as new and
// --update adds. The folders are walked as the engine walks them; a file a row names by its path,
// or by another path to the same file, is not unnamed, nor are the list and its companions.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lists/list_names.h"
#include "platform/file_identity.h"

namespace velk {

// Where a walk for unnamed files looks.
struct TAuditPlaces {
  QString ListFolder;          // the folder the list's relative names are read from, resolved
  QStringList Roots;           // the folders walked, resolved
  QStringList RootsShown;      // each as the user named it; empty for the list's folder
  std::vector<TFileId> Excluded;  // the list, its signatures, VELK's settings, -o's file
};

// A regular file no row names.
struct TUnnamedFile {
  QString Path;   // full
  QString Shown;  // relative to the list's folder where it lies in it, else under its root as named
  TFileId Id;
  int64_t Size = 0;
};

class TUnnamedFiles {
 public:
  explicit TUnnamedFiles(TAuditPlaces places) : Places(std::move(places)) {}

  // A row's name as the list gives it; `missing` when its file is known not to exist.
  void Name(const QString& name, bool missing);

  // Walks the roots: the regular files no name names, in the walk's order. A folder or file that
  // could not be read goes to `errors`, as shown, with the system's error code.
  std::vector<TUnnamedFile> Walk(std::vector<std::pair<QString, int>>& errors);

  const QString& ListFolder() const { return Places.ListFolder; }

 private:
  // Leaves out the files a row names by another path (a "..", a link to a folder, a hard link).
  void DropNamedByIdentity(std::vector<TUnnamedFile>& found) const;
  QString ShownOf(const QString& path, qsizetype root) const;
  // What Named holds of a row's name, and of a full path the walk met (ListNameKey,
  // WalkedPathKey).
  QString KeyOfName(const QString& name) const;
  QString KeyOfPath(const QString& path) const;

  const TAuditPlaces Places;
  // Every row's name (KeyOfName); true for a missing file. A hash that may throw makes
  // libstdc++'s table keep each key's hash, so growing it hashes no name again (QHash's
  // rehashing of 100,000 names was a tenth of an audit).
  struct TNameHash {
    size_t operator()(const QString& name) const { return qHash(name); }
  };
  std::unordered_map<QString, bool, TNameHash> Named;
};

}  // namespace velk
