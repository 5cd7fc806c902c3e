#pragma once
// The two flavours of text comparison VELK uses: exact (equal UTF-16 code units) and
// ASCII-case-insensitive (only a..z folded to A..Z, then code-unit order).

#include <QLocale>
#include <QString>

namespace velk {

// Equality with only the ASCII letters folded.
bool SameTextAsciiCI(const QString& a, const QString& b);

// Code-unit order after folding a..z to A..Z; a prefix sorts first. <0, 0 or >0.
int CompareTextAsciiCI(QStringView a, QStringView b);

// A..Z turned into a..z; every other character is kept.
QString AsciiLowerCase(const QString& s);

// Whether `text` contains `part`, compared on both texts' upper-case forms under `locale`.
bool ContainsUpperCase(QStringView text, QStringView part, const QLocale& locale);

// Removes leading and trailing characters whose code is 32 or less.
QString TrimControls(const QString& s);
QStringView TrimControls(QStringView s);

}  // namespace velk
