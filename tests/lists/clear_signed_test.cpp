/*
 * Checks that SignedTextLines keeps only the signed text of a clear-signed block. Armour lines,
 * the header lines with the blank line after them, and everything from the signature onward come
 * back as empty lines, and dash-escaped lines lose their leading "- ". In every case the expected
 * list has as many lines as the input, so each output line stays at its input line's position.
 */
#include <gtest/gtest.h>

#include "lists/clear_signed.h"

namespace velk {
namespace {

TEST(ClearSigned, OnlyTheSignedTextIsRead) {
  const QString begin = u"-----BEGIN PGP SIGNED MESSAGE-----"_qs, signature = u"-----BEGIN PGP SIGNATURE-----"_qs,
                end = u"-----END PGP SIGNATURE-----"_qs;
  struct Case {
    const char* why;
    QStringList lines, text;
  };
  // Armour lines still count with trailing blanks or a tab, but not after a leading blank. A
  // header-like line after the signature is emptied too. With no END line, everything after the
  // signature stays empty.
  const Case cases[] = {
      {"no armour: unchanged", {u"a"_qs, u""_qs, u"- b"_qs}, {u"a"_qs, u""_qs, u"- b"_qs}},
      {"headers, the blank after them and the signature emptied; dashes unescaped",
       {begin, u"Hash: SHA256"_qs, u""_qs, u"a"_qs, u"- -b"_qs, u"-c"_qs, u""_qs, signature, u""_qs, u"iQEz"_qs,
        u"=Wx"_qs, end},
       {u""_qs, u""_qs, u""_qs, u"a"_qs, u"-b"_qs, u"-c"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs}},
      {"several headers, armour lines with trailing blanks, text around the block",
       {u"x"_qs, begin + u"  "_qs, u"Hash: SHA1"_qs, u"Hash: SHA256"_qs, u" "_qs, u"a"_qs, signature + u"\t"_qs,
        u"Hash: not a header"_qs, end, u"y"_qs},
       {u"x"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u"a"_qs, u""_qs, u""_qs, u""_qs, u"y"_qs}},
      {"a signature never closed hides the rest", {begin, u""_qs, u"a"_qs, signature, u"b"_qs},
       {u""_qs, u""_qs, u"a"_qs, u""_qs, u""_qs}},
      {"an armour line inside other text is no armour", {u" "_qs + begin, u"a"_qs}, {u" "_qs + begin, u"a"_qs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // SignedTextLines takes string views, so the views point into c.lines. Each result is turned
    // into a QString before the case ends.
    const QList<QStringView> lines(c.lines.begin(), c.lines.end());
    QStringList text;
    for (QStringView line : SignedTextLines(lines)) text.append(line.toString());
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
}  // namespace velk
