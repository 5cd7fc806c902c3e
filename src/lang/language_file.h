#pragma once
// A language file: an INI text whose section "frmMain" gives texts by key. Read by our own
// reader, since the desktop's INI dialects differ from this one (keys here match without
// regard to case, and "%" and "\" are plain characters).
// Its texts are cut twice: to what a value may hold as they are read, and to what the window
// shows where they go.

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

// How long a text from a language may be where the window shows it: a caption of kMaxLanguageText
// characters pushes every menu into the menu bar's overflow.
constexpr qsizetype kMaxCaptionLength = 100;  // menus, toolbar, columns, status bar
constexpr qsizetype kMaxTipLength = 1000;     // tool tips

// `text` when it has at most `limit` characters, else its start and "…", `limit` characters in
// all (a character outside the Basic Multilingual Plane is kept whole or not at all).
QString Shortened(const QString& text, qsizetype limit);

}  // namespace velk
