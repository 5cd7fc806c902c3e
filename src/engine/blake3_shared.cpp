#include "engine/blake3_shared.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/libs/blake3_tree.h"
#include "engine/read_pace.h"
#include "platform/mapped_file.h"

namespace velk {
namespace {

// How much of a mapped part is hashed between two looks at the stop; a whole subtree, so the
// hasher takes each piece with its widest SIMD path.
constexpr size_t kMappedPiece = size_t(1) << 20;

// What the threads on one file share.
struct TSharedFile {
  TReadableFile& File;
  const int64_t Size;
  const size_t PartBytes;
  const size_t Parts;
  const std::atomic<bool>* const Stop;
  TFileProgress* const Progress;
  std::vector<TBlake3Cv> Cvs;
  const TMappedFile* Map = nullptr;  // the file's contents, when the system mapped them
  std::atomic<size_t> NextPart{0};
  std::atomic<int64_t> BytesRead{0};
  std::atomic<int64_t> Failure{0};  // the first failed read's status
  std::atomic<bool> Short{false};   // a read ended before the size: the file shrank
  std::atomic<bool> Abandoned{false};

  // Nothing more is worth reading: the run stopped, or the digest can no longer be whole.
  bool Ended() const { return Abandoned.load() || Failure.load() != 0 || Short.load(); }
};

// Counts `bytes` more read, for the progress and the version check.
void CountRead(TSharedFile& s, int64_t bytes) {
  const int64_t read = s.BytesRead.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  if (s.Progress) s.Progress->Bytes.store(read, std::memory_order_relaxed);
}

// Whether the thread should read on: false once the stop was raised or the digest can no
// longer be whole.
bool GoOn(TSharedFile& s) {
  if (s.Stop && s.Stop->load(std::memory_order_relaxed)) s.Abandoned.store(true);
  return !s.Ended();
}

// Hashes the part `part` into its chaining value, read into `buffer`; false when the reading
// ended it early.
bool ReadPart(TSharedFile& s, size_t part, uint8_t* buffer, TReadPace& pace) {
  const int64_t begin = int64_t(part * s.PartBytes);
  const int64_t end = std::min(s.Size, begin + int64_t(s.PartBytes));
  TBlake3PartHasher hasher(uint64_t(begin) / kBlake3ChunkBytes);
  for (int64_t at = begin; at < end;) {
    if (!GoOn(s)) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(pace.Size()), end - at));
    const auto start = std::chrono::steady_clock::now();
    const int64_t r = s.File.ReadAt(buffer, want, at);
    if (r < 0) {
      int64_t none = 0;
      s.Failure.compare_exchange_strong(none, r);
      return false;
    }
    pace.Took(std::chrono::steady_clock::now() - start);
    CountRead(s, r);
    if (size_t(r) < want) {
      s.Short.store(true);
      return false;
    }
    hasher.Update(buffer, size_t(r));
    at += r;
  }
  s.Cvs[part] = hasher.Final();
  return true;
}

// Hashes the part `part` into its chaining value straight from the mapping; false when the
// reading ended it early. A page gone with the end of a file cut short ends it as a short read
// does.
bool HashMappedPart(TSharedFile& s, size_t part) {
  const int64_t begin = int64_t(part * s.PartBytes);
  const int64_t end = std::min(s.Size, begin + int64_t(s.PartBytes));
  TBlake3PartHasher hasher(uint64_t(begin) / kBlake3ChunkBytes);
  s.Map->Populate(begin, size_t(end - begin));
  for (int64_t at = begin; at < end;) {
    if (!GoOn(s)) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(kMappedPiece), end - at));
    // The hasher only adds to its stack between the subtrees it reads: a jump out of one leaves
    // it whole, and it is dropped.
    if (!ReadMapped([&] { hasher.Update(s.Map->Data() + at, want); })) {
      s.Short.store(true);
      return false;
    }
    CountRead(s, int64_t(want));
    at += int64_t(want);
  }
  s.Cvs[part] = hasher.Final();
  return true;
}

bool HashPart(TSharedFile& s, size_t part, uint8_t* buffer, TReadPace& pace) {
  return s.Map ? HashMappedPart(s, part) : ReadPart(s, part, buffer, pace);
}

// Claims and hashes the next part; false when none is left or the reading ended.
bool HashNextPart(TSharedFile& s, uint8_t* buffer, TReadPace& pace) {
  if (s.Ended()) return false;
  const size_t part = s.NextPart.fetch_add(1, std::memory_order_relaxed);
  return part < s.Parts && HashPart(s, part, buffer, pace);
}

void RunHelper(TSharedFile& s, THelperThreads& helpers) {
  // A thread that hashes from the mapping reads into no buffer.
  const std::unique_ptr<uint8_t[]> buffer(s.Map ? nullptr : new uint8_t[s.PartBytes]);
  TReadPace pace(s.PartBytes);
  while (!helpers.Recalled() && HashNextPart(s, buffer.get(), pace)) {
  }
  helpers.GiveBack();
}

}  // namespace

TSharedHashResult HashBlake3Shared(TReadableFile& file, size_t partBytes, uint8_t* buffer, size_t bufferBytes,
                                   THelperThreads& helpers, const std::atomic<bool>* stop, TFileProgress* progress,
                                   uint8_t out[32], bool mapFile) {
  const int64_t size = file.SizeWhenOpened();
  const size_t parts = size_t((size + int64_t(partBytes) - 1) / int64_t(partBytes));
  TSharedFile s{file, size, partBytes, parts, stop, progress, std::vector<TBlake3Cv>(parts)};
  if (progress) progress->Size.store(size, std::memory_order_relaxed);
  TMappedFile map;
  if (mapFile && map.Map(file, size)) s.Map = &map;

  std::vector<std::thread> threads;
  TReadPace pace(std::min(partBytes, bufferBytes));
  // Each part is a chance to take a thread another worker has just left; no more helpers than
  // parts still unclaimed.
  auto lend = [&] {
    while (threads.size() + 1 < parts - std::min(parts, s.NextPart.load()) && helpers.Borrow())
      threads.emplace_back(RunHelper, std::ref(s), std::ref(helpers));
  };
  while ((lend(), HashNextPart(s, buffer, pace))) {
  }
  for (std::thread& t : threads) t.join();

  TSharedHashResult result;
  result.Abandoned = s.Abandoned.load();
  result.ReadStatus = s.Failure.load();
  result.BytesRead = s.BytesRead.load();
  // The threads' last reports may have landed out of order.
  if (progress) progress->Bytes.store(result.BytesRead, std::memory_order_relaxed);
  file.ReadThroughAt(result.BytesRead);
  if (!s.Ended()) Blake3RootOfParts(s.Cvs, out);
  else std::memset(out, 0, 32);
  return result;
}

}  // namespace velk
