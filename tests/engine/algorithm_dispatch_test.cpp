#include <gtest/gtest.h>

#include "engine/algorithm_dispatch.h"

namespace velk {
namespace {

TEST(MeasureText, EntropyHasSixteenDecimalsAndTheGivenSeparator) {
  struct Case {
    double bits;
    QChar separator;
    const char* text;
  };
  const Case cases[] = {
      {0.0, u'.', "0.0000000000000000"},  // an empty file or one repeated byte
      {8.0, u'.', "8.0000000000000000"},
      {1.0 / 3.0, u'.', "0.3333333333333333"},
      {7.5, u',', "7,5000000000000000"},
      {0.25, u'\u066B', "0\u066B2500000000000000"},  // a separator outside ASCII survives
  };
  for (const Case& c : cases) EXPECT_EQ(EntropyText(c.bits, c.separator), QString::fromUtf8(c.text)) << c.text;
}

TEST(MeasureText, PercentHasTwoDecimalsNoGroupingAndTheSign) {
  struct Case {
    double percent;
    QChar separator;
    const char* text;
  };
  const Case cases[] = {
      {1500.0, u'.', "1500.00%"},        // an empty file under LZ4: no thousands separator
      {1300.0, u',', "1300,00%"},        // and under Zstd with a comma
      {100.0002, u',', "100,00%"},       // random data, rounded down
      {12.345678, u'.', "12.35%"},       // rounded up
      {2000.0, u'.', "2000.00%"},        // a one-byte file under LZ4: 15 + 1 + 4 bytes
  };
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.percent, c.separator), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace
}  // namespace velk
