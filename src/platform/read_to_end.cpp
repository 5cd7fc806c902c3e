#include "platform/read_to_end.h"

#include <algorithm>

namespace velk {
namespace {

constexpr qsizetype kReadChunk = qsizetype(4) << 20;

// Room for the next reads: at least a read chunk, doubled as the file grows, and never more
// than one byte past the limit, all it takes to see that a file passes it.
qsizetype NextRoom(qsizetype held, qsizetype maxBytes) {
  return std::min(std::max(2 * held, kReadChunk), maxBytes + 1);
}

// One read into the room after `held`. A file gives fewer bytes than asked only at its end.
int64_t ReadAfter(TReadableFile& file, QByteArray& bytes, qsizetype held) {
  return file.Read(reinterpret_cast<uint8_t*>(bytes.data()) + held, size_t(bytes.size() - held));
}

}  // namespace

// The room is set by hand: Qt's own growth rounds up to powers of two, and a list just past
// 1 GiB would take 2 GiB.
TReadToEnd ReadToEnd(TReadableFile& file, QByteArray& bytes, qsizetype maxBytes) {
  qsizetype held = bytes.size();
  qsizetype room = held;
  // The size only guides the room; the reads decide, since a file can grow meanwhile.
  TFileAttributes attributes;
  if (file.Attributes(attributes)) {
    if (attributes.Size > maxBytes) return {0, true};
    room = std::max(held, qsizetype(attributes.Size) + 1);  // the end shows as a read of nothing
  }
  for (;;) {
    if (held == room) room = NextRoom(held, maxBytes);
    bytes.reserve(room);  // exactly: resize alone would round up
    bytes.resize(room);
    const int64_t got = ReadAfter(file, bytes, held);
    if (got < 0) {
      bytes.resize(held);
      return {int(-got), false};
    }
    held += qsizetype(got);
    bytes.resize(held);
    if (held > maxBytes) return {0, true};
    if (got == 0 || held < room) return {};
  }
}

int ReadFirst(TReadableFile& file, QByteArray& bytes, qsizetype count) {
  // The system's read-ahead would leave a mark in the pages it brings in that starts reading
  // ahead again when a run reads past it, even where the run asks for no read-ahead: on slow
  // storage its stop would wait for all of that.
  file.ReadOnlyWhatIsAsked(true);
  bytes.resize(count);
  const int64_t got = ReadAfter(file, bytes, 0);
  bytes.resize(std::max<qsizetype>(got, 0));
  return got < 0 ? int(-got) : 0;
}

}  // namespace velk
