#include "platform/error_text.h"

#include <string.h>

namespace velk {

QString ErrorText(int code) {
  // strerror_r makes up "Unknown error N" for codes it does not know; strerrordesc_np
  // tells the known ones apart without depending on the language.
  if (code > 0 && strerrordesc_np(code) != nullptr) {
    char buffer[256];
    const char* text = strerror_r(code, buffer, sizeof buffer);
    const QString message = QString::fromLocal8Bit(text).trimmed();
    if (!message.isEmpty()) return message;
  }
  return QStringLiteral("Error code: ") + QString::number(code);
}

}  // namespace velk
