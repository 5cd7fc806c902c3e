/*
 * Turns the settings record into its fixed little-endian byte layout and back, with an XXH3-64
 * checksum. TWriter and TReader step through a buffer field by field, and the callers size that
 * buffer to the whole record first. EncodeSettings and DecodeSettings must visit the fields in the
 * same order. Bytes 0-7 hold the checksum of bytes 8 onward: WithSettingsChecksum writes it last,
 * and DecodeSettings compares it first.
 */
#include "core/settings_record.h"

#include <algorithm>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace velk {
namespace {

// Fixed once; changing it would make every saved record read as damaged.
constexpr XXH64_hash_t kSettingsSeed = 0x56454C4B53455454ull;  // "VELKSETT"

// The checksum's own 8 bytes are left out of what it covers.
constexpr qsizetype kChecksummedFrom = 8;

class TWriter {
 public:
  explicit TWriter(QByteArray& bytes) : Bytes(bytes) {}
  void U32(uint32_t v) {
    // Bytes are written lowest first.
    for (int i = 0; i < 4; ++i) Bytes[At++] = char(v >> (8 * i) & 0xFF);
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Bytes[At++] = char(v >> (8 * i) & 0xFF);
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  // One UTF-16 unit is written as two bytes, low byte first.
  void U16(char16_t v) {
    Bytes[At++] = char(v & 0xFF);
    Bytes[At++] = char(v >> 8);
  }

 private:
  QByteArray& Bytes;
  qsizetype At = 0;
};

class TReader {
 public:
  // Bytes are read as unsigned so that shifting them does not spread a sign bit.
  explicit TReader(const QByteArray& bytes) : Bytes(reinterpret_cast<const uint8_t*>(bytes.constData())) {}
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(Bytes[At++]) << (8 * i);
    return v;
  }
  uint64_t U64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(Bytes[At++]) << (8 * i);
    return v;
  }
  int32_t I32() { return int32_t(U32()); }
  char16_t U16() {
    // The low byte comes first, as U16 in TWriter writes it.
    const char16_t v = char16_t(Bytes[At] | Bytes[At + 1] << 8);
    At += 2;
    return v;
  }

 private:
  const uint8_t* Bytes;
  qsizetype At = 0;
};

uint64_t ChecksumOf(const QByteArray& bytes) {
  // The checksum always covers bytes 8 through 215.
  return XXH3_64bits_withSeed(bytes.constData() + kChecksummedFrom, size_t(kSettingsRecordSize - kChecksummedFrom),
                              kSettingsSeed);
}

}  // namespace

std::array<char16_t, kFontNameUnits> FontNameUnits(const QString& face) {
  std::array<char16_t, kFontNameUnits> units{};
  // At most 63 units are copied, so the zero-filled array always keeps its last unit as the
  // terminator.
  const qsizetype n = std::min<qsizetype>(face.size(), kFontNameUnits - 1);
  for (qsizetype i = 0; i < n; ++i) units[size_t(i)] = face[i].unicode();
  return units;
}

QString FontNameText(const std::array<char16_t, kFontNameUnits>& units) {
  size_t n = 0;
  while (n < units.size() && units[n] != 0) ++n;
  return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(n));
}

QByteArray EncodeSettings(const TSettingsRecord& record) {
  // The fields fill the 216 bytes exactly: 8 for the checksum, 28 for the column slots, 24 for the
  // six int fields, 24 for the colours and flags, 4 for the language, and 128 for the font name.
  QByteArray bytes(kSettingsRecordSize, '\0');
  TWriter w(bytes);
  w.U64(0);  // the checksum, filled in below
  // This order must match the reads in DecodeSettings.
  for (int32_t slot : record.ColumnSlots) w.I32(slot);
  for (int32_t v : {record.ClientWidth, record.ClientHeight, record.Left, record.Top, record.AlgorithmAndEncoding,
                    record.FontSizeAndStyle})
    w.I32(v);
  for (uint32_t v : {record.OptionFlags, record.FontColor, record.ListColor, record.BandColor, record.DuplicateColor,
                     record.MatchColor})
    w.U32(v);
  w.I32(record.LanguageCode);
  for (char16_t unit : record.FontName) w.U16(unit);
  return WithSettingsChecksum(bytes);
}

QByteArray WithSettingsChecksum(QByteArrayView bytes) {
  // Longer input is cut to the record's size, and shorter input is padded with zeros.
  QByteArray record = bytes.first(std::min(bytes.size(), kSettingsRecordSize)).toByteArray();
  record.resize(kSettingsRecordSize, '\0');
  // The checksum covers only bytes 8 onward, so writing it into bytes 0-7 does not change it.
  TWriter(record).U64(ChecksumOf(record));
  return record;
}

std::optional<TSettingsRecord> DecodeSettings(QByteArrayView bytes) {
  // A short file is damaged even when the zeros its missing bytes would read as make the
  // checksum match (the record's last byte is a font name's terminating zero).
  if (bytes.size() < kSettingsRecordSize) return std::nullopt;
  // Bytes past the record's size are ignored.
  const QByteArray record = bytes.first(kSettingsRecordSize).toByteArray();
  TReader r(record);
  // Reading the stored checksum also moves the reader to byte 8, where the fields begin.
  if (r.U64() != ChecksumOf(record)) return std::nullopt;
  TSettingsRecord s;
  for (int32_t& slot : s.ColumnSlots) slot = r.I32();
  for (int32_t* v : {&s.ClientWidth, &s.ClientHeight, &s.Left, &s.Top, &s.AlgorithmAndEncoding, &s.FontSizeAndStyle})
    *v = r.I32();
  for (uint32_t* v : {&s.OptionFlags, &s.FontColor, &s.ListColor, &s.BandColor, &s.DuplicateColor, &s.MatchColor})
    *v = r.U32();
  s.LanguageCode = r.I32();
  for (char16_t& unit : s.FontName) unit = r.U16();
  return s;
}

}  // namespace velk
