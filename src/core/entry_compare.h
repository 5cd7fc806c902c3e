#pragma once
// The order of rows when the list is sorted by a column: each column has a chain of keys
// that decides every pair, so a sort gives one order whatever the order before it.

#include <QString>

#include "core/file_entry.h"

namespace velk {

// Where a file name's extension begins (its last dot), or the name's length when it has none:
// no dot, or a colon or backslash after the last dot.
qsizetype ExtensionStart(QStringView name);

// File names by extension first (the part from the last dot, none when a colon or backslash
// follows that dot), then by the rest; both as ASCII-folded text. <0, 0 or >0.
int CompareNames(QStringView a, QStringView b);

// Three-way comparison of two rows under the key chain of column `column` (a TColumnId);
// negative when `a` goes first. The whole chain is reversed when `descending`. Any other
// column (-1, unsorted) makes every pair equal.
int CompareEntries(const TFileEntry& a, const TFileEntry& b, int column, bool descending);

}  // namespace velk
