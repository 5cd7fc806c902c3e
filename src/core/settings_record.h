#pragma once
// The settings record: the window's options in 216 bytes, checked by an XXH3-64 checksum.
// Read and written field by field as little-endian bytes, so the file never depends on how a
// compiler lays out a struct.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velk {

constexpr qsizetype kSettingsRecordSize = 216;
constexpr int kSettingsColumnCount = 7;
constexpr int kFontNameUnits = 64;  // the last one always the terminating zero

// The check marks, one bit each.
enum TOptionFlag : uint32_t {
  ofUppercaseHashes = 0x001,
  ofAlwaysOnTop = 0x002,
  ofShowToolbar = 0x004,
  ofShowGridlines = 0x008,
  ofBandedRows = 0x010,
  ofEnableMT = 0x020,
  ofShowEncoding = 0x040,
  ofSortByHash = 0x080,
  ofExactSizes = 0x100,
  // Set while Follow Selected Text is off: files written before the option existed, with the
  // bit zero, read as on, its default.
  ofNoFollowSelection = 0x200,
};

// Style bits of the list font.
enum TFontStyleBit : int32_t { fsbBold = 1, fsbItalic = 2, fsbUnderline = 4, fsbStrikeOut = 8 };

// Colours: 0x00BBGGRR, or 0xFF0000nn for system colour nn.
constexpr uint32_t kSystemTextColor = 0xFF000008;
constexpr uint32_t kSystemWindowColor = 0xFF000005;
// The row backgrounds' defaults: pale grey bands, pale yellow duplicates, pale green matches.
constexpr uint32_t kDefaultBandColor = 0xF8F8F8;
constexpr uint32_t kDefaultDuplicateColor = 0xCCFFFF;
constexpr uint32_t kDefaultMatchColor = 0xCCFFCC;

struct TSettingsRecord {
  // Slot i: the column shown at position i, its tag in bits 0-7 and its width above them.
  std::array<int32_t, kSettingsColumnCount> ColumnSlots{};
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t AlgorithmAndEncoding = 0;  // algorithm in bits 0-15, encoding above
  int32_t FontSizeAndStyle = 0;      // style bits in bits 0-7, size in points above
  uint32_t OptionFlags = 0;
  uint32_t FontColor = 0;
  uint32_t ListColor = 0;
  uint32_t BandColor = 0;
  uint32_t DuplicateColor = 0;
  uint32_t MatchColor = 0;
  int32_t LanguageCode = 0;  // 0 English, 1 Russian, -1 the language file
  std::array<char16_t, kFontNameUnits> FontName{};

  bool operator==(const TSettingsRecord&) const = default;
};

// A column slot and its two parts; the width is read back with its sign.
constexpr int32_t ColumnSlot(int tag, int width) { return int32_t(uint32_t(width) << 8 | uint32_t(tag & 0xFF)); }
constexpr int SlotTag(int32_t slot) { return slot & 0xFF; }
constexpr int SlotWidth(int32_t slot) { return slot >> 8; }

// The face name cut to 63 UTF-16 units and zero-terminated, and back up to the first zero.
std::array<char16_t, kFontNameUnits> FontNameUnits(const QString& face);
QString FontNameText(const std::array<char16_t, kFontNameUnits>& units);

// The 216 bytes of `record`, its checksum computed.
QByteArray EncodeSettings(const TSettingsRecord& record);

// The first 216 bytes of `bytes` (zeros where there are fewer) with the checksum of the rest
// written into their first 8: a record DecodeSettings takes, whatever its fields hold.
QByteArray WithSettingsChecksum(QByteArrayView bytes);

// The record in `bytes`, of which only the first 216 count. None when there are fewer or the
// checksum does not match.
std::optional<TSettingsRecord> DecodeSettings(QByteArrayView bytes);

}  // namespace velk
