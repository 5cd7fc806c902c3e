#include "support/held_fifo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"

namespace velk::test {

THeldFifo::THeldFifo(const QString& path) : Path(path) {
  const QByteArray native = NativeFromPath(path);
  EXPECT_EQ(mkfifo(native.constData(), 0600), 0);
  // Read and write at once: Linux opens a pipe so without waiting for the other end.
  Fd = open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(Fd, 0);
}

THeldFifo::~THeldFifo() {
  if (Fd >= 0) close(Fd);
}

QByteArray THeldFifo::Written() {
  QByteArray bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(Fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

}  // namespace velk::test
