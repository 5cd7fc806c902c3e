#pragma once
// Files read into memory: checksum lists and language files to their end, within a limit, and
// the settings record's first bytes.

#include <QByteArray>

#include "platform/readable_file.h"

namespace velk {

struct TReadToEnd {
  int Error = 0;          // the system's code for a read that failed
  bool TooLarge = false;  // more bytes than the limit
  bool Whole() const { return Error == 0 && !TooLarge; }
};

// Reads `file` from where it stands to its end, after the bytes `bytes` already holds from it.
// More than `maxBytes` in all is TooLarge: a file whose size says so is not read, and one that
// grows meanwhile or has no size (a pipe) is read no further than one byte past the limit, the
// memory taken staying within that too. `bytes` keeps what was read, also when reading fails.
TReadToEnd ReadToEnd(TReadableFile& file, QByteArray& bytes, qsizetype maxBytes);

// The first `count` bytes of `file` from where it stands, fewer at its end or where a read
// fails; returns that failure's code, else 0. Only those bytes are brought in: a look at a
// large file's head does not start the system reading ahead in it.
int ReadFirst(TReadableFile& file, QByteArray& bytes, qsizetype count);

}  // namespace velk
