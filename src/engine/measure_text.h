#pragma once
// The texts the content measures show in the digest column. The decimal separator is the user's,
// read once on the main thread and handed to the workers; there is never a thousands separator.

#include <QChar>
#include <QString>

namespace velk {

// Bits per byte with exactly sixteen decimals: "7.9999871203410000".
QString EntropyText(double bits, QChar decimalSeparator);

// A percentage with two decimals and the sign: "100.04%".
QString PercentText(double percent, QChar decimalSeparator);

}  // namespace velk
