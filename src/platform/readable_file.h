#pragma once
// A file opened for sequential reading, with other readers allowed.

#include <sys/stat.h>

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velk {

struct TFileAttributes {
  int64_t Size = 0;       // 0 for a folder
  uint64_t Modified = 0;  // last write, 100 ns units since 1601-01-01 UTC, whole seconds
};

// Seconds since 1970 as a last-write time (whole seconds); 0 for a time before 1601.
uint64_t FileTimeFromUnix(int64_t seconds);

// Size and last write of the file or folder `path` names, following links.
bool ReadPathAttributes(const QString& path, TFileAttributes& attributes);

// True when `path` names a named pipe or a character device (links followed): a stream with
// no contents to come back to, which only OpenStream reads.
bool IsStreamPath(const QString& path);

// The size of the regular file `path` names (links followed); false for anything else: block
// devices and kernel files also open as files, but only a regular file's size says how much
// there is to read.
bool RegularFileSize(const QString& path, int64_t& size);

// What tells one version of a file from another. The change time counts as well as the
// modification time: a writer can put the modification time back (rsync --inplace -t, touch -r),
// but every write moves the change time on, and no one can set it.
struct TFileVersion {
  bool Regular = false;
  int64_t Size = 0;
  int64_t MtimeSeconds = 0, MtimeNanoseconds = 0;
  int64_t CtimeSeconds = 0, CtimeNanoseconds = 0;
  bool operator==(const TFileVersion&) const = default;
};

class TReadableFile {
 public:
  TReadableFile() = default;
  TReadableFile(const TReadableFile&) = delete;
  TReadableFile& operator=(const TReadableFile&) = delete;
  ~TReadableFile() { Close(); }

  // 0 on success, else an error code for ErrorText. Folders, FIFOs, sockets and character
  // devices are refused: they hold no contents to hash, and a FIFO or a terminal would
  // block the run forever. A name holding a zero character is refused unopened.
  int Open(const QString& path);
  // Reads the process's standard input, whatever it is (a pipe, a terminal, a file): for
  // velk-cli's "-", where the user chose to wait for it. 0 on success, else an error code.
  int OpenStandardInput();
  // Reads a named pipe or a character device once to its end, as standard input is read;
  // opening a pipe waits for its writer. Only for a stream the user named: 0 or an error code.
  int OpenStream(const QString& path);
  // Bytes read (fewer than asked only at the end), 0 at the end, or minus the error code.
  int64_t Read(uint8_t* buffer, size_t size);
  // Reads from `offset` without moving the position, so several threads can read one open file
  // at once: bytes read (fewer than asked only at the end), or minus the error code.
  int64_t ReadAt(uint8_t* buffer, size_t size, int64_t offset) const;
  // With `only`, the next reads bring in no more of the file than they ask for: on slow storage
  // the system's read-ahead queues seconds of reading ahead of the next read, and of a stop.
  // Without, the system reads ahead as it did since Open. Threads reading with ReadAt may call it.
  void ReadOnlyWhatIsAsked(bool only) const;
  // After the threads reading with ReadAt are done, with the bytes they read together from the
  // start: Position and ChangedSinceOpen then count them as Read would have.
  void ReadThroughAt(int64_t bytes);
  // For a regular file: its size, modification or change time differs from when it was opened, or
  // the bytes read so far differ from that size (where the file system reports sizes as
  // lengths). Call it after reading to the end: what was read then belongs to no one version.
  bool ChangedSinceOpen() const;
  // A regular file read again from its start: 0, or the error code. The version ChangedSinceOpen
  // compares with stays the one Open found, so the reads before and after belong to one file.
  int Rewind();
  // The current position, or minus the error code.
  int64_t Position() const;
  // A regular file's size when it was opened; -1 for a stream.
  int64_t SizeWhenOpened() const { return Opened.Regular ? Opened.Size : -1; }
  // A regular file on a file system whose sizes are lengths: reading it to its end gives
  // SizeWhenOpened bytes unless it changed. A kernel file's contents are made as it is read,
  // whatever size it reports: only reads through the system reach them safely.
  bool SizeIsLength() const;
  // Size and last write as the file stands now; once it has been read to the end, asked of
  // the system once and shared with ChangedSinceOpen.
  bool Attributes(TFileAttributes& attributes) const;
  void Close();

 private:
  friend class TMappedFile;  // maps the open file's contents
  static constexpr size_t kLargestRequest = size_t(4) << 20, kSmallestRequest = 4096;

  int Fd = -1;
  bool Stream = false;  // standard input: no position to ask for
  TFileVersion Opened;
  bool FinalStat(struct stat& st) const;
  // Makes `fd` this file, read as a stream; closes it and returns the error when it is a folder.
  int TakeStream(int fd);

  size_t Request = kLargestRequest;  // the most one read asks the system for
  mutable std::atomic<bool> OnlyAsked{false};  // no read-ahead
  int64_t BytesRead = 0;
  bool AtEnd = false;
  mutable std::optional<struct stat> Final;  // the file as it stands after the reading
};

}  // namespace velk
