#include <gtest/gtest.h>

#include "core/command_texts.h"
#include "core/font_zoom.h"
#include "core/status_text.h"

namespace velk {
namespace {

TEST(CommandTexts, ZoomLimitsAndTexts) {
  EXPECT_EQ(ZoomedFontPoints(75, +1), 75);
  EXPECT_EQ(ZoomedFontPoints(5, -1), 5);
  EXPECT_EQ(ZoomedFontPoints(9, +1), 10);
  EXPECT_EQ(ZoomedFontPoints(9, -1), 8);
  EXPECT_EQ(StateIconSide(12), 16);
  EXPECT_EQ(StateIconSide(-12), 16);

  EXPECT_EQ(VirusTotalReportUrl(u"abc123"_qs), u"https://www.virustotal.com/gui/file/abc123");
  EXPECT_EQ(TrashQuestion({u"a.txt"_qs}), u"Move 1 file to the trash?\n\na.txt");
  // Each file with its own folder at least, and as many more as tell it from a namesake that
  // stays (the kept copy of a duplicate).
  struct Case {
    const char* why;
    QStringList paths, staying;
    QString lines;
  };
  const Case cases[] = {
      {"one folder: its name shown", {u"/p/Backup/photo.jpg"_qs}, {}, u"Backup/photo.jpg"_qs},
      {"a kept copy elsewhere", {u"/p/Backup/photo.jpg"_qs}, {u"/p/Camera/photo.jpg"_qs}, u"Backup/photo.jpg"_qs},
      {"a kept copy in a folder of the same name", {u"/a/x/photo.jpg"_qs}, {u"/b/x/photo.jpg"_qs},
       u"a/x/photo.jpg"_qs},
      {"a namesake only by its end", {u"/a/x/photo.jpg"_qs}, {u"/b/ax/photo.jpg"_qs}, u"x/photo.jpg"_qs},
      {"another name that stays changes nothing", {u"/a/x/photo.jpg"_qs}, {u"/b/x/other.jpg"_qs}, u"x/photo.jpg"_qs},
      {"at the root", {u"/photo.jpg"_qs}, {u"/b/photo.jpg"_qs}, u"/photo.jpg"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(TrashQuestion(c.paths, c.staying), u"Move 1 file to the trash?\n\n"_qs + c.lines);
  }
  QStringList many;
  for (int i = 0; i < 12; ++i) many.append(QString::number(i));
  EXPECT_EQ(TrashQuestion(many), u"Move 12 files to the trash?\n\n0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n… and 2 more");
  // Files with their folders below the one all share; their control characters made visible.
  const QStringList photos = {u"/home/u/Pictures/2019/05/IMG_1.jpg"_qs, u"/home/u/Pictures/Phone backup/Copy of IMG_1.jpg"_qs,
                              u"/home/u/Pictures/two\nlines.jpg"_qs};
  EXPECT_EQ(TrashQuestion(photos), u"Move 3 files to the trash?\n\n2019/05/IMG_1.jpg\nPhone backup/Copy of IMG_1.jpg\n"
                                   u"Pictures/two\u240Alines.jpg"_qs);
  // A long one is elided in its middle; the eleventh and later are counted in the language's forms.
  QStringList deepest(1021, u"/a/"_qs + QString(100, u'd') + u"/x.bin"_qs);
  deepest.front() = u"/b/x.bin"_qs;
  const TPluralText russianMore = {u"\u2026 и ещё %1 файл"_qs, u"\u2026 и ещё %1 файла"_qs, u"\u2026 и ещё %1 файлов"_qs};
  const TPluralText russianQuestion = {u"Переместить %1 файл в корзину?"_qs, u"Переместить %1 файла в корзину?"_qs,
                                       u"Переместить %1 файлов в корзину?"_qs};
  const QString question = TrashQuestion(deepest, {}, russianMore, prEastSlavic,
                                         QLocale(QLocale::English, QLocale::UnitedStates), russianQuestion);
  EXPECT_TRUE(question.startsWith(u"Переместить 1,021 файл в корзину?\n\nb/x.bin\na/"_qs)) << question.toStdString();
  EXPECT_TRUE(question.endsWith(u"d\u2026/x.bin\n\u2026 и ещё 1,011 файлов"_qs)) << question.toStdString();
  EXPECT_EQ(question.section(u'\n', 3, 3).size(), 80);
  deepest.resize(12);
  EXPECT_TRUE(TrashQuestion(deepest, {}, russianMore, prEastSlavic).endsWith(u"\n\u2026 и ещё 2 файла"_qs));

  // Paths of thousands of characters are shortened to a line each, and cut as the list above.
  QStringList deep(12, u'/' + QString(300, u'd') + u"/b/"_qs + QString(100, u'f'));
  const QString left = LeftOutPathsText(u"Left out:"_qs, deep);
  EXPECT_TRUE(left.startsWith(u"Left out:\n\n/.../b/"_qs + QString(100, u'f') + u'\n')) << left.toStdString();
  EXPECT_TRUE(left.endsWith(u"\n… and 2 more"_qs));
  EXPECT_EQ(left.count(u"/b/"_qs), 10);
  // Both messages count in the language's forms, as the trash question does.
  EXPECT_TRUE(LeftOutPathsText(u"Пропущены:"_qs, deep, russianMore, prEastSlavic).endsWith(u"\n… и ещё 2 файла"_qs));
  const TPluralText russianFailed = {u"%1 файл не перемещён:"_qs, u"%1 файла не перемещены:"_qs,
                                     u"%1 файлов не перемещены:"_qs};
  const QString failed = TrashFailureText(QStringList(13, u"x: y"_qs), russianFailed, russianMore, prEastSlavic);
  EXPECT_TRUE(failed.startsWith(u"13 файлов не перемещены:\n\nx: y\n"_qs)) << failed.toStdString();
  EXPECT_TRUE(failed.endsWith(u"\n… и ещё 3 файла"_qs)) << failed.toStdString();

  // The run time in the caption has no group separator, whatever the locale.
  EXPECT_EQ(ElapsedCaption(1234567, QLocale(QLocale::English, QLocale::UnitedStates)), u"1234.567s");
  EXPECT_EQ(ElapsedCaption(1234567, QLocale(QLocale::German, QLocale::Germany)), u"1234,567s");
  EXPECT_EQ(ElapsedCaption(5, QLocale(QLocale::English, QLocale::UnitedStates)), u"0.005s");
}

}  // namespace
}  // namespace velk
