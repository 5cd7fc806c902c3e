/*
 * Tests two list-font helpers. InstalledListFont replaces a stored face this desktop cannot draw
 * with the system fixed-pitch face, and keeps the size and weight. A QFontDialog opened on
 * FontAsDrawn's result preselects the same family, weight and slant. Each test walks a table of
 * cases under SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>

#include "ui/list_font.h"
#include "window_support.h"

namespace velk {
namespace {

TEST(ListFont, AFaceThatIsNotInstalledBecomesTheSystemFixedPitchFace) {
  // Were Consolas installed, the "not installed" case would keep it and fail for a reason
  // unrelated to the helper.
  ASSERT_FALSE(QFontDatabase::hasFamily(u"Consolas"_qs)) << "the test needs a face this desktop lacks";
  const struct {
    const char* why;
    QString face;
    QString expected;
  } cases[] = {
      {"installed: kept as stored", u"DejaVu Sans Mono"_qs, u"DejaVu Sans Mono"_qs},
      {"not installed", u"Consolas"_qs, test::SystemFixedFace()},
      {"an alias no dialog lists", u"monospace"_qs, test::SystemFixedFace()},
      {"bytes that name no face", QString(QChar(0xDC80)) + u"x\u0001"_qs, test::SystemFixedFace()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QFont font(c.face);
    font.setPointSize(14);
    font.setBold(true);
    const QFont installed = InstalledListFont(font);
    EXPECT_EQ(installed.family(), c.expected);
    EXPECT_TRUE(QFontDatabase::hasFamily(installed.family()));
    // Drawn at one width for every character: a face fontconfig carries no spacing flag for
    // (Noto Mono) is fixed-pitch all the same, though QFontInfo::fixedPitch() says it is not.
    const QFontMetrics metrics(installed);
    // Wide and narrow glyphs must advance by the same width as 'i'; a proportional fallback would
    // fail here.
    for (const QChar ch : u"W0f"_qs)
      EXPECT_EQ(metrics.horizontalAdvance(ch), metrics.horizontalAdvance(u'i')) << QString(ch).toStdString();
    EXPECT_EQ(installed.pointSize(), 14);  // only the face changes
    EXPECT_TRUE(installed.bold());
  }
}

TEST(ListFont, AFontDialogOpenedOnTheFontAsDrawnPreselectsItsStyle) {
  const struct {
    const char* why;
    bool bold, italic;
  } cases[] = {{"regular", false, false}, {"bold", true, false}, {"bold italic", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QFont font(u"DejaVu Sans Mono"_qs);
    font.setPixelSize(12);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    const QFont drawn = FontAsDrawn(font);
    // The style name comes from what Qt actually resolves for the request, so the dialog finds a
    // matching style entry.
    EXPECT_EQ(drawn.styleName(), QFontInfo(font).styleName());
    QFontDialog dialog;
    dialog.setCurrentFont(drawn);
    EXPECT_EQ(dialog.currentFont().family(), u"DejaVu Sans Mono");
    EXPECT_EQ(dialog.currentFont().bold(), c.bold);
    EXPECT_EQ(dialog.currentFont().italic(), c.italic);
  }
}

}  // namespace
}  // namespace velk
