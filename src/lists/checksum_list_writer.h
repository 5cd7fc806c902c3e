#pragma once
// The checksum list Save As writes: a header naming the algorithm, one line per row, and a
// footer with the number of rows. The reader loads it again.

#include <QByteArray>
#include <QString>

#include "core/file_entry.h"
#include "core/locale_text.h"

namespace velk {

struct TChecksumListHeader {
  QString Caption;      // the digest column caption, e.g. "SHA-256 (Base64)"
  QString GeneratedOn;  // the local date and time of writing, as TLocaleText::Now gives it
};

struct TListPlace {
  QString ListFolder;    // the folder of the file being written
  // The folder relative Paths are relative to (the loaded list's, or the command line's);
  // empty keeps them as they are.
  QString RelativeBase;
};

// The line of one row written as `path`: "DIGEST *PATH", or "; PATH: MESSAGE" for a row in
// error. A path holding a line break is written escaped, as GNU tools write it, and the
// line then starts with "\\" (a comment needs no mark); every other line is unchanged.
QString ChecksumLine(const TFileEntry& row, const QString& path);

// Whether a failed row is marked: the list of a check tells the files that failed from the rest.
enum TFailedRowMark { frPlain, frMarked };

// Every row in list order: "DIGEST *PATH", or "; PATH: MESSAGE" for a row in error, with the
// path written as ListedPath gives it; with frMarked, a comment line "; FAILED" before each
// failed row. `texts` gives the footer's thousands separator.
QByteArray ChecksumListBytes(const TFileList& rows, const TChecksumListHeader& header, const TListPlace& place,
                             const TLocaleText& texts, TFailedRowMark failed = frPlain);

}  // namespace velk
