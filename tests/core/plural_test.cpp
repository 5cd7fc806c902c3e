/*
 * PluralFormOf picks one, few or many for a count under a rule, PluralRuleOf chooses the rule from
 * a language code, and CountedText takes the count's form and puts the count's text into every %1
 * in it. The East Slavic rule looks at the last two digits and ignores the sign, so -2 is "few";
 * the one-other rule gives "one" to 1 alone and "many" to all else.
 */
#include <gtest/gtest.h>

#include "core/plural.h"

namespace velk {
namespace {

TEST(Plural, FormsFollowTheLastTwoDigitsInRussianAndOneInEnglish) {
  struct Case {
    int64_t count;
    TPluralForm russian;
    TPluralForm english;
  };
  const Case cases[] = {
      {0, pfMany, pfMany},
      {1, pfOne, pfOne},
      {2, pfFew, pfMany},
      {4, pfFew, pfMany},
      {5, pfMany, pfMany},
      {11, pfMany, pfMany},  // 11 to 14 take "many" whatever their last digit
      {12, pfMany, pfMany},
      {14, pfMany, pfMany},
      {21, pfOne, pfMany},
      {22, pfFew, pfMany},
      {25, pfMany, pfMany},
      {101, pfOne, pfMany},
      {111, pfMany, pfMany},
      {112, pfMany, pfMany},
      {1004, pfFew, pfMany},
      {-2, pfFew, pfMany},
      {INT64_MIN, pfMany, pfMany},  // ...808
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(PluralFormOf(c.count, prEastSlavic), c.russian);
    EXPECT_EQ(PluralFormOf(c.count, prOneOther), c.english);
  }
}

TEST(Plural, TheRuleFollowsTheLanguageCode) {
  // Case, blanks around the code and a part after an underscore are ignored, but "rus" and "r"
  // fall back to the one-other rule.
  for (const char16_t* code : {u"ru", u"RU", u"uk_UA", u" be "}) EXPECT_EQ(PluralRuleOf(code), prEastSlavic);
  for (const char16_t* code : {u"en", u"de", u"", u"rus", u"r"}) EXPECT_EQ(PluralRuleOf(code), prOneOther);
}

TEST(Plural, CountedTextsReplaceEveryPlaceholder) {
  const TPluralText forms{u"%1 строка"_qs, u"%1 строки (%1)"_qs, u"строк"_qs};
  EXPECT_EQ(CountedText(1, u"1"_qs, forms, prEastSlavic), u"1 строка");
  EXPECT_EQ(CountedText(3, u"3"_qs, forms, prEastSlavic), u"3 строки (3)");
  EXPECT_EQ(CountedText(5, u"5"_qs, forms, prEastSlavic), u"строк");  // no placeholder: as it is
  EXPECT_EQ(CountedText(3, u"3"_qs, forms, prOneOther), u"строк");
}

}  // namespace
}  // namespace velk
