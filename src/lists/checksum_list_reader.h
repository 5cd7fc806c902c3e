#pragma once
// Reads a checksum list into rows: each checksum line becomes a row with the name as its Path
// and the digest as its Target, in file order; every other line is skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "core/file_entry.h"

namespace velk {

// The whole file. False, with the system's message in `error`, when it cannot be read.
bool ReadListFile(const QString& path, QByteArray& bytes, QString& error);

// The rows of a list whose folder is `listFolder`. Names stay as written (relative ones are
// opened from the list's folder, made the current folder), trimmed, with two exceptions,
// each taken only when the name as read names no file, relative to `listFolder`: the exact,
// untrimmed name, when it names one (a file whose name starts or ends in blanks); and a name
// holding "\" is taken with "/" in its place, so lists written on Windows find their files.
FileList RowsFromList(QByteArrayView bytes, const QString& listFolder);

}  // namespace velk
