#include "engine/blake3_shared.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/libs/blake3_tree.h"
#include "engine/read_pace.h"

namespace velk {
namespace {

// What the threads on one file share.
struct TSharedFile {
  TReadableFile& File;
  const int64_t Size;
  const size_t PartBytes;
  const size_t Parts;
  const std::atomic<bool>* const Stop;
  TFileProgress* const Progress;
  std::vector<TBlake3Cv> Cvs;
  std::atomic<size_t> NextPart{0};
  std::atomic<int64_t> BytesRead{0};
  std::atomic<int64_t> Failure{0};  // the first failed read's status
  std::atomic<bool> Short{false};   // a read ended before the size: the file shrank
  std::atomic<bool> Abandoned{false};

  // Nothing more is worth reading: the run stopped, or the digest can no longer be whole.
  bool Ended() const { return Abandoned.load() || Failure.load() != 0 || Short.load(); }
};

// Hashes the part `part` into its chaining value; false when the reading ended it early.
bool HashPart(TSharedFile& s, size_t part, uint8_t* buffer, TReadPace& pace) {
  const int64_t begin = int64_t(part * s.PartBytes);
  const int64_t end = std::min(s.Size, begin + int64_t(s.PartBytes));
  TBlake3PartHasher hasher(uint64_t(begin) / kBlake3ChunkBytes);
  for (int64_t at = begin; at < end;) {
    if (s.Stop && s.Stop->load(std::memory_order_relaxed)) s.Abandoned.store(true);
    if (s.Ended()) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(pace.Size()), end - at));
    const auto start = std::chrono::steady_clock::now();
    const int64_t r = s.File.ReadAt(buffer, want, at);
    if (r < 0) {
      int64_t none = 0;
      s.Failure.compare_exchange_strong(none, r);
      return false;
    }
    pace.Took(std::chrono::steady_clock::now() - start);
    const int64_t read = s.BytesRead.fetch_add(r, std::memory_order_relaxed) + r;
    if (s.Progress) s.Progress->Bytes.store(read, std::memory_order_relaxed);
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

// Claims and hashes the next part; false when none is left or the reading ended.
bool HashNextPart(TSharedFile& s, uint8_t* buffer, TReadPace& pace) {
  if (s.Ended()) return false;
  const size_t part = s.NextPart.fetch_add(1, std::memory_order_relaxed);
  return part < s.Parts && HashPart(s, part, buffer, pace);
}

void RunHelper(TSharedFile& s, THelperThreads& helpers) {
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[s.PartBytes]);
  TReadPace pace(s.PartBytes);
  while (!helpers.Recalled() && HashNextPart(s, buffer.get(), pace)) {
  }
  helpers.GiveBack();
}

}  // namespace

TSharedHashResult HashBlake3Shared(TReadableFile& file, size_t partBytes, uint8_t* buffer, size_t bufferBytes,
                                   THelperThreads& helpers, const std::atomic<bool>* stop, TFileProgress* progress,
                                   uint8_t out[32]) {
  const int64_t size = file.SizeWhenOpened();
  const size_t parts = size_t((size + int64_t(partBytes) - 1) / int64_t(partBytes));
  TSharedFile s{file, size, partBytes, parts, stop, progress, std::vector<TBlake3Cv>(parts)};
  if (progress) progress->Size.store(size, std::memory_order_relaxed);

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
