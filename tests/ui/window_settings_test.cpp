#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include "support/held_fifo.h"
#include "support/temp_files.h"
#include "window_support.h"

namespace velk {
namespace {

using test::MakeWindow;


QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Fixture(const char* name) { return ReadAll(QStringLiteral(VELK_TEST_DATA "/settings/") + QLatin1StringView(name)); }

// The settings a fresh window writes when it closes.
QByteArray DefaultSettingsBytes() {
  const QString path = test::FreshSettingsPath();
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
  window->close();
  return ReadAll(path);
}

// The record that holds `face` as the list font's face and otherwise `bytes`.
QByteArray WithFontFace(const QByteArray& bytes, const QString& face) {
  TSettingsRecord record = *DecodeSettings(bytes);
  record.FontName = FontNameUnits(face);
  return EncodeSettings(record);
}

TEST(WindowSettings, DefaultsAreWrittenAsTheFixtureHolds) {
  // The default face, where it is not installed, is written as the face the list is drawn in.
  const QString face = QFontDatabase::hasFamily(u"Consolas"_qs) ? u"Consolas"_qs : test::SystemFixedFace();
  EXPECT_EQ(DefaultSettingsBytes(), WithFontFace(Fixture("default.cfg"), face));
}

TEST(WindowSettings, AStoredFaceThatIsNotInstalledIsShownAndSavedAsTheSystemFixedPitchFace) {
  const QByteArray defaults = DefaultSettingsBytes();
  const std::pair<QString, QString> cases[] = {
      {u"Consolas"_qs, test::SystemFixedFace()},
      {u"DejaVu Sans Mono"_qs, u"DejaVu Sans Mono"_qs},
  };
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored.toStdString());
    const QString path = test::FreshSettingsPath();
    WriteAll(path, WithFontFace(defaults, stored));
    {
      auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
      TfrmMainProbe p(*window);
      EXPECT_EQ(p.ListView()->font().family(), expected);
      window->close();
    }
    EXPECT_EQ(ReadAll(path), WithFontFace(defaults, expected));
  }
}

TEST(WindowSettings, EverythingComesBackAfterARestart) {
  const QString path = test::FreshSettingsPath();  // missing: created at close
  {
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
    TfrmMainProbe p(*window);
    QHeaderView* header = p.ListView()->header();
    header->moveSection(header->visualIndex(lcPath), 0);
    header->resizeSection(lcDigest, 321);
    // Every check mark clicked once: Uppercase Hashes while the digests have a letter case, Show
    // Encoding while the toolbar shows.
    for (TWindowCommand mark : {miUppercaseHashes, miShowEncoding, miShowToolbar, miBandedRows, miEnableMT,
                                miSortByHash, miExactSizes, miShowGridlines, miFollowSelection})
      p.Action(mark)->trigger();
    test::Select(*window, alCrc32, enBase64);
    QFont font = p.ListView()->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(true);
    dialogs->FontAnswer = font;
    window->miFontClick();  // the font colour left as it is
    dialogs->ColorAnswer = QColor(0x33, 0x22, 0x11);
    p.Action(mi4)->trigger();  // the match colour
    dialogs->ColorAnswer = QColor(0xDD, 0xEE, 0xFF);
    p.Action(mi1)->trigger();  // the list background
    window->miRussianClick();
    window->resize(640, 400 + window->menuBar()->height());
    window->close();
  }
  const std::optional<TSettingsRecord> saved = DecodeSettings(ReadAll(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->FontSizeAndStyle, 0x0C03);
  EXPECT_EQ(saved->LanguageCode, 1);
  EXPECT_TRUE(saved->OptionFlags & ofNoFollowSelection);  // on by default, so off is the bit set

  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});

  TfrmMainProbe p(*window);
  EXPECT_EQ(p.Settings(), *saved);
  EXPECT_EQ(p.ListView()->header()->logicalIndex(0), lcPath);
  EXPECT_EQ(p.ListView()->header()->sectionSize(lcDigest), 321);
  EXPECT_EQ(p.AlgorithmBox()->currentIndex(), alCrc32);
  EXPECT_EQ(p.Model().Caption(lcDigest), u"CRC-32 (Base64)");
  EXPECT_TRUE(p.ListView()->font().bold());
  EXPECT_FALSE(p.ToolBar()->isVisible());
  EXPECT_FALSE(p.Action(miUppercaseHashes)->isChecked());
  EXPECT_FALSE(p.Action(miFollowSelection)->isChecked());
  EXPECT_TRUE(p.Action(miRussian)->isChecked());
  EXPECT_EQ(p.Model().Caption(lcTarget), u"Цель");
  EXPECT_EQ(p.ListView()->palette().color(QPalette::Base), QColor(0xDD, 0xEE, 0xFF));
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height() - window->menuBar()->height(), 400);
}

