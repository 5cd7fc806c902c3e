/*
 * Saves through ReplaceFileContents; a nonzero error number becomes the system's message, zero an
 * empty string.
 */
#include "lists/save_file.h"

#include "platform/error_text.h"
#include "platform/file_replacing.h"

namespace velk {

QString SaveFileReplacing(const QString& path, const QByteArray& bytes) {
  const int error = ReplaceFileContents(path, bytes);
  return error == 0 ? QString() : ErrorText(error);
}

}  // namespace velk
