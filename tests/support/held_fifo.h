#pragma once
// A named pipe the test holds open at both ends: a writer never waits for a reader, and the
// test never blocks on it, even when the program under test wrongly never opens it.

#include <QByteArray>
#include <QString>

namespace velk::test {

class THeldFifo {
 public:
  explicit THeldFifo(const QString& path);
  ~THeldFifo();
  THeldFifo(const THeldFifo&) = delete;
  THeldFifo& operator=(const THeldFifo&) = delete;

  // What writers have put into the pipe so far (at most the pipe's buffer), without waiting.
  QByteArray Written();

  const QString Path;

 private:
  int Fd = -1;
};

}  // namespace velk::test
