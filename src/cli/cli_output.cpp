#include "cli/cli_output.h"

#include "core/algorithm_catalogue.h"
#include "lists/checksum_list_writer.h"
#include "lists/csv_writer.h"
#include "lists/gnu_escape.h"
#include "platform/native_path.h"

namespace velk {

QByteArray FormatResultLine(const TFileEntry& row) { return NativeFromPath(ChecksumLine(row, row.Path)) + '\n'; }

QByteArray FormatCheckLine(const TFileEntry& row) {
  const QByteArray verdict = row.State == fsVerified ? QByteArray("OK")
                             : row.State == fsError  ? row.Digest.toUtf8()
                                                     : QByteArray("FAILED");
  // A name holding a line break is escaped as in a list, so a name cannot forge a verdict line.
  const QString name = NeedsGnuEscape(row.Path) ? u'\\' + GnuEscaped(row.Path) : row.Path;
  return NativeFromPath(name) + ": " + verdict + '\n';
}

void TCheckCounts::Add(const TFileEntry& row) {
  if (row.State == fsVerified)
    ++Verified;
  else if (row.State == fsError)
    ++Unreadable;
  else
    ++Failed;
}

QByteArray FormatCheckSummary(const TCheckCounts& counts) {
  return QStringLiteral("%1 files: %2 OK, %3 FAILED, %4 could not be read\n")
      .arg(counts.Files())
      .arg(counts.Verified)
      .arg(counts.Failed)
      .arg(counts.Unreadable)
      .toUtf8();
}

QByteArray CliListBytes(const FileList& rows, const TCliListFormat& format, const TLocaleText& texts) {
  const QString caption = DigestCaption(format.Algorithm, format.Encoding);
  if (format.Csv) return CsvBytes(rows, EnglishCsvCaptions(caption), texts);
  return ChecksumListBytes(rows, {caption, texts.Now()}, {format.ListFolder, format.RelativeBase}, texts);
}

}  // namespace velk
