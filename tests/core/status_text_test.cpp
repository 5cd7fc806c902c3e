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
  const std::pair<int64_t, const char16_t*> counts[] = {{1, u"Всего: 1 файл, 3 bytes"},
                                                        {3, u"Всего: 3 файла, 3 bytes"},
                                                        {5, u"Всего: 5 файлов, 3 bytes"},
                                                        {13, u"Всего: 13 файлов, 3 bytes"},
                                                        {1021, u"Всего: 1,021 файл, 3 bytes"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(ListPanelText(count, 3, russian, us), text);
  EXPECT_EQ(ProgressPanelText(0, 0), u"0%");
  EXPECT_EQ(ProgressPanelText(2, 3), u"66%");
  EXPECT_EQ(ProgressPanelText(3, 3), u"100%");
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
  for (const auto& c : cases) EXPECT_EQ(FileProgressSuffix(c.Bytes, c.Size, c.Milliseconds), QString::fromUtf16(c.Text)) << c.Bytes;
}

}  // namespace
}  // namespace velk
