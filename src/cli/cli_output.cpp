/*
 * Turns finished rows into the bytes velk-cli prints or writes: single result and verdict lines, a
 * check's summary, and, through TCliListBytes, a whole list built as rows finish. A caller writes
 * Head once, then AppendRow for each row, then Foot, which reads the row count AppendRow kept.
 */
#include "cli/cli_output.h"

#include "core/algorithm_catalogue.h"
#include "core/verdict_counts.h"
#include "lists/gnu_escape.h"
#include "lists/list_writer.h"
#include "platform/native_path.h"

namespace velk {

QByteArray FormatResultLine(const TFileEntry& row) { return NativeFromPath(ChecksumLine(row, row.Path)) + '\n'; }

QByteArray ForTerminal(QByteArrayView line) {
  const bool endsLine = line.endsWith('\n');
  // The final break is taken off so the loop does not escape it as a control byte; it is put back
  // after.
  if (endsLine) line.chop(1);
  QByteArray shown;
  shown.reserve(line.size() + 1);
  auto escaped = [&shown](uint8_t byte) { shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0'); };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const uint8_t byte = uint8_t(line[i]);
    // UTF-8 writes U+0080..U+009F as 0xC2 then 0x80..0x9F; both bytes are escaped and the second
    // is skipped, so "\xC2\x9B" shows as "\xc2\x9b".
    const bool c1 = byte == 0xC2 && i + 1 < line.size() && uint8_t(line[i + 1]) >= 0x80 && uint8_t(line[i + 1]) <= 0x9F;
    if (c1) {
      escaped(byte);
      escaped(uint8_t(line[++i]));
    } else if (byte < 0x20 || byte == 0x7F) {
      escaped(byte);
    } else {
      shown += char(byte);
    }
  }
  if (endsLine) shown += '\n';
  return shown;
}

QByteArray FormatCheckLine(const TFileEntry& row, const QString& shown) {
  // For a row in error, Digest holds the error message, which becomes the verdict.
  const QByteArray verdict = row.State == fsVerified ? QByteArray("OK")
                             : row.State == fsError  ? row.Digest.Text().toUtf8()
                                                     : QByteArray("FAILED");
  // A name holding a line break is escaped as in a list, so a name cannot forge a verdict line.
  const QString name = NeedsGnuEscape(shown) ? u'\\' + GnuEscaped(shown) : shown;
  return NativeFromPath(name) + ": " + verdict + '\n';
}

QByteArray FormatCheckSummary(const TVerdictCounts& counts, int64_t files) {
  // Whatever is not verified, unreadable or not computed counts as failed: 5 files with 2
  // verified, 1 unreadable and 1 not computed give 1 FAILED.
  const int64_t failed = files - counts.Verified - counts.Unreadable - counts.NotComputed;
  QByteArray summary = QStringLiteral("%1 %2: %3 OK, %4 FAILED, %5 could not be read")
                           .arg(files)
                           .arg(files == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                           .arg(counts.Verified)
                           .arg(failed)
                           .arg(counts.Unreadable)
                           .toUtf8();
  if (counts.NotComputed > 0) summary += ", " + QByteArray::number(counts.NotComputed) + " not computed";
  return summary + '\n';
}

TCliListBytes::TCliListBytes(const TCliListFormat& format, const TLocaleText& texts)
    : Format(format), Texts(texts), Paths(format.ListFolder, format.RelativeBase) {}

QByteArray TCliListBytes::Head() const {
  QByteArray bytes;
  const QString caption = Format.Choice.Caption();
  if (Format.Csv)
    AppendCsvHead(bytes, EnglishCsvCaptions(caption), Format.CsvForm);
  else if (!Format.Gnu)
    AppendChecksumListHead(bytes, {caption, Texts.Now()});
  return bytes;
}

void TCliListBytes::AppendRow(QByteArray& bytes, const TFileEntry& row) {
  // Counted for every row, including GNU rows in error that write nothing; only a checksum list's
  // footer reads it.
  ++Rows;
  if (Format.Csv) {
    AppendCsvRow(bytes, row, Texts, CsvLine, CsvDigest, Format.CsvForm);
  } else if (!Format.Gnu) {
    AppendChecksumListRow(bytes, row, Paths, Format.Failed);
  } else if (row.State != fsError) {
    // Named as in the window's list, relative to the file's folder: a name as given on the
    // command line, or as a checked list wrote it, is relative to another folder.
    bytes += GnuListLine(row, Paths.Of(row.Path), Format.Choice.Algorithm);
  }
}

QByteArray TCliListBytes::Foot() const {
  QByteArray bytes;
  if (!Format.Csv && !Format.Gnu) AppendChecksumListFoot(bytes, Rows, Texts);
  return bytes;
}

}  // namespace velk
