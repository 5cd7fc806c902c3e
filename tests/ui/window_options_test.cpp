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
  TfrmMain& w = *f.W.Window;
  w.miShowEncoding->trigger();
  EXPECT_TRUE(w.cbEncodingAction->isVisible());
  w.miShowToolbar->trigger();
  EXPECT_FALSE(w.ToolBar->isVisible());
  EXPECT_FALSE(w.miShowEncoding->isEnabled());
  w.miShowToolbar->trigger();
  EXPECT_TRUE(w.ToolBar->isVisible() && w.miShowEncoding->isEnabled() && w.cbEncodingAction->isVisible());

  w.miUppercaseHashes->trigger();
  EXPECT_EQ(w.FileList[0].Digest, u"cbf43926");
  w.miUppercaseHashes->trigger();
  EXPECT_EQ(w.FileList[0].Digest, u"CBF43926");
}

TEST(WindowOptions, ZoomStopsAtItsLimitsAndSizesTheIcons) {
  auto [dialogs, window, shell] = MakeWindow();
  QFont font = window->ListView->font();
  font.setPointSize(75);
  window->SetListFont(font);
  window->ZoomListFont(+1);
  EXPECT_EQ(window->ListFontPoints(), 75);
  font.setPointSize(5);
  window->SetListFont(font);
  window->ZoomListFont(-1);
  EXPECT_EQ(window->ListFontPoints(), 5);
  font.setPixelSize(12);
  window->SetListFont(font);
  EXPECT_EQ(window->ListView->iconSize(), QSize(16, 16));  // four thirds of a 12-pixel font
  window->ZoomListFont(+1);
  EXPECT_GT(window->ListView->iconSize().width(), 16);
}

TEST(WindowOptions, TheFontDialogOpensOnTheFixedPitchFontInUse) {
  auto [dialogs, window, shell] = MakeWindow();
  const QFont inUse = window->ListView->font();
  EXPECT_EQ(inUse.family(), test::SystemFixedFace());  // the default face is not installed here
  window->miFontClick();                                // cancelled
  EXPECT_EQ(dialogs->OfferedFont.family(), inUse.family());
  EXPECT_EQ(dialogs->OfferedFont.styleName(), QFontInfo(inUse).styleName());
  EXPECT_FALSE(dialogs->OfferedFont.styleName().isEmpty());

  // OK without a change keeps the face, its style and its size, and they are what is saved.
  dialogs->FontAnswer = dialogs->OfferedFont;
  window->miFontClick();
  const QFont chosen = window->ListView->font();
  EXPECT_EQ(chosen.family(), inUse.family());
  EXPECT_EQ(QFontInfo(chosen).styleName(), QFontInfo(inUse).styleName());
  EXPECT_EQ(QFontInfo(chosen).pixelSize(), QFontInfo(inUse).pixelSize());
  EXPECT_EQ(FontNameText(window->CollectSettings().FontName), inUse.family());
}

TEST(WindowOptions, TheFontColourIsAskedAfterTheFontAndItsCancelKeepsTheFont) {
  auto [dialogs, window, shell] = MakeWindow();
  window->miFontClick();  // the font dialog cancelled: no colour is asked for
  EXPECT_TRUE(dialogs->ColorTitles.isEmpty());

  QFont font = window->ListView->font();
  font.setPointSize(20);
  dialogs->FontAnswer = font;
  window->miFontClick();  // the colour dialog cancelled
  EXPECT_EQ(dialogs->ColorTitles, QStringList{u"Font Color"_qs});
  EXPECT_EQ(dialogs->OfferedColor, window->ListView->palette().color(QPalette::Text));
  EXPECT_EQ(window->ListFontPoints(), 20);
  EXPECT_EQ(window->FontColor, kSystemTextColor);

  window->mi0to4[1]->trigger();  // the colour commands keep the colour dialog's own title
  EXPECT_EQ(dialogs->ColorTitles.last(), QString());
}

TEST(WindowOptions, FontAndColourDialogs) {
  auto [dialogs, window, shell] = MakeWindow();
  QFont big = window->ListView->font();
  big.setPointSize(100);
  dialogs->FontAnswer = big;
  dialogs->ColorAnswer = QColor(10, 20, 30);
  window->miFontClick();
  EXPECT_EQ(window->ListFontPoints(), 75);  // brought into 5..75
  EXPECT_EQ(window->FontColor, 0x001E140Au);
  // The swatch of colour 0 follows a colour picked in the font dialog.
  EXPECT_EQ(window->mi0to4[0]->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(10, 20, 30));

  dialogs->ColorAnswer = QColor(0x11, 0x22, 0x33);
  window->mi0to4[2]->trigger();
  EXPECT_EQ(dialogs->OfferedColor, QColor(0xF8, 0xF8, 0xF8));  // the dialog starts from the colour in force
  EXPECT_EQ(window->BandColor, 0x00332211u);
  EXPECT_EQ(window->Look.BandColor, QColor(0x11, 0x22, 0x33));
  dialogs->ColorAnswer.reset();  // cancelled: nothing changes
  window->mi0to4[3]->trigger();
  EXPECT_EQ(window->DuplicateColor, kDefaultDuplicateColor);
}

}  // namespace
}  // namespace velk
