#include <gtest/gtest.h>

#include "lists/clipboard_text.h"
#include "support/qt_print.h"

namespace velk {
namespace {

TEST(ClipboardText, DigestCandidates) {
  const QString digest = u"CBF43926"_qs;
  const std::pair<QString, QString> cases[] = {
      {u"CBF43926"_qs, digest},
      {u"  CBF43926\r\n"_qs, digest},                     // trimmed
      {u"CRC-32: CBF43926"_qs, digest},                   // a label and its colon
      {u"ab:CBF43926"_qs, digest},                        // a colon at the third character ends a label
      {u"C:\\Data\\x 1"_qs, u"C:\\Data\\x1"_qs},          // a drive letter's colon stays, blanks go
      {u"a:b c"_qs, u"a:bc"_qs},                          // at the second character too
      {u"CBF4 3926 \t"_qs, digest},                       // groups become one digest
      {u"xy: a\tb"_qs, u"a\tb"_qs},                       // only blanks are removed inside
      {QString(), QString()},
      {u"label: first: second"_qs, u"first:second"_qs},  // only the first colon counts
  };
  for (const auto& [text, candidate] : cases) EXPECT_EQ(ClipboardDigestFromText(text), candidate) << text.toStdString();
}

// The text is cut to 256 characters before the colon is looked for.
TEST(ClipboardText, OnlyTheFirst256CharactersCount) {
  const QString text = QString(260, u'a') + u": tail"_qs;
  EXPECT_EQ(ClipboardDigestFromText(text), QString(256, u'a'));
  const QString longDigest = u"xy: "_qs + QString(300, u'F');
  EXPECT_EQ(ClipboardDigestFromText(longDigest), QString(252, u'F'));
}

}  // namespace
}  // namespace velk
