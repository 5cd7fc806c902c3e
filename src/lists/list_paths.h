#pragma once
// The paths of a checksum list: the folder it sits in, and how a row's path is written into a
// saved list. Relative names in a list are read from and saved against its folder. Paths are
// tidied as text: doubled separators and "." steps go, ".." steps stay, since going up
// through a link to a folder leads elsewhere than going up in the text.

#include <QString>

namespace velk {

// "/a//b/./c" becomes "/a/b/c" and "./x" becomes "x"; a folder keeps its trailing "/" ("/a/."
// is "/a/", "./" is empty: the current folder), and ".." is never resolved.
QString CleanPath(const QString& path);

// The list's folder, absolute, with its trailing "/".
QString ListFolderOf(const QString& listPath);

// Files inside `listFolder` (the folder of the list being written) or below it are written
// relative to it, every other path as stored. Paths are compared exactly, as Linux names are;
// a relative Path (a row from a loaded list) is written as it is.
QString WrittenPath(const QString& path, const QString& listFolder);

// A row's Path as a list in `listFolder` names it, a relative Path standing for that path
// resolved against `relativeBase` (the folder of the list it was read from, or the folder a
// command line was given in). In that same folder it is written as given, so a list saved
// back where it came from keeps its bytes; elsewhere it is resolved (tidied as CleanPath
// tidies, ".." left to the file system) and written as WrittenPath writes a full path. An
// empty base leaves relative Paths as they are.
QString ListedPath(const QString& path, const QString& listFolder, const QString& relativeBase);

}  // namespace velk
