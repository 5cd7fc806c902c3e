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

namespace {

// CsvField appended in place: a million rows make six million fields.
void AppendField(QString& line, QStringView text) {
  if (!line.isEmpty()) line += u',';
  line += u'"';
  if (text.contains(u'"')) {
    for (QChar c : text) {
      line += c;
      if (c == u'"') line += c;
    }
  } else {
    line += text;
  }
  line += u'"';
}

}  // namespace

QByteArray CsvBytes(const FileList& rows, const TCsvCaptions& captions, const TLocaleText& texts) {
  TListOutput out;
  out.AddLine(QStringLiteral("sep=,"));
  QStringList header;
  for (const QString& caption : captions) header.append(CsvField(caption));
  out.AddLine(header.join(u','));
  QString line;
  for (const TFileEntry& row : rows) {
    const bool sizeKnown = row.Size >= 0;
    line.resize(0);  // keeps its capacity for the next row
    AppendField(line, row.Name);
    AppendField(line, row.Digest);
    AppendField(line, sizeKnown ? QString::number(row.Size) : QString());
    AppendField(line, row.FileType);
    AppendField(line, sizeKnown ? texts.Modified(row.Modified) : QString());
    AppendField(line, row.Path);
    out.AddLine(line);
  }
  return out.Take();
}

}  // namespace velk
