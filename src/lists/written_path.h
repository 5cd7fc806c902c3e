#pragma once
// How a row's path is written into a saved checksum list.

#include <QString>

namespace velk {

// Files inside `listFolder` (the folder of the list being written) or below it are written
// relative to it, every other path as stored. Paths are compared exactly, as Linux names are;
// a relative Path (a row from a loaded list) is written as it is.
QString WrittenPath(const QString& path, const QString& listFolder);

// `path` made absolute against `base` when it is relative; unchanged otherwise.
QString AbsolutePath(const QString& path, const QString& base);

}  // namespace velk
