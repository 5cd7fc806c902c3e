#include <gtest/gtest.h>

#include "lists/list_text.h"
#include "platform/native_path.h"

namespace velk {
namespace {

TEST(ListText, Decoding) {
  struct Case {
    const char* why;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9", u"caf\u00E9"_qs},
      {"UTF-8 without mark", "caf\xC3\xA9\r\n", u"caf\u00E9\r\n"_qs},
      {"only a mark", "\xEF\xBB\xBF", u""_qs},
      {"UTF-16 little-endian", QByteArray("\xFF\xFE" "a\0\xE9\0", 6), u"a\u00E9"_qs},
      {"UTF-16 big-endian", QByteArray("\xFE\xFF\0a\0\xE9", 6), u"a\u00E9"_qs},
      {"UTF-16 with an odd byte keeps every whole unit", QByteArray("\xFF\xFE" "a\0b\0c", 7), u"ab"_qs},
      {"UTF-16 with a lone surrogate keeps it", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), QString(QChar(0xD800)) + u'a'},
      {"zero bytes are characters", QByteArray("a\0b", 3), QString(QChar(u'a')) + QChar(0) + QChar(u'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(DecodeListText(c.bytes), c.text);
  }
}

// Text without a mark decodes exactly as file names do, valid or not, so every name in a list
// is the name of the file it was written for.
TEST(ListText, Utf8DecodesAsFileNamesDo) {
  const QByteArray cases[] = {
      "plain ascii",
      "\xEF\xBF\xBE \xEF\xBF\xBF \xF0\x9F\xBF\xBF",  // noncharacters are valid
      "\xF4\x8F\xBF\xBF \xF0\x9F\x98\x80",          // the last code point, an emoji
      "caf\xE9 \xFF\xFE \xC0\xAF",                  // Latin-1, never valid, overlong
      "\xED\xA0\x80 \xED\xB2\x80",                  // encoded surrogates
      "\xF4\x90\x80\x80 \xF8\x88\x80\x80\x80",    // past U+10FFFF, five bytes
      "cut \xE2\x82",                               // a sequence cut at the end
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex(' ').toStdString());
    EXPECT_EQ(DecodeListText(bytes), PathFromNative(bytes));
    EXPECT_EQ(NativeFromPath(DecodeListText(bytes)), bytes);
    EXPECT_EQ(DecodeListText("\xEF\xBB\xBF" + bytes), PathFromNative(bytes));
  }
  // Only the first mark is a mark.
  EXPECT_EQ(DecodeListText("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x');
}

TEST(ListText, LineEnds) {
  struct Case {
    const char* why;
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {"nothing", u""_qs, {}},
      {"a last line without end", u"a"_qs, {u"a"_qs}},
      {"an empty tail is no line", u"a\n"_qs, {u"a"_qs}},
      {"CR LF, lone CR, lone LF", u"a\r\nb\rc\nd"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
      {"empty lines count", u"a\n\n"_qs, {u"a"_qs, u""_qs}},
      {"CR CR LF is two ends", u"a\r\r\nb"_qs, {u"a"_qs, u""_qs, u"b"_qs}},
      {"LF CR is two ends", u"a\n\rb"_qs, {u"a"_qs, u""_qs, u"b"_qs}},
      {"only an end", u"\r\n"_qs, {u""_qs}},
      // b3sum writes a CR inside a name as it is.
      {"a lone CR in a GNU line is part of the name", u"0a1f  c\rd\r\n0a1f  e\n"_qs, {u"0a1f  c\rd"_qs, u"0a1f  e"_qs}},
      {"several, and the name's first", u"0a1f  \rc\r\rd\n"_qs, {u"0a1f  \rc\r\rd"_qs}},
      {"in an escaped GNU line", u"\\0a1f  g\\\\h\ri\n"_qs, {u"\\0a1f  g\\\\h\ri"_qs}},
      {"CR LF still ends a GNU line", u"0a1f  a\r\nb"_qs, {u"0a1f  a"_qs, u"b"_qs}},
      {"before the two blanks it ends the line", u"0a1f \r c\n0a1f\r  d\n"_qs,
       {u"0a1f "_qs, u" c"_qs, u"0a1f"_qs, u"  d"_qs}},
      {"VELK's own form is not the GNU text form", u"0A1F *c\rd\r\n"_qs, {u"0A1F *c"_qs, u"d"_qs}},
      {"a digest that is no hex", u"q83v  c\rd\n"_qs, {u"q83v  c"_qs, u"d"_qs}},
      {"a text without LF ends its lines at CR", u"0a1f  a\r0a1f  b\r"_qs, {u"0a1f  a"_qs, u"0a1f  b"_qs}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    QStringList lines;
    for (QStringView line : SplitListLines(c.text)) lines.append(line.toString());
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace velk
