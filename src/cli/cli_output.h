#pragma once
// What velk-cli prints and writes for finished rows.

#include <QByteArray>
#include <QString>

#include "core/digest_choice.h"
#include "core/file_entry.h"
#include "core/locale_text.h"
#include "core/verdict_counts.h"
#include "lists/list_paths.h"
#include "lists/list_writer.h"

namespace velk {

// "DIGEST *PATH", or "; PATH: MESSAGE" for a row in error, as a list writes it; the path in
// its original bytes.
QByteArray FormatResultLine(const TFileEntry& row);

// A line for a terminal: control characters (C0, DEL, and C1 written in UTF-8) are shown as
// "\x1b", so a crafted name cannot drive the terminal; a final line break stays.
QByteArray ForTerminal(QByteArrayView line);

// The verdict on a row of a checked list: "PATH: OK", "PATH: FAILED", or "PATH: MESSAGE" when
// the file could not be read; the file named `shown` (its Path, or the name the user knows it by).
QByteArray FormatCheckLine(const TFileEntry& row, const QString& shown);

// "3 files: 1 OK, 1 FAILED, 1 could not be read"; "1 file: ..." for one; ", 2 not computed"
// after it when there are such files. Of the `files` rows checked, one that is neither verified
// nor in error counts as FAILED: a check passes nothing it did not verify.
QByteArray FormatCheckSummary(const TVerdictCounts& counts, int64_t files);

// What -o and --csv write.
struct TCliListFormat {
  bool Csv = false;
  bool Gnu = false;      // the lines sha256sum writes (--gnu), rows in error left out
  TDigestChoice Choice;  // names the digest column and the list's header
  QString ListFolder;    // the folder of the file written to, for relative names
  QString RelativeBase;  // the folder relative Paths of the rows are relative to
  TFailedRowMark Failed = frPlain;  // a checked list's failed rows are marked (not in CSV)
  TCsvForm CsvForm = cfSpreadsheet;
};

// The bytes of the checksum list (as the window's Save As writes them), of the CSV table or
// of the GNU list, a part at a time, as the rows finish: nothing of a row is kept.
class TCliListBytes {
 public:
  TCliListBytes(const TCliListFormat& format, const TLocaleText& texts);
  // The byte order mark and the header, or nothing for a GNU list.
  QByteArray Head() const;
  void AppendRow(QByteArray& bytes, const TFileEntry& row);
  // The footer with the number of rows of a checksum list; nothing for the others.
  QByteArray Foot() const;

 private:
  const TCliListFormat Format;
  const TLocaleText Texts;
  TListedPaths Paths;
  int64_t Rows = 0;
  QString CsvLine, CsvDigest;  // one row's CSV line and its digest written, their room reused
};

}  // namespace velk
