#pragma once
// The CSV table Save As writes for spreadsheets: Name, digest, Size, Type, Modified and Path
// of every row.

#include <QByteArray>
#include <QString>
#include <array>

#include "core/file_entry.h"
#include "core/locale_text.h"

namespace velk {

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

}  // namespace velk
