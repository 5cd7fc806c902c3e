#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::TTwoFiles;

// WCAG's relative luminance of a colour, and the contrast ratio of two: 1 for equal luminance,
// 21 for black on white.
double RelativeLuminance(const QColor& color) {
  const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The desktop's palette for one test, the window's system colours following it.
class TDesktopPalette {
 public:
  TDesktopPalette(const QColor& base, const QColor& text) {
    QPalette palette = Saved;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    QApplication::setPalette(palette);
  }
  ~TDesktopPalette() { QApplication::setPalette(Saved); }

 private:
  const QPalette Saved = QApplication::palette();
};

// A row that matches the clipboard lies among plain and banded rows, and must stand out from
// both. WCAG gives no ratio for one background against another; its 3:1 for the parts of a
// control cannot be met by a dark row that keeps 4.5:1 for light text on it. What the user
// already tells apart is the measure: a dark list's two bands differ by about 1.5:1, and the
// match is held to that. On a light list the pale defaults differ mostly in hue (green against
// grey): their luminance differs by 1.05:1, as the light bands do (1.06:1), and is held there.
TEST(WindowOptions, TheMatchColourStandsOutFromBothBands) {
  const struct {
    const char* why;
    QColor base, text;
    double least;
  } palettes[] = {
      {"dark grey", QColor(30, 30, 30), QColor(230, 230, 230), 1.5},
      {"bluish dark", QColor(35, 38, 41), QColor(239, 240, 241), 1.5},
      {"black", Qt::black, Qt::white, 1.5},
      {"light", Qt::white, Qt::black, 1.05},
  };
  for (const auto& c : palettes) {
    SCOPED_TRACE(c.why);
    const TDesktopPalette desktop(c.base, c.text);
    auto [dialogs, window, shell] = MakeWindow();
    const TListLook& look = TfrmMainProbe(*window).Look();
    EXPECT_GE(ContrastRatio(look.MatchColor, c.base), c.least);
    EXPECT_GE(ContrastRatio(look.MatchColor, look.BandColor), c.least);
    EXPECT_GE(ContrastRatio(look.MatchColor, c.text), 4.5);  // its text stays readable
  }
}

TEST(WindowOptions, ToolbarEncodingAndUppercase) {
  TTwoFiles f;
  const TfrmMainProbe& p = f.P;
  p.Action(miShowEncoding)->trigger();
  EXPECT_TRUE(p.Action(cbEncodingAction)->isVisible());
  p.Action(miShowToolbar)->trigger();
  EXPECT_FALSE(p.ToolBar()->isVisible());
  EXPECT_FALSE(p.Action(miShowEncoding)->isEnabled());
  p.Action(miShowToolbar)->trigger();
  EXPECT_TRUE(p.ToolBar()->isVisible() && p.Action(miShowEncoding)->isEnabled() &&
              p.Action(cbEncodingAction)->isVisible());

  p.Action(miUppercaseHashes)->trigger();
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"cbf43926");
  p.Action(miUppercaseHashes)->trigger();
  EXPECT_EQ(p.Rows()[0].Digest.Text(), u"CBF43926");
}

TEST(WindowOptions, ZoomStopsAtItsLimitsAndSizesTheIcons) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  const auto useFont = [&](const QFont& font) {
    dialogs->FontAnswer = font;
    window->miFontClick();
  };
  QFont font = p.ListView()->font();
  font.setPointSize(75);
  useFont(font);
  window->FormKeyDown(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(p.ListFontPoints(), 75);
  font.setPointSize(5);
  useFont(font);
  window->FormKeyDown(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(p.ListFontPoints(), 5);
  font.setPixelSize(12);
  useFont(font);
  EXPECT_EQ(p.ListView()->iconSize(), QSize(16, 16));  // four thirds of a 12-pixel font
  window->FormKeyDown(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(p.ListView()->iconSize().width(), 16);
}

TEST(WindowOptions, TheFontDialogOpensOnTheFixedPitchFontInUse) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  const QFont inUse = p.ListView()->font();
  EXPECT_EQ(inUse.family(), test::SystemFixedFace());  // the default face is not installed here
  window->miFontClick();                                // cancelled
  EXPECT_EQ(dialogs->OfferedFont.family(), inUse.family());
  EXPECT_EQ(dialogs->OfferedFont.styleName(), QFontInfo(inUse).styleName());
  EXPECT_FALSE(dialogs->OfferedFont.styleName().isEmpty());

  // OK without a change keeps the face, its style and its size, and they are what is saved.
  dialogs->FontAnswer = dialogs->OfferedFont;
  window->miFontClick();
  const QFont chosen = p.ListView()->font();
  EXPECT_EQ(chosen.family(), inUse.family());
  EXPECT_EQ(QFontInfo(chosen).styleName(), QFontInfo(inUse).styleName());
  EXPECT_EQ(QFontInfo(chosen).pixelSize(), QFontInfo(inUse).pixelSize());
  EXPECT_EQ(FontNameText(p.Settings().FontName), inUse.family());
}

TEST(WindowOptions, TheFontColourIsAskedAfterTheFontAndItsCancelKeepsTheFont) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  window->miFontClick();  // the font dialog cancelled: no colour is asked for
  EXPECT_TRUE(dialogs->ColorTitles.isEmpty());

  QFont font = p.ListView()->font();
  font.setPointSize(20);
  dialogs->FontAnswer = font;
  window->miFontClick();  // the colour dialog cancelled
  EXPECT_EQ(dialogs->ColorTitles, QStringList{u"Font Color"_qs});
  EXPECT_EQ(dialogs->OfferedColor, p.ListView()->palette().color(QPalette::Text));
  EXPECT_EQ(p.ListFontPoints(), 20);
  EXPECT_EQ(p.Color(0), kSystemTextColor);

  p.Action(mi1)->trigger();  // the colour commands keep the colour dialog's own title
  EXPECT_EQ(dialogs->ColorTitles.last(), QString());
}

TEST(WindowOptions, FontAndColourDialogs) {
  auto [dialogs, window, shell] = MakeWindow();
  TfrmMainProbe p(*window);
  QFont big = p.ListView()->font();
  big.setPointSize(100);
  dialogs->FontAnswer = big;
  dialogs->ColorAnswer = QColor(10, 20, 30);
  window->miFontClick();
  EXPECT_EQ(p.ListFontPoints(), 75);  // brought into 5..75
  EXPECT_EQ(p.Color(0), 0x001E140Au);
  // The swatch of colour 0 follows a colour picked in the font dialog.
  EXPECT_EQ(p.Action(mi0)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(10, 20, 30));

  dialogs->ColorAnswer = QColor(0x11, 0x22, 0x33);
  p.Action(mi2)->trigger();
  EXPECT_EQ(dialogs->OfferedColor, QColor(0xF8, 0xF8, 0xF8));  // the dialog starts from the colour in force
  EXPECT_EQ(p.Color(2), 0x00332211u);
  EXPECT_EQ(p.Look().BandColor, QColor(0x11, 0x22, 0x33));
  dialogs->ColorAnswer.reset();  // cancelled: nothing changes
  p.Action(mi3)->trigger();
  EXPECT_EQ(p.Color(3), kDefaultDuplicateColor);
}

}  // namespace
}  // namespace velk
