#include "engine/blake2_tree_shared.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/libs/blake2_parallel.h"
#include "platform/error_text.h"
#include "platform/mapped_file.h"

namespace velk {
namespace {

// How much of the file a leaf hashes between two looks at the stop and the recall while the
// storage is fast: whole stripes of either tree. On slow storage the thread's pace takes pieces,
// whole stripes too.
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
  // A constructor of its own: clang before 16 cannot build an aggregate from parentheses, as
  // make_unique does, and the fuzz targets are built with clang.
  TSharedTree(const TMappedFile& map, int64_t size, int64_t window, const std::atomic<bool>* stop,
              TFileProgress* progress, const TReadPacing& pacing)
      : Map(map), Size(size), Window(window), Stop(stop), Progress(progress), Pacing(pacing) {}

  const TMappedFile& Map;
  const int64_t Size;
  const int64_t Window;
  const std::atomic<bool>* const Stop;
  TFileProgress* const Progress;
  const TReadPacing& Pacing;
  std::mutex Lock;                   // guards the records' At, Taken and Done
  std::condition_variable Released;  // a leaf was given up
  TLeafRecord<Shape> Leaves[Shape::Leaves];
  std::atomic<int64_t> LeafBytes{0};  // hashed by all leaves together
  std::atomic<bool> Short{false};     // a page was gone: the file shrank
  std::atomic<bool> Abandoned{false};

  bool Ended() const { return Abandoned.load() || Short.load(); }
};

// The free leaf furthest behind, if it is at most one window ahead of the leaf furthest behind
// of all: every leaf reads a block of each stripe, so leaves that stay together read the file
// once, front to back, where leaves run one by one would read it from disk once each.
template <class Shape>
TLeafRecord<Shape>* NextClaimable(TSharedTree<Shape>& s) {
  int64_t behind = s.Size;
  TLeafRecord<Shape>* next = nullptr;
  for (TLeafRecord<Shape>& r : s.Leaves) {
    if (r.Done) continue;
    behind = std::min(behind, r.At);
    if (!r.Taken && (!next || r.At < next->At)) next = &r;
  }
  return next && next->At / s.Window <= behind / s.Window + 1 ? next : nullptr;
}

// Claims the next leaf to hash, waiting while the only leaves left are too far ahead and others
// hash those behind; null once every leaf is done or the reading ended.
template <class Shape>
TLeafRecord<Shape>* ClaimLeaf(TSharedTree<Shape>& s) {
  std::unique_lock<std::mutex> lock(s.Lock);
  for (;;) {
    if (s.Ended()) return nullptr;
    if (TLeafRecord<Shape>* const r = NextClaimable(s)) {
      r->Taken = true;
      return r;
    }
    const bool anyTaken = std::any_of(std::begin(s.Leaves), std::end(s.Leaves), [](const auto& r) { return r.Taken; });
    if (!anyTaken) return nullptr;  // nothing behind is being hashed: every leaf is done
    s.Released.wait(lock);
  }
}

// Hashes the claimed leaf `r` on from where it stands to the end of its window or of the file,
// at the thread's `pace`, until the reading ends, or `recalled` says the thread must go back;
// then gives the leaf up.
template <class Shape>
void HashLeaf(TSharedTree<Shape>& s, TLeafRecord<Shape>& r, THelperThreads* recalled, TReadPace& pace) {
  constexpr size_t kStripe = TBlake2TreeLeaf<Shape>::StripeBytes;
  const int64_t wholeStripes = s.Size / int64_t(kStripe) * int64_t(kStripe);
  const int64_t windowEnd = std::min(wholeStripes, (r.At / s.Window + 1) * s.Window);
  int64_t at = r.At;
  bool done = false;
  for (;;) {
    if (s.Stop && s.Stop->load(std::memory_order_relaxed)) s.Abandoned.store(true);
    if (s.Ended() || (recalled && recalled->Recalled())) break;
    const uint8_t* const data = s.Map.Data() + at;
    if (at == wholeStripes) {
      s.Map.Expect(size_t(at), size_t(s.Size - at), pace.Careful());
      if (!ReadMapped([&] { r.Leaf.Final(data, size_t(s.Size - at), r.Digest); })) {
        s.Short.store(true);
        break;
      }
      s.LeafBytes.fetch_add(s.Size - at, std::memory_order_relaxed);
      done = true;
      break;
    }
    if (at == windowEnd) break;
    const size_t want = size_t(std::min<int64_t>(int64_t(pace.Size()), windowEnd - at));
    s.Map.Expect(size_t(at), want, pace.Careful());
    pace.Begin();
    if (!ReadMapped([&] { r.Leaf.AbsorbStripes(data, want / kStripe); })) {
      s.Short.store(true);
      break;
    }
    pace.End();
    at += int64_t(want);
    const int64_t all = s.LeafBytes.fetch_add(int64_t(want), std::memory_order_relaxed) + int64_t(want);
    if (s.Progress) s.Progress->Bytes.store(all / int64_t(Shape::Leaves), std::memory_order_relaxed);
  }
  {
    const std::lock_guard<std::mutex> lock(s.Lock);
    r.At = at;
    r.Taken = false;
    r.Done = done;
  }
  s.Released.notify_all();
}

// Claims a leaf and hashes it through its window; false when none was left.
template <class Shape>
bool HashNextLeaf(TSharedTree<Shape>& s, THelperThreads* recalled, TReadPace& pace) {
  TLeafRecord<Shape>* const r = ClaimLeaf(s);
  if (!r) return false;
  HashLeaf(s, *r, recalled, pace);
  return true;
}

template <class Shape>
void RunLeafHelper(TSharedTree<Shape>& s, THelperThreads& helpers) {
  TReadPace pace(kLeafPiece, s.Pacing);
  while (!helpers.Recalled() && HashNextLeaf(s, &helpers, pace)) {
  }
  helpers.GiveBack();
}

}  // namespace

