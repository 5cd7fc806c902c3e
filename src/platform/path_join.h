#pragma once
// Paths joined as text, with one "/" between a folder and what lies in it.

#include <QString>

namespace velk {

// `name` inside `folder`, whether or not the folder already ends in "/".
QString JoinPath(const QString& folder, const QString& name);

// `path` made absolute against `base` when it is relative; unchanged otherwise, and
// unchanged when there is no base.
QString AbsolutePath(const QString& path, const QString& base);

}  // namespace velk
