/*
 * Writes go through stdio and stop at the first failing call; Finish flushes and returns the errno
 * stored then, or EIO where the failing call set none.
 */
#include "cli/cli_stream.h"

#include <errno.h>
#include <unistd.h>

#include "cli/cli_output.h"

namespace velk {

TCliStream::TCliStream(FILE* file) : File(file), Terminal(isatty(fileno(file)) != 0) {}

void TCliStream::Fail() { Error = errno != 0 ? errno : EIO; }

void TCliStream::Write(QByteArrayView bytes) {
  if (Error != 0 || bytes.isEmpty()) return;
  // Cleared first, so Fail stores only an errno that this call sets.
  errno = 0;
  if (fwrite(bytes.data(), 1, size_t(bytes.size()), File) != size_t(bytes.size())) Fail();
}

void TCliStream::WriteLine(QByteArrayView line) {
  if (Terminal)
    Write(ForTerminal(line));
  else
    Write(line);
}

void TCliStream::Flush() {
  errno = 0;
  if (Error == 0 && fflush(File) != 0) Fail();
}

int TCliStream::Finish() {
  errno = 0;
  if (Error == 0 && (fflush(File) != 0 || ferror(File))) Fail();
  return Error;
}

}  // namespace velk
