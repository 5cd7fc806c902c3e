/*
 * Checks that LoadQtTexts loads Qt's own Russian texts for "ru", and refuses other English codes,
 * an empty code, a path and a file-like name, leaving the translator empty.
 */
#include <gtest/gtest.h>

#include <QTranslator>

#include "lang/qt_texts.h"

namespace velk {
namespace {

TEST(QtTexts, QtsOwnTextsLoadForRussianAndNeverForEnglishOrAPath) {
  QTranslator russian;
  ASSERT_TRUE(LoadQtTexts(russian, u"ru"));
  EXPECT_EQ(russian.translate("QPlatformTheme", "Cancel"), u"Отмена");
  for (const char16_t* code : {u"en", u"en_GB", u"", u"../../../tmp/x", u"qtbase_ru"}) {
    QTranslator none;
    EXPECT_FALSE(LoadQtTexts(none, code)) << QString::fromUtf16(code).toStdString();
    EXPECT_TRUE(none.isEmpty());
  }
}

}  // namespace
}  // namespace velk