TEST(WindowSettings, FilesThatCannotBeTrustedLeaveTheDefaults) {
  const QByteArray defaults = DefaultSettingsBytes();
  TSettingsRecord unknownTag = *DecodeSettings(defaults);
  unknownTag.ColumnSlots[2] = ColumnSlot(9, 100);
  TSettingsRecord outOfRange = *DecodeSettings(defaults);
  outOfRange.AlgorithmAndEncoding = 7 << 16 | 99;
  outOfRange.FontSizeAndStyle = 500 << 8;
  outOfRange.Left = -100000;  // wholly off every screen: brought back to the left edge, where it starts
  QByteArray flipped = defaults;
  flipped[100] = char(flipped[100] ^ 0x40);
  const std::pair<const char*, QByteArray> cases[] = {
      {"215 bytes", defaults.first(215)},
      {"one byte changed", flipped},
      {"a column tag no column has", EncodeSettings(unknownTag)},
      {"values out of range", EncodeSettings(outOfRange)},
      {"random bytes", QByteArray(216, '\x5A')},
  };
  for (const auto& [why, bytes] : cases) {
    SCOPED_TRACE(why);
    const QString path = test::FreshSettingsPath();
    WriteAll(path, bytes);
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
    TfrmMainProbe p(*window);
    EXPECT_TRUE(dialogs->Errors.isEmpty());
    EXPECT_EQ(EncodeSettings(p.Settings()), defaults);
  }
}

TEST(WindowSettings, TheLargestStoredSizeGivesAWindowAsLargeAsTheScreen) {
  TSettingsRecord record = *DecodeSettings(DefaultSettingsBytes());
  record.Left = 10;
  record.Top = -20;  // partly on the screen, so the stored size is taken
  record.ClientWidth = 600;
  record.ClientHeight = INT32_MAX;
  const QString path = test::FreshSettingsPath();
  WriteAll(path, EncodeSettings(record));
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
  const QRect available = window->screen()->availableGeometry();
  EXPECT_EQ(window->frameGeometry().height(), available.height());
  EXPECT_EQ(window->frameGeometry().top(), available.top());
}

// A window closed on a monitor that is gone since: its size stays (made smaller only where the
// screen is smaller), and all of it comes onto the screen, as near as can be to where it was.
TEST(WindowSettings, AFrameOffEveryScreenKeepsItsSizeAndComesOntoTheScreen) {
  struct TCase {
    const char* why;
    int32_t left, top, width, height;
  };
  const TCase cases[] = {
      {"right of the screen", 3000, 200, 600, 300},
      {"above and left of the screen", -5000, -4000, 700, 350},
      {"wider than the screen, below it", 100, 5000, 3000, 320},
  };
  const TSettingsRecord defaults = *DecodeSettings(DefaultSettingsBytes());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    const QString path = test::FreshSettingsPath();
    WriteAll(path, test::SettingsWithFrame(defaults, QRect(c.left, c.top, c.width, c.height)));
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                           << frame.height();
    const int border = frame.width() - window->width();
    EXPECT_EQ(window->width(), std::min(c.width, available.width() - border));
    EXPECT_EQ(window->height() - window->menuBar()->height(), c.height);
    // Moved as little as puts it on the screen: to the edge it lay beyond.
    if (c.left > available.right()) {
      EXPECT_EQ(frame.right(), available.right());
    }
    if (c.left < available.left()) {
      EXPECT_EQ(frame.left(), available.left());
    }
    if (c.top > available.bottom()) {
      EXPECT_EQ(frame.bottom(), available.bottom());
    }
    if (c.top < available.top()) {
      EXPECT_EQ(frame.top(), available.top());
    }
  }
}

TEST(WindowSettings, MaximizedIsStoredAsZerosAndRestored) {
  const QString path = test::FreshSettingsPath();
  {
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
    window->showMaximized();
    window->close();
  }
  const std::optional<TSettingsRecord> saved = DecodeSettings(ReadAll(path));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->ClientWidth, 0);
  EXPECT_EQ(saved->Top, 0);
  auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, path});
  EXPECT_TRUE(window->isMaximized());
}

// The test holds the pipe open at both ends: a close that wrongly opened it would write the
// settings into it instead of waiting for a reader.
TEST(WindowSettings, ASettingsPathThatIsAPipeIsNeverWritten) {
  test::TTempFolder dir;
  test::THeldFifo fifo(dir.PathOf(u"velk.cfg"_qs));
  {
    auto [dialogs, window, shell] = MakeWindow({u"/cfg"_qs, fifo.Path});
    window->close();
    EXPECT_TRUE(dialogs->Errors.isEmpty());
  }
  EXPECT_EQ(fifo.Written(), QByteArray());
}

}  // namespace
}  // namespace velk
