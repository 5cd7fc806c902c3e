#pragma once
// Standard output that keeps the first failure of a write, so a full disk or a closed pipe
// is reported instead of ending in silence.

#include <QByteArrayView>
#include <cstdio>

namespace velk {

class TCliStream {
 public:
  explicit TCliStream(FILE* file) : File(file) {}
  // Nothing more is written after a failure.
  void Write(QByteArrayView bytes);
  // Flushes; 0, or the error code of the first failure.
  int Finish();

 private:
  void Fail();

  FILE* const File;
  int Error = 0;
};

}  // namespace velk
