#include "engine/blake2_tree_shared.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/libs/blake2_parallel.h"
#include "platform/error_text.h"
#include "platform/mapped_file.h"

namespace velk {
namespace {

// How much of the file a leaf hashes between two looks at the stop and the recall: whole
// stripes of either tree.
constexpr size_t kLeafPiece = size_t(1) << 20;

template <class Shape>
struct TLeafRecord {
  TBlake2TreeLeaf<Shape> Leaf;
  int64_t At = 0;  // the stripes before this offset are in the leaf
  bool Taken = false, Done = false;
  uint8_t Digest[Shape::OutputBytes];
};

// What the threads on one file share.
template <class Shape>
struct TSharedTree {
  const TMappedFile& Map;
  const int64_t Size;
  const std::atomic<bool>* const Stop;
  TFileProgress* const Progress;
  std::mutex Lock;  // guards the records' Taken and Done
  TLeafRecord<Shape> Leaves[Shape::Leaves];
  std::atomic<int64_t> LeafBytes{0};  // hashed by all leaves together
  std::atomic<bool> Short{false};     // a page was gone: the file shrank
  std::atomic<bool> Abandoned{false};

  bool Ended() const { return Abandoned.load() || Short.load(); }
};

template <class Shape>
TLeafRecord<Shape>* ClaimLeaf(TSharedTree<Shape>& s) {
  const std::lock_guard<std::mutex> lock(s.Lock);
  for (TLeafRecord<Shape>& r : s.Leaves)
    if (!r.Taken && !r.Done) {
      r.Taken = true;
      return &r;
    }
  return nullptr;
}

// Hashes the claimed leaf `r` on from where it stands, until it is done, the reading ends, or
// `recalled` says the thread must go back; then gives the leaf up.
template <class Shape>
void HashLeaf(TSharedTree<Shape>& s, TLeafRecord<Shape>& r, THelperThreads* recalled) {
  constexpr size_t kStripe = TBlake2TreeLeaf<Shape>::StripeBytes;
  const int64_t wholeStripes = s.Size / int64_t(kStripe) * int64_t(kStripe);
  bool done = false;
  for (;;) {
    if (s.Stop && s.Stop->load(std::memory_order_relaxed)) s.Abandoned.store(true);
    if (s.Ended() || (recalled && recalled->Recalled())) break;
    const uint8_t* const data = s.Map.Data() + r.At;
    if (r.At == wholeStripes) {
      if (!ReadMapped([&] { r.Leaf.Final(data, size_t(s.Size - r.At), r.Digest); })) {
        s.Short.store(true);
        break;
      }
      s.LeafBytes.fetch_add(s.Size - r.At, std::memory_order_relaxed);
      done = true;
      break;
    }
    const size_t want = size_t(std::min<int64_t>(int64_t(kLeafPiece), wholeStripes - r.At));
    if (!ReadMapped([&] { r.Leaf.AbsorbStripes(data, want / kStripe); })) {
      s.Short.store(true);
      break;
    }
    r.At += int64_t(want);
    const int64_t all = s.LeafBytes.fetch_add(int64_t(want), std::memory_order_relaxed) + int64_t(want);
    if (s.Progress) s.Progress->Bytes.store(all / int64_t(Shape::Leaves), std::memory_order_relaxed);
  }
  const std::lock_guard<std::mutex> lock(s.Lock);
  r.Taken = false;
  r.Done = done;
}

// Claims and hashes leaves while any is free; false when none was.
template <class Shape>
bool HashNextLeaf(TSharedTree<Shape>& s, THelperThreads* recalled) {
  if (s.Ended()) return false;
  TLeafRecord<Shape>* const r = ClaimLeaf(s);
  if (!r) return false;
  HashLeaf(s, *r, recalled);
  return true;
}

template <class Shape>
void RunLeafHelper(TSharedTree<Shape>& s, THelperThreads& helpers) {
  while (!helpers.Recalled() && HashNextLeaf(s, &helpers)) {
  }
  helpers.GiveBack();
}

}  // namespace

template <class Shape>
bool HashBlake2TreeShared(TReadableFile& file, THelperThreads& helpers, const std::atomic<bool>* stop,
                          TFileProgress* progress, uint8_t* out, TSharedHashResult& result) {
  const int64_t size = file.SizeWhenOpened();
  TMappedFile map;
  if (size <= 0 || !map.Map(file, 0, size_t(size))) return false;
  auto s = std::make_unique<TSharedTree<Shape>>(map, size, stop, progress);
  for (size_t i = 0; i < Shape::Leaves; ++i) s->Leaves[i].Leaf.Init(i);
  if (progress) progress->Size.store(size, std::memory_order_relaxed);

  std::vector<std::thread> threads;
  auto lend = [&] {
    while (threads.size() + 1 < Shape::Leaves && helpers.Borrow())
      threads.emplace_back(RunLeafHelper<Shape>, std::ref(*s), std::ref(helpers));
  };
  // Leaves a recalled helper gave up are free again once the helpers have left: the worker
  // finishes them.
  for (;;) {
    while ((lend(), HashNextLeaf(*s, nullptr))) {
    }
    for (std::thread& t : threads) t.join();
    threads.clear();
    const bool pending = std::any_of(std::begin(s->Leaves), std::end(s->Leaves), [](const auto& r) { return !r.Done; });
    if (s->Ended() || !pending) break;
  }

  result.Abandoned = s->Abandoned.load();
  result.ReadStatus = s->Short.load() ? -int64_t(veFileChanged) : 0;
  result.BytesRead = s->LeafBytes.load() / int64_t(Shape::Leaves);
  if (progress) progress->Bytes.store(result.BytesRead, std::memory_order_relaxed);
  file.ReadThroughAt(result.BytesRead);
  if (s->Ended()) {
    std::memset(out, 0, Shape::OutputBytes);
    return true;
  }
  uint8_t digests[Shape::Leaves][Shape::OutputBytes];
  for (size_t i = 0; i < Shape::Leaves; ++i) std::memcpy(digests[i], s->Leaves[i].Digest, Shape::OutputBytes);
  Blake2TreeRoot<Shape>(digests, out);
  return true;
}

template bool HashBlake2TreeShared<TBlake2bpShape>(TReadableFile&, THelperThreads&, const std::atomic<bool>*,
                                                   TFileProgress*, uint8_t*, TSharedHashResult&);
template bool HashBlake2TreeShared<TBlake2spShape>(TReadableFile&, THelperThreads&, const std::atomic<bool>*,
                                                   TFileProgress*, uint8_t*, TSharedHashResult&);

}  // namespace velk
