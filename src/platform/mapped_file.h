#pragma once
// An open regular file's contents mapped read-only, so threads hash a large file straight out of
// the page cache instead of copying every block into a buffer first. Another process may cut the
// file short while it is mapped: touching a page past its new end then raises SIGBUS, which
// ReadMapped turns into a failed read on that thread instead of the end of the program.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velk {

class TReadableFile;

class TMappedFile {
 public:
  TMappedFile() = default;
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  ~TMappedFile() { Unmap(); }

  // Maps `bytes` (more than 0) of `file` from `offset`; false when the system refuses, and the
  // file is then read as before.
  bool Map(const TReadableFile& file, int64_t offset, size_t bytes);
  // The byte at `offset`.
  const uint8_t* Data() const { return Bytes; }
  // Called before the `bytes` from Data() + `offset` are touched. With `only`, they are asked
  // of the storage in one request and a fault reads nothing around them: on slow storage a fault
  // otherwise brings in the file's whole read-ahead, seconds of it, before the thread can look
  // at a stop. Without, faults read around as they do by default, the fastest on fast storage.
  // Threads hashing one mapping may call it at once.
  void Expect(size_t offset, size_t bytes, bool only) const;
  void Unmap();

 private:
  uint8_t* Bytes = nullptr;
  uint8_t* Pages = nullptr;  // the mapping, from the page that holds `offset`
  size_t Length = 0;
  mutable std::atomic<bool> OnlyAsked{false};  // faults read nothing around them
};

// Calls read(context), which reads a mapping; false when a page it touched had gone with the end
// of a file cut short, and `read` was then left where it faulted. The jump out skips destructors:
// `read` and what it calls must hold nothing on the stack that needs one while they touch the
// mapping, and leave nothing half changed that the caller uses after a false.
bool ReadMappedGuarded(void (*read)(void* context), void* context);

template <class F>
bool ReadMapped(F&& read) {
  using TRead = std::remove_reference_t<F>;
  return ReadMappedGuarded([](void* context) { (*static_cast<TRead*>(context))(); }, &read);
}

}  // namespace velk
