#pragma once
// How long a text from a language may be where the window shows it. A value may hold 2,047
// characters; a caption that long pushes every menu into the menu bar's overflow.

#include <QString>

namespace velk {

constexpr qsizetype kMaxCaptionLength = 100;  // menus, toolbar, columns, status bar
constexpr qsizetype kMaxTipLength = 1000;     // tool tips

// `text` when it has at most `limit` characters, else its start and "…", `limit` characters in
// all (a character outside the Basic Multilingual Plane is kept whole or not at all).
QString Shortened(const QString& text, qsizetype limit);

}  // namespace velk
