#include "lists/csv_writer.h"

#include <QStringList>

#include "lists/list_output.h"

namespace velk {

TCsvCaptions EnglishCsvCaptions(const QString& digestCaption) {
  return {QStringLiteral("Name"), digestCaption, QStringLiteral("Size"), QStringLiteral("Type"),
          QStringLiteral("Modified"), QStringLiteral("Path")};
}

QString CsvField(const QString& text) {
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QByteArray CsvBytes(const FileList& rows, const TCsvCaptions& captions, const TLocaleText& texts) {
  TListOutput out;
  out.AddLine(QStringLiteral("sep=,"));
  QStringList header;
  for (const QString& caption : captions) header.append(CsvField(caption));
  out.AddLine(header.join(u','));
  for (const TFileEntry& row : rows) {
    const bool sizeKnown = row.Size >= 0;
    const QString fields[] = {
        CsvField(row.Name),
        CsvField(row.Digest),
        CsvField(sizeKnown ? QString::number(row.Size) : QString()),
        CsvField(row.FileType),
        CsvField(sizeKnown ? texts.Modified(row.Modified) : QString()),
        CsvField(row.Path),
    };
    out.AddLine(QStringList(std::begin(fields), std::end(fields)).join(u','));
  }
  return out.Take();
}

}  // namespace velk
