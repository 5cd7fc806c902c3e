#include "platform/error_text.h"

#include <string.h>

namespace velk {

QString ErrorText(int code) {
  switch (code) {
    case veInvalidFileName: return QStringLiteral("Invalid file name");
    case veNamedPipe: return QStringLiteral("Not a regular file: a named pipe");
    case veSocket: return QStringLiteral("Not a regular file: a socket");
    case veCharacterDevice: return QStringLiteral("Not a regular file: a character device");
    case veFileChanged: return QStringLiteral("The file changed while it was being read");
    default: break;
  }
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
