#include <gtest/gtest.h>

#include <QFile>

#include "lists/checksum_list_writer.h"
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

// A cell a spreadsheet would run as a formula is written after a "'"; only the first character
// decides.
TEST(CsvWriter, FormulasAreWrittenAsText) {
  const std::pair<QString, QString> cases[] = {
      {u"=HYPERLINK(\"http://x\")"_qs, u"\"'=HYPERLINK(\"\"http://x\"\")\""_qs},
      {u"+1"_qs, u"\"'+1\""_qs},
      {u"-rf"_qs, u"\"'-rf\""_qs},
      {u"@SUM(A1)"_qs, u"\"'@SUM(A1)\""_qs},
      {u"\tcmd"_qs, u"\"'\tcmd\""_qs},
      {u"\rcmd"_qs, u"\"'\rcmd\""_qs},
      {u" =1"_qs, u"\" =1\""_qs},      // a blank first: text already
      {u"a=b-c"_qs, u"\"a=b-c\""_qs},  // inside the text: harmless
      {u"'=1"_qs, u"\"'=1\""_qs},      // an apostrophe first: text already
  };
  for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text.toStdString();

  // Every column and the captions, which a language file may set to anything.
  TFileEntry row(u"/data/-x"_qs);
  row.Name = u"=cmd|' /C calc'!A0"_qs;
  row.Digest = u"+ZG9n"_qs;  // Base64 digests may start with "+"
  row.Size = 1;
  row.FileType = u"@file"_qs;
  const TLocaleText english(QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
  TCsvCaptions captions = EnglishCsvCaptions(u"SHA-256"_qs);
  captions[0] = u"=1+1"_qs;
  const QList<QByteArray> lines = CsvBytes({row}, captions, english).split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[1], QByteArray("\"'=1+1\",\"SHA-256\",\"Size\",\"Type\",\"Modified\",\"Path\"\r"));
  EXPECT_TRUE(lines[2].startsWith("\"'=cmd|' /C calc'!A0\",\"'+ZG9n\",\"1\",\"'@file\",\"")) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].endsWith("\",\"/data/-x\"\r"));
  // A checksum list is no spreadsheet: its names stay exact.
  EXPECT_EQ(ChecksumLine(row, row.Name), u"+ZG9n *=cmd|' /C calc'!A0"_qs);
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
