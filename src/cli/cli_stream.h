#pragma once
// Standard output that keeps the first failure of a write, so a full disk or a closed pipe
// is reported instead of ending in silence.

#include <QByteArrayView>
#include <cstdio>

namespace velk {

class TCliStream {
 public:
  explicit TCliStream(FILE* file);
  // Nothing more is written after a failure.
  void Write(QByteArrayView bytes);
  // A line of results: on a terminal its control characters are shown escaped, anywhere else
  // its bytes stay exact.
  void WriteLine(QByteArrayView line);
  // Hands what was written to the system, so a reader sees lines as they come.
  void Flush();
  // Flushes; 0, or the error code of the first failure.
  int Finish();

 private:
  void Fail();

  FILE* const File;
  const bool Terminal;
  int Error = 0;
};

}  // namespace velk
