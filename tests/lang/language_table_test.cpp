#include <gtest/gtest.h>

#include <QSet>

#include "lang/language_table.h"

namespace velk {
namespace {

// Language files name the first 51 keys in their order; later keys come after them.
TEST(LanguageTable, KeysEachOnceTheFirstFiftyOneFirst) {
  QSet<QString> keys;
  for (const TLanguageEntry& entry : LanguageTable()) keys.insert(QString::fromLatin1(entry.Key));
  EXPECT_EQ(keys.size(), qsizetype(LanguageTable().size()));
  ASSERT_GT(LanguageTable().size(), 51u);
  EXPECT_EQ(QString::fromLatin1(LanguageTable().front().Key), u"miVelkLng");
  EXPECT_EQ(LanguageTable().front().Russian, nullptr);
  EXPECT_EQ(QString::fromLatin1(LanguageTable()[50].Key), u"sbFiles");
  for (const TLanguageEntry& entry : LanguageTable().subspan(1)) EXPECT_NE(entry.Russian, nullptr) << entry.Key;
}

}  // namespace
}  // namespace velk
