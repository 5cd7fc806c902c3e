#pragma once
// A language file: an INI text whose section "frmMain" gives texts by key. Read by our own
// reader, since the desktop's INI dialects differ from this one (keys here match without
// regard to case, and "%" and "\" are plain characters).

#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace velk {

// The longest text taken from a value; the rest is dropped.
constexpr qsizetype kMaxLanguageText = 2047;

// The values of section "frmMain" (matched without regard to case), by key in lower case.
// Each value is trimmed, loses one pair of enclosing quotes, ends before a NUL and keeps at most
// kMaxLanguageText characters; the first line of a key counts. UTF-16 LE with a byte order
// mark, otherwise UTF-8 (with or without one), invalid bytes read as U+FFFD.
QHash<QString, QString> ReadLanguageSection(QByteArrayView bytes);

}  // namespace velk
