#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QToolBar>

#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;
using test::TTwoFiles;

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
