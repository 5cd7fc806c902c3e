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
}

}  // namespace
}  // namespace velk
