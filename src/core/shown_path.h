#pragma once
// Paths as a question lists them: each relative to the folder all of them share, elided in the
// middle when long, and with its control characters made visible.

#include <QString>
#include <QStringList>

namespace velk {

// The longest folder that holds every path, on whole path components, with its trailing "/":
// "/a/" for "/a/bc/x" and "/a/b/y", "/" for files in the root, and empty when the paths share
// no folder (or are relative names without one). A path ending in "/" is a name in the folder
// before it.
QString CommonFolder(const QStringList& paths);

// `path` cut to `maxChars` characters with "…" in its middle. The end from the last "/" on stays
// whole while it leaves room for the ellipsis; a longer name gives way in its own middle. Never
// splits a surrogate pair.
QString ElidedInMiddle(const QString& path, qsizetype maxChars);

// Control characters (line breaks, tabs, escapes) as their Unicode pictures: "a\nb" shows as
// "a␊b", so a name cannot break or forge the lines of a message.
QString VisibleControls(QString text);

}  // namespace velk
