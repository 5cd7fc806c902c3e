#pragma once
// Where a relative name lies: in the folder the process was started in, which it never leaves
// (names given on a command line are relative to it), unless a list's folder is given for it.
// The current folder's name is converted as file names are, so a folder whose name is no valid
// UTF-8 still works; names are joined as text, with one "/" between a folder and what lies in it.

#include <QString>

namespace velk {

// The current folder; empty when it cannot be found out.
QString CurrentFolder();

// `name` inside `folder`, whether or not the folder already ends in "/".
QString JoinPath(const QString& folder, const QString& name);

// `path` made absolute against `base` when it is relative; unchanged otherwise, and
// unchanged when there is no base.
QString AbsolutePath(const QString& path, const QString& base);

}  // namespace velk
