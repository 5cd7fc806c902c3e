#pragma once
// A file opened for sequential reading, with other readers allowed.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace velk {

struct TFileAttributes {
  int64_t Size = 0;       // 0 for a folder
  uint64_t Modified = 0;  // last write, 100 ns units since 1601-01-01 UTC, whole seconds
};

// Seconds since 1970 as a last-write time (whole seconds); 0 for a time before 1601.
uint64_t FileTimeFromUnix(int64_t seconds);

// Size and last write of the file or folder `path` names, following links.
bool ReadPathAttributes(const QString& path, TFileAttributes& attributes);

class TReadableFile {
 public:
  TReadableFile() = default;
  TReadableFile(const TReadableFile&) = delete;
  TReadableFile& operator=(const TReadableFile&) = delete;
  ~TReadableFile() { Close(); }

  // 0 on success, else an error code for ErrorText. Folders, FIFOs, sockets and character
  // devices are refused: they hold no contents to hash, and a FIFO or a terminal would
  // block the run forever.
  int Open(const QString& path);
  // Bytes read (fewer than asked only at the end), 0 at the end, or minus the error code.
  int64_t Read(uint8_t* buffer, size_t size);
  // The current position, or minus the error code.
  int64_t Position() const;
  bool Attributes(TFileAttributes& attributes) const;
  void Close();

 private:
  int Fd = -1;
};

}  // namespace velk
