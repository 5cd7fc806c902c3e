#include "cli/cli_stream.h"

#include <errno.h>

namespace velk {

void TCliStream::Fail() { Error = errno != 0 ? errno : EIO; }

void TCliStream::Write(QByteArrayView bytes) {
  if (Error != 0 || bytes.isEmpty()) return;
  errno = 0;
  if (fwrite(bytes.data(), 1, size_t(bytes.size()), File) != size_t(bytes.size())) Fail();
}

int TCliStream::Finish() {
  errno = 0;
  if (Error == 0 && (fflush(File) != 0 || ferror(File))) Fail();
  return Error;
}

}  // namespace velk
