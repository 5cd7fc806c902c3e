#pragma once
// Reads a checksum list into rows: each checksum line becomes a row with the name as its Path
// and the digest as its Target, in file order; every other line is skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

#include "core/file_entry.h"
#include "lang/plural.h"
#include "lists/digest_alphabet.h"
#include "platform/readable_file.h"

namespace velk {

// Lists larger than this are refused before they are read: a list of 2 GiB already names some
// twenty million files, and its rows take several times its size in memory.
constexpr qsizetype kMaxListBytes = qsizetype(1) << 31;

// The text of a list that does not fit: larger than kMaxListBytes, or more than memory holds.
QString ListTooLargeText();

// The rest of an open list (a file, standard input, a pipe), after the bytes `bytes` holds
// already from it. False, with the system's message (or ListTooLargeText) in `error` and
// `bytes` emptied, when it cannot be read. A pipe is read no further than one byte past
// `maxBytes`, and the memory taken stays within that too.
bool ReadListFrom(TReadableFile& file, QByteArray& bytes, QString& error, qsizetype maxBytes = kMaxListBytes);

// The rows of a list whose folder is `listFolder`. Names stay as written (relative ones are
// opened from the list's folder, made the current folder): the exact, untrimmed name when it
// names a file, relative to `listFolder`; else the name trimmed, as lists written on Windows
// need it; and a trimmed name that names no file and holds "\" is taken with "/" in its
// place, so those lists find files in folders. A clear-signed list is read as its signed text.
// A tagged line's row keeps its tag in its target (ForeignTarget) until DecidedByTags says
// which tags the list is read with.
TFileList RowsFromList(QByteArrayView bytes, const QString& listFolder);

// The rows of a list, and the numbers (from 1) of its lines that are no checksum lines: a
// line without a name, or whose first token is outside `alphabet`. Empty and comment lines
// are neither. A digest of the wrong length is still a row, so that its file FAILs.
struct TListLines {
  TFileList Rows;
  std::vector<int64_t> OtherLines;
};
TListLines ReadListLines(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet);

// ReadListLines, false with ListTooLargeText in `error` when memory runs out on the way.
bool ReadListRows(QByteArrayView bytes, const QString& listFolder, const TDigestAlphabet& alphabet,
                  TListLines& lines, QString& error);

// The English forms of OtherLinesText, "%1" standing for the count.
TPluralText OtherLinesForms();

// "1 line is not a checksum line", "2 lines are not checksum lines", or `forms` in another
// language.
QString OtherLinesText(int64_t count, const TPluralText& forms = OtherLinesForms(), TPluralRule rule = prOneOther);

// What a file of which no line is a checksum line is called.
QString NotAChecksumListText();

}  // namespace velk
