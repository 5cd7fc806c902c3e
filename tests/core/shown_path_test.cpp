/*
 * CommonFolder gives the longest folder prefix, ending on a separator, that all paths share, or an
 * empty string when they share none. ElidedInMiddle shortens a path to a width in UTF-16 units
 * with one ellipsis, keeping the file name while it fits. VisibleControls swaps control characters
 * for their Unicode control pictures and leaves other text as it is.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "core/shown_path.h"

namespace velk {
namespace {

TEST(ShownPath, TheCommonFolderEndsOnAWholeComponent) {
  struct TCase {
    const char* Name;
    QStringList Paths;
    const char16_t* Folder;
  };
  const TCase cases[] = {
      {"a name shares its first letters only", {u"/a/bc/x"_qs, u"/a/b/y"_qs}, u"/a/"},
      {"one file", {u"/home/u/pics/a.jpg"_qs}, u"/home/u/pics/"},
      {"all in one folder", {u"/p/a"_qs, u"/p/b"_qs, u"/p/c"_qs}, u"/p/"},
      {"files in the root", {u"/x"_qs, u"/y"_qs}, u"/"},
      {"a file beside a folder of its name", {u"/a"_qs, u"/a/b"_qs}, u"/"},
      {"one folder deeper than the other", {u"/m/n/o/f"_qs, u"/m/n/g"_qs}, u"/m/n/"},
      {"relative names", {u"a.txt"_qs, u"b.txt"_qs}, u""},
      {"relative paths", {u"d/e/a"_qs, u"d/e/b"_qs}, u"d/e/"},
      {"relative and absolute", {u"d/a"_qs, u"/d/b"_qs}, u""},
      {"a name ending in a separator", {u"/q/r/"_qs, u"/q/s"_qs}, u"/q/"},
      {"the first path is the longest", {u"/s/t/u/v/w"_qs, u"/s/x"_qs}, u"/s/"},
      {"no paths", {}, u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(CommonFolder(c.Paths), QString::fromUtf16(c.Folder)) << c.Name;
}

TEST(ShownPath, ElidedInTheMiddleKeepingTheName) {
  const QString path = u"Phone backup/2019/very long folder name here/IMG_0001.jpg"_qs;
  EXPECT_EQ(ElidedInMiddle(path, path.size()), path);
  // The ellipsis counts as one unit: 16 from the front, the ellipsis and the 13 units of
  // "/IMG_0001.jpg" make 30.
  EXPECT_EQ(ElidedInMiddle(path, 30), u"Phone backup/201\u2026/IMG_0001.jpg"_qs);
  EXPECT_EQ(ElidedInMiddle(path, 30).size(), 30);
  EXPECT_EQ(ElidedInMiddle(path, 14), u"\u2026/IMG_0001.jpg"_qs);  // no room left for the front
  // When the name alone exceeds the width, the kept units are split with the extra one in front:
  // 10 leaves 9, five before the ellipsis and four after.
  EXPECT_EQ(ElidedInMiddle(path, 10), u"Phone\u2026.jpg"_qs);      // the name gives way in its middle
  EXPECT_EQ(ElidedInMiddle(u"abcdefghij"_qs, 5), u"ab\u2026ij"_qs);
  // A character outside the basic plane is never cut in half.
  const QString wide = u"a\U0001F600b\U0001F600cd"_qs;  // a, pair, b, pair, c, d
  // Width 4 keeps three units, two in front and one behind; two in front would split the pair, so
  // only "a" stays and the result is shorter than the width.
  EXPECT_EQ(ElidedInMiddle(wide, 4), u"a\u2026d"_qs);
  EXPECT_EQ(ElidedInMiddle(wide, 6), u"a\U0001F600\u2026cd"_qs);
  EXPECT_EQ(ElidedInMiddle(u"abcd\U0001F600"_qs, 4), u"ab\u2026"_qs);
}

TEST(ShownPath, ControlCharactersAreShownAsPictures) {
  EXPECT_EQ(VisibleControls(u"a\nb\rc\td\u007Fe\u001Bf"_qs), u"a\u240Ab\u240Dc\u2409d\u2421e\u241Bf"_qs);
  EXPECT_EQ(VisibleControls(u"plain \u00e9\u0435 \\name"_qs), u"plain \u00e9\u0435 \\name"_qs);
}

}  // namespace
}  // namespace velk
