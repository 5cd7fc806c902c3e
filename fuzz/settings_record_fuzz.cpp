// libFuzzer target for the settings record. Random bytes almost never carry the right checksum,
// so every input is decoded twice: as it is, and with its checksum recomputed, which takes the
// fuzzed fields past decoding into the checks the window applies to them.
#include <cstdint>
#include <cstdlib>

#include "core/algorithm_catalogue.h"
#include "core/font_zoom.h"
#include "core/settings_fields.h"
#include "core/settings_record.h"

namespace {

using namespace velk;

// A decoded record must encode to exactly its bytes again.
void CheckRoundTrip(const TSettingsRecord& record, QByteArrayView bytes) {
  if (EncodeSettings(record) != bytes.first(kSettingsRecordSize)) std::abort();
  if (FontNameText(record.FontName).size() > kFontNameUnits) std::abort();
}

// Whatever the fields hold, what the window is given stays in range (the sanitizers catch an
// overflow on the way there).
void CheckFields(const TSettingsRecord& record, int menuBarHeight) {
  const std::optional<TSettingsFields> fields = CheckSettingsFields(record, menuBarHeight);
  if (fields.has_value() != ColumnsAreKnown(record)) std::abort();
  if (!fields) return;
  for (const TSettingsColumn& column : fields->Columns) {
    if (column.Tag < 0 || column.Tag >= kSettingsColumnCount) std::abort();
    if (column.Width && (*column.Width < 0 || *column.Width > kMaxColumnWidth)) std::abort();
  }
  if (!fields->Maximized) {
    const QRect& frame = fields->Frame;
    if (frame.width() < 1 || frame.width() > kMaxWindowExtent || frame.height() < 1 ||
        frame.height() > kMaxWindowExtent)
      std::abort();
    if (int64_t(frame.right()) != int64_t(frame.left()) + frame.width() - 1) std::abort();
    if (int64_t(frame.bottom()) != int64_t(frame.top()) + frame.height() - 1) std::abort();
  }
  if (fields->Algorithm && !IsValidAlgorithm(*fields->Algorithm)) std::abort();
  if (fields->Encoding && (*fields->Encoding < 0 || *fields->Encoding >= kEncodingCount)) std::abort();
  if (fields->FontPoints && (*fields->FontPoints < kMinFontPoints || *fields->FontPoints > kMaxFontPoints))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(data, qsizetype(size));
  if (const std::optional<TSettingsRecord> record = DecodeSettings(bytes)) CheckRoundTrip(*record, bytes);

  const QByteArray forged = WithSettingsChecksum(bytes);
  const std::optional<TSettingsRecord> record = DecodeSettings(forged);
  if (!record) std::abort();
  CheckRoundTrip(*record, forged);
  // The menu bar's height comes from the window; bytes past the record stand in for it.
  const int menuBarHeight = size > size_t(kSettingsRecordSize) ? int(data[kSettingsRecordSize]) : 19;
  CheckFields(*record, menuBarHeight);
  return 0;
}
