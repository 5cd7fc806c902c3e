#include "lists/csv_writer.h"

#include "lists/list_output.h"

namespace velk {

TCsvCaptions EnglishCsvCaptions(const QString& digestCaption) {
  return {QStringLiteral("Name"), digestCaption, QStringLiteral("Size"), QStringLiteral("Type"),
          QStringLiteral("Modified"), QStringLiteral("Path")};
}

namespace {

// Spreadsheets take a cell that starts with one of these for a formula and run it, so a file
// named =HYPERLINK(...) would become a link; a leading "'" makes them show the cell as text.
bool OpensFormula(QStringView text) {
  if (text.isEmpty()) return false;
  switch (text[0].unicode()) {
    case u'=': case u'+': case u'-': case u'@': case u'\t': case u'\r':
      return true;
    default:
      return false;
  }
}

// CsvField appended in place: a million rows make six million fields.
void AppendField(QString& line, QStringView text) {
  if (!line.isEmpty()) line += u',';
  line += u'"';
  if (OpensFormula(text)) line += u'\'';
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

QString CsvField(const QString& text) {
  QString field;
  AppendField(field, text);
  return field;
}

QByteArray CsvBytes(const TFileList& rows, const TCsvCaptions& captions, const TLocaleText& texts) {
  TListOutput out;
  out.AddLine(QStringLiteral("sep=,"));
  // Captions come from language files, which are outside input like file names.
  QString line;
  for (const QString& caption : captions) AppendField(line, caption);
  out.AddLine(line);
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
