/*
 * Checks Shortened on a table of cases. A text within the limit comes back unchanged. A longer one
 * keeps limit minus one UTF-16 units and ends in an ellipsis. A surrogate pair is never split.
 */
#include <gtest/gtest.h>

#include "lang/text_limits.h"

namespace velk {
namespace {

TEST(TextLimits, LongTextsEndInAnEllipsisAtTheLimit) {
  const QString ellipsis(u'\u2026');
  const QString face = QString::fromUtf16(u"\U0001F600");  // two UTF-16 units
  struct Case {
    const char* Why;
    QString Text;
    qsizetype Limit;
    QString Expected;
  };
  // As a worked case, 8 "c" plus the pair make 10 units, and the cut after 9 units falls inside
  // the pair. The pair is then dropped, leaving 8 units before the ellipsis, one short of the
  // limit.
  const Case cases[] = {
      {"shorter: as it is", u"File"_qs, 100, u"File"_qs},
      {"exactly the limit: as it is", QString(100, u'a'), 100, QString(100, u'a')},
      {"one more: cut", QString(101, u'a'), 100, QString(99, u'a') + ellipsis},
      {"a tip", QString(2047, u'b'), 1000, QString(999, u'b') + ellipsis},
      {"a pair across the cut is dropped whole", QString(8, u'c') + face + u"dd"_qs, 10, QString(8, u'c') + ellipsis},
      {"a pair before the cut stays", QString(7, u'c') + face + u"dd"_qs, 10, QString(7, u'c') + face + ellipsis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(Shortened(c.Text, c.Limit), c.Expected);
  }
}

}  // namespace
}  // namespace velk
