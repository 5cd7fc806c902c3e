#include "cli/cli_output.h"

#include "core/algorithm_catalogue.h"
#include "lists/checksum_list_writer.h"
#include "lists/csv_writer.h"
#include "platform/native_path.h"

namespace velk {

QByteArray FormatResultLine(const TFileEntry& row) {
  if (row.State == fsError) return "; " + NativeFromPath(row.Path) + ": " + row.Digest.toUtf8() + '\n';
  return row.Digest.toUtf8() + " *" + NativeFromPath(row.Path) + '\n';
}

QByteArray FormatCheckLine(const TFileEntry& row) {
  const QByteArray verdict = row.State == fsVerified ? QByteArray("OK")
                             : row.State == fsError  ? row.Digest.toUtf8()
                                                     : QByteArray("FAILED");
  return NativeFromPath(row.Path) + ": " + verdict + '\n';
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
