/*
 * EncodeSettings writes a TSettingsRecord as a fixed block of kSettingsRecordSize bytes with
 * little-endian fields, and DecodeSettings reads one back or fails on short, zeroed or altered
 * input. FontNameUnits and FontNameText move a font name into and out of a fixed array of UTF-16
 * units.
 */
#include <gtest/gtest.h>

#include "core/algorithm_catalogue.h"
#include "core/settings_record.h"

namespace velk {
namespace {

// Each field gets its own value and the column slots differ in tag and width, so a field written
// at the wrong offset changes the bytes checked below.
TSettingsRecord EveryFieldSet() {
  TSettingsRecord r;
  for (int i = 0; i < kSettingsColumnCount; ++i) r.ColumnSlots[size_t(i)] = ColumnSlot(6 - i, 100 + i);
  r.ColumnSlots[3] = ColumnSlot(3, -5);  // widths are signed
  r.ClientWidth = 1024;
  r.ClientHeight = 700;
  r.Left = -8;
  r.Top = 31;
  r.AlgorithmAndEncoding = enBase64 << 16 | alZstd;
  r.FontSizeAndStyle = 12 << 8 | fsbBold | fsbItalic;
  r.OptionFlags = ofAlwaysOnTop | ofShowGridlines | ofExactSizes;
  r.FontColor = 0x00123456;
  r.ListColor = kSystemWindowColor;
  r.BandColor = 0x00ABCDEF;
  r.DuplicateColor = 0x00010203;
  r.MatchColor = 0x00FFFFFF;
  r.LanguageCode = -1;
  r.FontName = FontNameUnits(u"Fira Код"_qs);
  return r;
}

uint32_t U32At(const QByteArray& bytes, int offset) {
  uint32_t v = 0;
  // Built from the low byte up, so the value reads as little-endian on any host.
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
  return v;
}

TEST(SettingsRecord, EveryFieldRoundTripsAtItsOffset) {
  const TSettingsRecord record = EveryFieldSet();
  const QByteArray bytes = EncodeSettings(record);
  ASSERT_EQ(bytes.size(), kSettingsRecordSize);
  EXPECT_EQ(DecodeSettings(bytes), record);
  // Little-endian fields where the file format puts them.
  EXPECT_EQ(U32At(bytes, 8), uint32_t(ColumnSlot(6, 100)));
  // The tag fills the low byte and the width the bits above it, so a negative width sets the top
  // bytes.
  EXPECT_EQ(U32At(bytes, 20), 0xFFFFFB03u);  // tag 3, width -5
  EXPECT_EQ(U32At(bytes, 44), uint32_t(-8));
  EXPECT_EQ(U32At(bytes, 52), 0x00020034u);
  EXPECT_EQ(U32At(bytes, 56), 0x0C03u);  // bold italic 12 points
  EXPECT_EQ(U32At(bytes, 60), 0x10Au);
  EXPECT_EQ(U32At(bytes, 68), 0xFF000005u);
  EXPECT_EQ(U32At(bytes, 84), 0xFFFFFFFFu);
  EXPECT_EQ(bytes.mid(88, 18), QByteArray("F\0i\0r\0a\0 \0\x1A\x04\x3E\x04\x34\x04\0\0", 18));
  EXPECT_EQ(SlotWidth(record.ColumnSlots[3]), -5);
}

TEST(SettingsRecord, DamagedShortAndLongFiles) {
  const QByteArray good = EncodeSettings(EveryFieldSet());
  EXPECT_FALSE(DecodeSettings(good.first(215)));
  EXPECT_FALSE(DecodeSettings(QByteArray()));
  EXPECT_FALSE(DecodeSettings(QByteArray(216, '\0')));
  // The flipped bytes run from the first to the last of the 216 that count, and one changed bit at
  // each of them makes decoding fail.
  for (int offset : {0, 7, 8, 87, 88, 215}) {
    QByteArray flipped = good;
    flipped[offset] = char(flipped[offset] ^ 0x01);
    EXPECT_FALSE(DecodeSettings(flipped)) << "byte " << offset;
  }
  EXPECT_EQ(DecodeSettings(good + QByteArray(100000, 'x')), EveryFieldSet());  // only 216 bytes count
}

TEST(SettingsRecord, FontNamesAreCutToSixtyThreeUnits) {
  const QString longName(100, u'a');
  const auto units = FontNameUnits(longName);
  EXPECT_EQ(units[62], u'a');
  EXPECT_EQ(units[63], 0);
  EXPECT_EQ(FontNameText(units), longName.left(63));
  std::array<char16_t, kFontNameUnits> unterminated;
  unterminated.fill(u'b');
  EXPECT_EQ(FontNameText(unterminated), QString(64, u'b'));
}

}  // namespace
}  // namespace velk
