#include "core/size_text.h"

namespace velk {

QString ShortByteSizeText(int64_t bytes, const QLocale& locale, const TSizeUnits& units) {
  if (bytes < 0) return {};
  if (bytes < 1024) return QString::number(bytes) + u' ' + units.Bytes.For(bytes, units.Rule);
  // The unit is the largest power of 1024 the size reaches; hundredths of it are counted in
  // integers so nothing rounds up across a boundary.
  int unit = 0;
  while (unit < 5 && uint64_t(bytes) >> (10 * (unit + 2)) != 0) ++unit;
  const uint64_t hundredths = uint64_t((unsigned __int128)bytes * 100 >> (10 * (unit + 1)));
  QString number;
  if (hundredths >= 10000) {
    number = QString::number(hundredths / 100);
  } else if (hundredths >= 1000) {
    number = QString::number(hundredths / 100) + locale.decimalPoint() + QString::number(hundredths / 10 % 10);
  } else {
    number = QString::number(hundredths / 100) + locale.decimalPoint() +
             QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
  }
  return number + u' ' + units.Multiples[size_t(unit)];
}

}  // namespace velk
