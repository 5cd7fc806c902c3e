/*
 * The selection and list panels stay empty for no files, the progress panel always shows its
 * counts, and file counts take the plural form that TStatusWords's rule picks. FileProgressSuffix
 * adds a percent, cut down, once a file has been read for a second; CurrentFileText shortens a
 * path to the room left after the widest such suffix; VerdictParts lists the verified, failed and
 * unreadable counts above zero for VerdictPanelText to join.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "core/status_text.h"

namespace velk {
namespace {

TEST(StatusText, Panels) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const TStatusWords words;
  EXPECT_EQ(SelectionPanelText(0, 0, words, us), QString());
  EXPECT_EQ(SelectionPanelText(1, 1536, words, us), u"Selected 1 file, 1.50 KB");
  EXPECT_EQ(SelectionPanelText(2, 1572864, words, us), u"Selected 2 files, 1.50 MB");
  EXPECT_EQ(ListPanelText(0, 0, words, us), QString());
  EXPECT_EQ(ListPanelText(1204, 3768871403LL, words, us), u"Total 1,204 files, 3.51 GB");
  TStatusWords russian;
  russian.Total = QStringLiteral("Всего:");
  russian.Files = {u"файл"_qs, u"файла"_qs, u"файлов"_qs};
  russian.Rule = prEastSlavic;
  // The form follows the count's last digits, so 1021 takes the singular; grouping and the size
  // stay those of the US locale and the default words.
  const std::pair<int64_t, const char16_t*> counts[] = {{1, u"Всего: 1 файл, 3 bytes"},
                                                        {3, u"Всего: 3 файла, 3 bytes"},
                                                        {5, u"Всего: 5 файлов, 3 bytes"},
                                                        {13, u"Всего: 13 файлов, 3 bytes"},
                                                        {1021, u"Всего: 1,021 файл, 3 bytes"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(ListPanelText(count, 3, russian, us), text);
  EXPECT_EQ(ProgressPanelText(0, 0, words, us), u"0 of 0 files");
  EXPECT_EQ(ProgressPanelText(2, 3, words, us), u"2 of 3 files");
  EXPECT_EQ(ProgressPanelText(1, 1, words, us), u"1 of 1 file");
  EXPECT_EQ(FilesText(12345, words, us), u"12,345 files");
  EXPECT_EQ(FilesText(1, words, us), u"1 file");
}

TEST(StatusText, ABigFileShowsHowFarItIsReadAfterASecond) {
  const struct {
    int64_t Bytes, Size, Milliseconds;
    const char16_t* Text;
  } cases[] = {
      {37, 100, 999, u""},          // not yet a second
      {37, 100, 1000, u" \u2014 37%"},
      {0, 4LL << 30, 5000, u" \u2014 0%"},
      {(4LL << 30) - 1, 4LL << 30, 5000, u" \u2014 99%"},  // never 100% before the end
      {200, 100, 5000, u" \u2014 100%"},  // a file that grew while read
      {37, -1, 5000, u""},          // a stream: no size
      {0, 0, 5000, u""},            // an empty file
  };
  // The percent is the bytes read times 100 over the size, cut down and capped at 100; nothing
  // shows below 1000 milliseconds or without a positive size.
  for (const auto& c : cases) EXPECT_EQ(FileProgressSuffix(c.Bytes, c.Size, c.Milliseconds), QString::fromUtf16(c.Text)) << c.Bytes;
}

// The path beside a big file's percent keeps its folders while the percent grows from nothing
// to three digits: the room the path is shortened to is the same at every look.
TEST(StatusText, TheCurrentFilesPathStaysAsTheFileIsRead) {
  const QString path = u"/home/u/a/b/big.iso"_qs;
  const auto fits = [](const QString& text) { return text.size() <= 24; };
  const struct {
    int64_t Bytes, Milliseconds;
    const char16_t* Text;
  } looks[] = {
      {0, 0, u"/.../a/b/big.iso"},  // before a second: no percent yet, its room kept
      {9, 1000, u"/.../a/b/big.iso \u2014 9%"},
      {10, 1500, u"/.../a/b/big.iso \u2014 10%"},
      {100, 2000, u"/.../a/b/big.iso \u2014 100%"},
  };
  // The widest suffix, " — 100%", has seven units, so the path is shortened to 24 - 7 = 17:
  // "/.../a/b/big.iso" has 16, the next longer step 18.
  for (const auto& look : looks)
    EXPECT_EQ(CurrentFileText(path, look.Bytes, 100, look.Milliseconds, fits), QString::fromUtf16(look.Text)) << look.Bytes;
  // A file that shows no percent (a stream, an empty file) keeps no room for one.
  EXPECT_EQ(CurrentFileText(path, 0, -1, 5000, fits), path);
  // Without a percent the whole 19-unit path fits in 24.
  EXPECT_EQ(CurrentFileText(path, 0, 0, 5000, fits), path);
}

TEST(StatusText, VerdictPartsAreTheCountsAboveZero) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const TStatusWords words;
  const auto parts = VerdictParts({.Verified = 1204, .Failed = 1, .Unreadable = 2, .Targeted = 9}, words, us);
  // Unreadable rows appear with the state fsError, and Targeted never becomes a part of its own.
  EXPECT_EQ(parts, (std::vector<TVerdictPart>{{fsVerified, 1204, u"1,204 verified"_qs},
                                              {fsFailed, 1, u"1 failed"_qs},
                                              {fsError, 2, u"2 could not be read"_qs}}));
  EXPECT_EQ(VerdictPanelText(parts), u"1,204 verified, 1 failed, 2 could not be read");
  EXPECT_EQ(VerdictPanelText(VerdictParts({.Failed = 3, .Targeted = 3}, words, us)), u"3 failed");
  EXPECT_EQ(VerdictPanelText(VerdictParts({.Targeted = 3}, words, us)), QString());

  TStatusWords russian;
  russian.Verified = {u"проверен %1 файл"_qs, u"проверены %1 файла"_qs, u"проверено %1 файлов"_qs};
  russian.Rule = prEastSlavic;
  const QLocale ru(QLocale::Russian, QLocale::Russia);
  EXPECT_EQ(VerdictPanelText(VerdictParts({.Verified = 22}, russian, ru)), u"проверены 22 файла");
  // The Russian locale groups thousands with a no-break space, and 12345 ends in 45, so it takes
  // the "many" form.
  EXPECT_EQ(VerdictPanelText(VerdictParts({.Verified = 12345}, russian, ru)), u"проверено 12\u00a0345 файлов");
}

}  // namespace
}  // namespace velk
