/*
 * Checks that ReadLanguageSection turns the bytes of a language file into a map of texts from the
 * frmMain section only, keyed by lowercased key, across encodings, quoting, blanks, NUL bytes and
 * duplicate keys. It also checks that long values are cut to kMaxLanguageText. Shortened is
 * checked to keep texts within a limit by ending them in an ellipsis, without splitting a
 * surrogate pair.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "lang/language_file.h"

namespace velk {
namespace {

// Builds UTF-16 LE bytes behind the FF FE byte order mark, low byte first, so 'A' (0x41) becomes
// 41 00; oddByte adds one stray byte to give an odd length.
QByteArray Utf16Le(const QString& text, bool oddByte = false) {
  QByteArray bytes("\xFF\xFE");
  for (QChar c : text) bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
  if (oddByte) bytes += 'x';
  return bytes;
}

TEST(LanguageFile, SectionKeysAndValues) {
  struct Case {
    const char* why;
    QByteArray file;
    QHash<QString, QString> texts;
  };
  const Case cases[] = {
      {"plain", "[frmMain]\nmiFile=Fichier\n", {{u"mifile"_qs, u"Fichier"_qs}}},
      {"case of section and key, CR LF, blanks",
       "[ FRMMAIN ]\r\n  MIFILE  =   Datei  \r\n", {{u"mifile"_qs, u"Datei"_qs}}},
      {"one pair of quotes", "[frmMain]\na=\"  x  \"\nb='y'\nc=\"\"z\"\"\nd=\"open\n",
       {{u"a"_qs, u"  x  "_qs}, {u"b"_qs, u"y"_qs}, {u"c"_qs, u"\"z\""_qs}, {u"d"_qs, u"\"open"_qs}}},
      {"empty value is a text", "[frmMain]\nmiExit=\n", {{u"miexit"_qs, QString()}}},
      {"other sections and lines", "a=0\n[other]\nb=1\n[frmMain]\n; c=2\nnoequals\n=3\nd=4\n[x]\ne=5\n",
       {{u"d"_qs, u"4"_qs}}},
      {"first of a key counts", "[frmMain]\nk=1\nK=2\n", {{u"k"_qs, u"1"_qs}}},
      {"value ends at NUL", QByteArray("[frmMain]\nk=ab\0cd\n", 18), {{u"k"_qs, u"ab"_qs}}},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[frmMain]\nmiFile=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\n",
       {{u"mifile"_qs, u"Файл"_qs}}},
      {"invalid UTF-8 is replaced", "[frmMain]\nk=a\xFF" "b\n", {{u"k"_qs, u"a\uFFFDb"_qs}}},
      {"UTF-16 LE", Utf16Le(u"[frmMain]\r\nmiFile=Файл\r\n"_qs), {{u"mifile"_qs, u"Файл"_qs}}},
      {"UTF-16 LE of odd length", Utf16Le(u"[frmMain]\nk=v"_qs, true), {{u"k"_qs, u"v"_qs}}},
      {"no section", "miFile=x\n", {}},
  };
  // The whole map is compared, so any extra or missing key fails the case.
  for (const Case& c : cases) EXPECT_EQ(ReadLanguageSection(c.file), c.texts) << c.why;
}

TEST(LanguageFile, LongValuesAreCut) {
  // The value is 1 << 20 characters long and is cut to exactly kMaxLanguageText characters, with
  // no ellipsis added.
  const QByteArray line = "[frmMain]\nk=" + QByteArray(1 << 20, 'x') + "\n";
  EXPECT_EQ(ReadLanguageSection(line).value(u"k"_qs), QString(kMaxLanguageText, u'x'));
}

TEST(TextLimits, LongTextsEndInAnEllipsisAtTheLimit) {
  const QString ellipsis(u'\u2026');
  const QString face = QString::fromUtf16(u"\U0001F600");  // two UTF-16 units
  struct Case {
    const char* Why;
    QString Text;
    qsizetype Limit;
    QString Expected;
  };
  // With a limit of 10, twelve units of 8 c, a pair and dd would keep 9 units plus an ellipsis;
  // the 9th unit is a lone high surrogate, so it is dropped too. With 7 c, the pair ends at unit 9
  // and stays.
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
    // The result never exceeds Limit; for example, 101 characters at a limit of 100 become 99 plus
    // the ellipsis.
    EXPECT_EQ(Shortened(c.Text, c.Limit), c.Expected);
  }
}

}  // namespace
}  // namespace velk
