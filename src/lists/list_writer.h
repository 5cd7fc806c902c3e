#pragma once
// The files Save As writes: VELK's checksum list (a header naming the algorithm, one line per
// row, and a footer with the number of rows; the reader loads it again), the CSV table for
// spreadsheets, and the list the GNU tools read; and the write that puts them in place. The
// checksum list and the CSV table are UTF-8 with the byte order mark, every line (the last one
// too) ended by CR LF.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/locale_text.h"
#include "core/plural.h"
#include "lists/list_paths.h"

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

// The line of one row written as `path`: "DIGEST *PATH", "TAG (PATH) = DIGEST" for a row a
// list gave another algorithm than its own (ForeignTarget), with the tag it was read with, or
// "; PATH: MESSAGE" for a row in error. A path holding a line break is written escaped, as GNU tools write it, and the
// line then starts with "\\" (a comment needs no mark); every other line is unchanged.
QString ChecksumLine(const TFileEntry& row, const QString& path);

// "TAG (name) = digest", as coreutils' --tag writes it, so the row reads back with its own
// algorithm; `name` escaped already where `escape`, `digest` in the case it is to be written in.
QString TaggedLine(const QString& tag, const QString& name, bool escape, const QString& digest);

// Whether a failed row is marked: the list of a check tells the files that failed from the rest.
enum TFailedRowMark { frPlain, frMarked };

// Every row in list order: "DIGEST *PATH", or "; PATH: MESSAGE" for a row in error, with the
// path written as TListedPaths gives it for `place`; with frMarked, a comment line "; FAILED" before each
// failed row. `texts` gives the footer's thousands separator.
QByteArray ChecksumListBytes(const TFileList& rows, const TChecksumListHeader& header, const TListPlace& place,
                             const TLocaleText& texts, TFailedRowMark failed = frPlain);

// The same in parts, for a writer that keeps no rows: the byte order mark and the header, each
// row's lines, and the footer with the number of rows, appended to `bytes`.
void AppendChecksumListHead(QByteArray& bytes, const TChecksumListHeader& header);
void AppendChecksumListRow(QByteArray& bytes, const TFileEntry& row, TListedPaths& paths,
                           TFailedRowMark failed = frPlain);
void AppendChecksumListFoot(QByteArray& bytes, int64_t rows, const TLocaleText& texts);

// The CSV table Save As writes for spreadsheets: Name, digest, Size, Type, Modified and Path
// of every row. Every cell but a digest is guarded as CsvField guards it.

// The header's six captions, as the list view's columns read (translated in the window).
using TCsvCaptions = std::array<QString, 6>;

// The untranslated captions, with the digest column caption of the selection.
TCsvCaptions EnglishCsvCaptions(const QString& digestCaption);

// The text in double quotes, every double quote inside it doubled, and after a "'" when it
// starts with "=", "+", "-", "@", a tab or a CR, which spreadsheets would run as a formula.
QString CsvField(const QString& text);

// "sep=,", the header, one line per row in list order. Size is empty when it is not known
// (negative), and then Modified too.
QByteArray CsvBytes(const TFileList& rows, const TCsvCaptions& captions, const TLocaleText& texts);

// Who reads a CSV table: a spreadsheet (the byte order mark and "sep=," tell it the encoding
// and separator, and cells that would run as formulas are guarded), or a program, which reads
// RFC 4180 as it stands: the header first, and every cell exactly as it is.
enum TCsvForm { cfSpreadsheet, cfPlain };

// The same in parts: the byte order mark and "sep=," (for a spreadsheet) and the header; then
// each row's line, with `line` kept by the caller from row to row so its room is reused.
void AppendCsvHead(QByteArray& bytes, const TCsvCaptions& captions, TCsvForm form = cfSpreadsheet);
void AppendCsvRow(QByteArray& bytes, const TFileEntry& row, const TLocaleText& texts, QString& line, QString& digest,
                  TCsvForm form = cfSpreadsheet);

// The checksum list sha256sum, b3sum and their siblings write and read as it stands:
// "digest  name" lines in lower-case hex, LF, no byte order mark, header or comment lines.

// The form is offered for Hex digests of the algorithms a common tool checks in it: md5sum,
// sha*sum, b2sum (any length), b3sum, rhash (MD4, RIPEMD-160, Tiger, Whirlpool, SHA-3,
// BLAKE2s-256, CRC-32, CRC-32C) and xxhsum (XXH32, XXH64, XXH128; its XXH3 has a tagged form
// only, and its bare 16 digits are read as XXH64).
bool GnuListApplies(const TDigestChoice& choice);

// The line of a row that is not in error, naming it as `path`: the digest in lower case, two
// blanks (a row of another algorithm: "TAG (name) = digest", as cksum reads it), and a name holding "\", LF or CR escaped with the line starting with "\"; for
// BLAKE3 a CR stays as it is, as b3sum writes and reads it.
QByteArray GnuListLine(const TFileEntry& row, const QString& path, TAlgorithm algorithm);

struct TGnuList {
  QByteArray Bytes;
  int64_t LeftOut = 0;  // rows in error: they have no digest to write
};

// Every row not in error in list order, its path written as TListedPaths gives it for `place`.
TGnuList GnuListBytes(const TFileList& rows, const TListPlace& place, TAlgorithm algorithm);

// True for the names Linux distributions give such lists ("SHA256SUMS", "b3sums.txt"):
// they name their format, so no extension is added to them.
bool IsSumsName(const QString& path);

// The error when a SUMS name names another algorithm than the digests': such a list would
// fail every file it names.
// In English, "%1" the list's name, "%2" the algorithm it names, "%3" the digests' algorithm.
QString SumsNameMismatchWords();
QString SumsNameMismatchText(const QString& path, const QString& algorithm, const QString& words = SumsNameMismatchWords());

// The English forms of the note below.
TPluralText LeftOutForms();

// "2 files that could not be read were left out."
QString LeftOutText(int64_t count, const TPluralText& forms = LeftOutForms(), TPluralRule rule = prOneOther);

// Replacing a file without risk to its old contents.

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a failed
// save leaves an existing file as it was; a device or a pipe is written into, never replaced.
// Empty on success, else the system's message.
QString SaveFileReplacing(const QString& path, const QByteArray& bytes);

}  // namespace velk
