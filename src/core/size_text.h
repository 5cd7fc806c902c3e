#pragma once
// Sizes as the list and the status bar show them.

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>

#include "core/plural.h"

namespace velk {

// The words of a size, replaced when the interface language changes. English says "bytes" for
// one byte too, as the size texts always have.
struct TSizeUnits {
  TPluralText Bytes{QStringLiteral("bytes"), QStringLiteral("bytes"), QStringLiteral("bytes")};
  std::array<QString, 6> Multiples{QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"),
                                   QStringLiteral("TB"), QStringLiteral("PB"), QStringLiteral("EB")};
  TPluralRule Rule = prOneOther;
};

// "0 bytes", "999 bytes", "1.50 KB", "15.2 MB", "153 MB": three significant digits (cut, not
// rounded, so a value never reads as the next unit), steps of 1024, the locale's decimal
// separator. Empty for a negative size.
QString ShortByteSizeText(int64_t bytes, const QLocale& locale, const TSizeUnits& units = {});

}  // namespace velk
