#include <gtest/gtest.h>

#include <QFile>

#include "lists/csv_writer.h"

namespace velk {
namespace {

TEST(CsvWriter, Quoting) {
  const std::pair<QString, QString> cases[] = {
      {u""_qs, u"\"\""_qs},
      {u"plain"_qs, u"\"plain\""_qs},
      {u"a \"b\", c"_qs, u"\"a \"\"b\"\", c\""_qs},
      {u"line\r\nbreak;"_qs, u"\"line\r\nbreak;\""_qs},
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field);
}

TEST(CsvWriter, ExactBytes) {
  TFileEntry photo(u"/data/photos/a.jpg"_qs);
  photo.Name = u"a.jpg"_qs;
  photo.Digest = u"q83v"_qs;
  photo.Size = 1234567;
  photo.FileType = u"JPEG image"_qs;
  photo.Modified = 133803038450000000;  // 2025-01-02 15:04:05 UTC

  TFileEntry quoted(u"/data/say \"cheese\", please.png"_qs);
  quoted.Name = u"say \"cheese\", please.png"_qs;
  quoted.Size = 0;
  quoted.FileType = u"PNG image"_qs;
  quoted.Modified = 133536384000000000;  // 2024-02-29 00:00:00 UTC: the date alone

  TFileEntry locked(u"/data/locked.jpg"_qs);
  locked.Name = u"locked.jpg"_qs;
  locked.Digest = u"Permission denied"_qs;
  locked.State = fsError;
  locked.Size = -1;
  locked.Modified = 133803038450000000;  // not shown without a size

  const TLocaleText german(QLocale(QLocale::German, QLocale::Germany), QTimeZone::utc());
  QFile expected(QStringLiteral(VELK_TEST_DATA "/saved_csv/expected.csv"));
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(CsvBytes({photo, quoted, locked}, EnglishCsvCaptions(u"SHA-256 (Base64)"_qs), german), expected.readAll());
}

}  // namespace
}  // namespace velk
