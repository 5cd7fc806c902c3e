#pragma once
// The paths of a checksum list: the folder it sits in, and how a row's path is written into a
// saved list. Relative names in a list are read from and saved against its folder. Folders are
// compared as the file system resolves them ("top/sub/.." is "top", a link to a folder is the
// folder); a file's own name is never resolved, so a link keeps its name.

#include <QString>

namespace velk {

// "/a//b/./c" becomes "/a/b/c" and "./x" becomes "x"; a folder keeps its trailing "/" ("/a/."
// is "/a/", "./" is empty: the current folder), and ".." is never resolved: going up through
// a link to a folder leads elsewhere than going up in the text.
QString CleanPath(const QString& path);

// The folder `path` lies in, absolute, with its trailing "/": resolved through the file system
// (ResolvedFolder), or tidied as CleanPath tidies it where it cannot be resolved.
QString FolderOf(const QString& path);

// The folder a list's relative names are read from: FolderOf its path, but the current folder
// for a list named through a file descriptor (/dev/stdin, /dev/fd/3), as for any stream.
QString ListFolderOf(const QString& listPath);

// The path a list is opened by again: its own name in FolderOf its path.
QString ListPathOf(const QString& listPath);

// How each row's Path is written into one list in `listFolder` (the folder of the file being
// written). A full path inside that folder or below it is written relative to it, every other
// one as it is. A relative Path stands for that path in `relativeBase` (the folder of the list
// it was read from, or the folder a command line was given in): where the base is the list's
// own folder it is written as given, so a list saved back where it came from keeps its bytes;
// elsewhere it is made full (tidied as CleanPath tidies) and written as a full path is. An empty
// base leaves relative Paths as they are.
class TListedPaths {
 public:
  TListedPaths(const QString& listFolder, const QString& relativeBase);
  QString Of(const QString& path);

 private:
  QString Full(const QString& path);

  QString Folder;            // the list's folder as given, tidied; empty: full paths stay full
  QString ResolvedList;      // the same resolved; empty where it cannot be
  QString Base;              // relativeBase
  bool KeepsRelative = false;  // the base is the list's folder
  // The folder of the last path that needed resolving and what it resolved to: a list's rows
  // come folder by folder, so each folder is asked of the system about once.
  QString LastFolder, LastResolved;
};

}  // namespace velk
