// libFuzzer target for the settings record: arbitrary bytes are decoded, and a record that is
// taken must be exactly what encoding it again gives.
#include <cstdint>
#include <cstdlib>

#include "core/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(data, qsizetype(size));
  if (const std::optional<velk::TSettingsRecord> record = velk::DecodeSettings(bytes)) {
    if (velk::EncodeSettings(*record) != bytes.first(velk::kSettingsRecordSize)) std::abort();
    if (velk::FontNameText(record->FontName).size() > velk::kFontNameUnits) std::abort();
  }
  return 0;
}
