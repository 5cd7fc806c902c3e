#pragma once
// Sizes as the list and the status bar show them.

#include <QLocale>
#include <QString>
#include <cstdint>

namespace velk {

// "0 bytes", "999 bytes", "1.50 KB", "15.2 MB", "153 MB": three significant digits (cut, not
// rounded, so a value never reads as the next unit), steps of 1024, the locale's decimal
// separator. Empty for a negative size.
QString ShortByteSizeText(int64_t bytes, const QLocale& locale);

}  // namespace velk
