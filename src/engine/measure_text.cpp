#include "engine/measure_text.h"

namespace velk {
namespace {

// QString::number writes '.' and never groups digits; only the separator is the user's.
QString Fixed(double value, int decimals, QChar decimalSeparator) {
  QString text = QString::number(value, 'f', decimals);
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

}  // namespace

QString EntropyText(double bits, QChar decimalSeparator) { return Fixed(bits, 16, decimalSeparator); }

QString PercentText(double percent, QChar decimalSeparator) {
  return Fixed(percent, 2, decimalSeparator) + QLatin1Char('%');
}

}  // namespace velk
