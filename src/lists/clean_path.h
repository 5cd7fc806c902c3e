#pragma once
// Paths tidied as text: doubled separators and "." steps go, ".." steps stay, since going up
// through a link to a folder leads elsewhere than going up in the text.

#include <QString>

namespace velk {

// "/a//b/./c" becomes "/a/b/c" and "./x" becomes "x"; a folder keeps its trailing "/" ("/a/."
// is "/a/", "./" is empty: the current folder), and ".." is never resolved.
QString CleanPath(const QString& path);

}  // namespace velk