template <class Shape>
std::optional<TSharedHashResult> HashBlake2TreeShared(const TSharedHashing& how, uint8_t* out) {
  TReadableFile& file = how.File;
  const int64_t size = file.SizeWhenOpened();
  TMappedFile map;
  // Where a size_t is narrower than a file's size, a larger file is read alone.
  if (!how.MapFile || size <= 0 || !std::in_range<size_t>(size) || !map.Map(file, 0, size_t(size)))
    return std::nullopt;
  // Alone, the worker reads the file once with its own tree; shared, it would make as many
  // passes as there are leaves, with the leaves' loops around each.
  if (!how.Helpers.Borrow()) return std::nullopt;
  auto s = std::make_unique<TSharedTree<Shape>>(map, size, int64_t(how.ClaimBytes), how.Stop, how.Progress,
                                                how.Pacing);
  for (size_t i = 0; i < Shape::Leaves; ++i) s->Leaves[i].Leaf.Init(i);
  if (how.Progress) how.Progress->Size.store(size, std::memory_order_relaxed);

  THelperLender lender(how.Helpers);
  const auto help = [&s, &how] { RunLeafHelper<Shape>(*s, how.Helpers); };
  if (!lender.Start(help)) return std::nullopt;
  const auto leaves = [] { return Shape::Leaves; };
  // Leaves a recalled helper gave up are free again once the helpers have left: the worker
  // finishes them.
  TReadPace pace(kLeafPiece, how.Pacing);
  for (;;) {
    while ((lender.Lend(leaves, help), HashNextLeaf(*s, nullptr, pace))) {
    }
    lender.Join();
    const bool pending = std::any_of(std::begin(s->Leaves), std::end(s->Leaves), [](const auto& r) { return !r.Done; });
    if (s->Ended() || !pending) break;
  }

  TSharedHashResult result;
  result.Abandoned = s->Abandoned.load();
  result.ReadStatus = s->Short.load() ? -int64_t(veFileChanged) : 0;
  result.BytesRead = s->LeafBytes.load() / int64_t(Shape::Leaves);
  if (how.Progress) how.Progress->Bytes.store(result.BytesRead, std::memory_order_relaxed);
  file.ReadThroughAt(result.BytesRead);
  if (s->Ended()) {
    std::memset(out, 0, Shape::OutputBytes);
    return result;
  }
  uint8_t digests[Shape::Leaves][Shape::OutputBytes];
  for (size_t i = 0; i < Shape::Leaves; ++i) std::memcpy(digests[i], s->Leaves[i].Digest, Shape::OutputBytes);
  Blake2TreeRoot<Shape>(digests, out);
  return result;
}

template std::optional<TSharedHashResult> HashBlake2TreeShared<TBlake2bpShape>(const TSharedHashing&, uint8_t*);
template std::optional<TSharedHashResult> HashBlake2TreeShared<TBlake2spShape>(const TSharedHashing&, uint8_t*);

}  // namespace velk
