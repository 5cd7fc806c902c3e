#pragma once
// velk-cli --update: a list brought up to date. The files in its folder it does not name are
// hashed with its own algorithm and their lines appended in its own form; its bytes are kept
// exactly, but for the lines of missing files --prune drops and the count of VELK's footer.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "cli/bag_check.h"
#include "cli/cli_options.h"
#include "core/file_entry.h"
#include "lists/checksum_list_reader.h"

namespace velk {

// How a list writes its lines, as its first checksum line and its header show; new lines
// follow it, so a reader of the list (VELK's, or the tool that wrote it) reads them alike.
struct TListForm {
  enum TKind { lkGnu, lkTagged, lkVelk } Kind = lkGnu;
  QString Tag;             // of a tagged list, as written ("SHA256", "BLAKE3")
  bool OneBlank = false;   // "digest name": the tools' lists read in that form
  bool Binary = false;     // "digest *name", as sha256sum -b writes it
  bool DotSlash = false;   // names start with "./", as find . writes them
  bool Lowercase = true;   // of hex digests
  QByteArray LineEnd = "\n";
};

// One line of a list: its bytes [Begin, End), the end of the line included, and the row it gives.
struct TListedLine {
  qsizetype Begin = 0, End = 0;
  std::optional<TFileEntry> Row;
};

struct TReadForUpdate {
  TListForm Form;
  std::vector<TListedLine> Lines;
  QString Error;  // why the list is not updated
};

// The lines of a list's bytes, read as the reader reads them, and its form. A UTF-16 list is
// refused: its lines cannot be cut at LF bytes.
TReadForUpdate ReadForUpdate(const QByteArray& bytes, const QString& listFolder, const TDigestAlphabet& alphabet);

// The line of a new row named `name` (relative to the list's folder) in the list's form.
QByteArray UpdateLine(const TFileEntry& row, const QString& name, const TListForm& form, TAlgorithm algorithm);

// The list's bytes without the lines `dropped` marks (indices into `lines`), and with `added`
// (whole lines) after its last row: before VELK's footer, whose count is made the rows' count;
// else at the end, after a line end where the last line has none.
QByteArray UpdatedListBytes(const QByteArray& bytes, const TReadForUpdate& read, const std::vector<bool>& dropped,
                            const QByteArray& added, int64_t addedRows);

// "4 new files added, 2 missing files' lines dropped"; the missing files left in are said
// with how to drop them.
QString UpdateSummary(int64_t added, int64_t dropped, int64_t missingKept);

// Brings the list at `listPath` (a file, not a stream) up to date as `options` ask (--prune,
// --sign) and says what it did: 0 when the list is written or nothing needed writing, 1 when a
// file could not be read or the list not written, 2 when the list is refused (its signature).
int UpdateList(const TCliOptions& options, const QString& listPath, FILE* progress, const TComplain& complain);

}  // namespace velk
