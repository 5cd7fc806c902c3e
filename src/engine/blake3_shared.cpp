#include "engine/blake3_shared.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/libs/blake3_tree.h"
#include "engine/read_pace.h"
#include "platform/error_text.h"
#include "platform/mapped_file.h"

namespace velk {
namespace {

// How much of a mapped part is hashed between two looks at the stop while the storage is fast; a
// whole subtree, so the hasher takes each piece with its widest SIMD path. On slow storage the
// pace takes pieces as reads do.
constexpr size_t kMappedPiece = size_t(1) << 20;

// What the threads on one file share.
struct TSharedFile {
  TReadableFile& File;
  const int64_t Size;
  const size_t PartBytes;
  const size_t Parts;
  const std::atomic<bool>* const Stop;
  TFileProgress* const Progress;
  const TReadPacing& Pacing;
  std::vector<TBlake3Cv> Cvs;
  bool MapParts = false;  // each part hashed from a mapping, where the system maps it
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

// One part of the file: [Begin, End).
struct TPart {
  size_t Index;
  int64_t Begin, End;
};

// Where one thread reads the parts the system will not map: the worker's buffer, or one a
// helper makes when it first needs it; and the pace of those reads and of its mapped parts.
class TPartReader {
 public:
  TPartReader(uint8_t* buffer, size_t bytes, const TReadPacing& pacing)
      : Pace(bytes, pacing), MappedPace(kMappedPiece, pacing), Given(buffer), Bytes(bytes) {}
  uint8_t* Buffer() {
    if (!Given) {
      Own.reset(new uint8_t[Bytes]);
      Given = Own.get();
    }
    return Given;
  }
  TReadPace Pace, MappedPace;

 private:
  uint8_t* Given;
  size_t Bytes;
  std::unique_ptr<uint8_t[]> Own;
};

// Hashes `part` into its chaining value, read into the reader's buffer; false when the reading
// ended it early.
bool ReadPart(TSharedFile& s, const TPart& part, TPartReader& reader) {
  TBlake3PartHasher hasher(uint64_t(part.Begin) / kBlake3ChunkBytes);
  uint8_t* const buffer = reader.Buffer();
  for (int64_t at = part.Begin; at < part.End;) {
    if (!GoOn(s)) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(reader.Pace.Size()), part.End - at));
    s.File.ReadOnlyWhatIsAsked(reader.Pace.Careful());
    reader.Pace.Begin();
    const int64_t r = s.File.ReadAt(buffer, want, at);
    if (r < 0) {
      int64_t none = 0;
      s.Failure.compare_exchange_strong(none, r);
      return false;
    }
    reader.Pace.End();
    CountRead(s, r);
    if (size_t(r) < want) {
      s.Short.store(true);
      return false;
    }
    hasher.Update(buffer, size_t(r));
    at += r;
  }
  s.Cvs[part.Index] = hasher.Final();
  return true;
}

// Hashes `part` into its chaining value straight from its mapping, at the pace's steps; false
// when the reading ended it early. A page gone with the end of a file cut short ends it as a
// short read does.
bool HashMappedPart(TSharedFile& s, const TPart& part, const TMappedFile& map, TReadPace& pace) {
  TBlake3PartHasher hasher(uint64_t(part.Begin) / kBlake3ChunkBytes);
  for (int64_t at = part.Begin; at < part.End;) {
    if (!GoOn(s)) return false;
    const size_t want = size_t(std::min<int64_t>(int64_t(pace.Size()), part.End - at));
    map.Expect(size_t(at - part.Begin), want, pace.Careful());
    pace.Begin();
    // The hasher only adds to its stack between the subtrees it reads: a jump out of one leaves
    // it whole, and it is dropped.
    if (!ReadMapped([&] { hasher.Update(map.Data() + (at - part.Begin), want); })) {
      s.Short.store(true);
      return false;
    }
    pace.End();
    CountRead(s, int64_t(want));
    at += int64_t(want);
  }
  s.Cvs[part.Index] = hasher.Final();
  return true;
}

// Each part is mapped on its own, by the thread that hashes it: the threads then also share
// the unmapping, which for a whole large file would take the worker alone a tenth of the time
// the hashing takes.
bool HashPart(TSharedFile& s, size_t index, TPartReader& reader) {
  const int64_t begin = int64_t(index) * int64_t(s.PartBytes);
  const TPart part{index, begin, std::min(s.Size, begin + int64_t(s.PartBytes))};
  if (s.MapParts) {
    TMappedFile map;
    if (map.Map(s.File, part.Begin, size_t(part.End - part.Begin))) return HashMappedPart(s, part, map, reader.MappedPace);
  }
  return ReadPart(s, part, reader);
}

// Claims and hashes the next part; false when none is left or the reading ended.
bool HashNextPart(TSharedFile& s, TPartReader& reader) {
  if (s.Ended()) return false;
  const size_t part = s.NextPart.fetch_add(1, std::memory_order_relaxed);
  return part < s.Parts && HashPart(s, part, reader);
}

void RunHelper(TSharedFile& s, THelperThreads& helpers) {
  TPartReader reader(nullptr, s.PartBytes, s.Pacing);
  while (!helpers.Recalled() && HashNextPart(s, reader)) {
  }
  helpers.GiveBack();
}

}  // namespace

std::optional<TSharedHashResult> HashBlake3Shared(const TSharedHashing& how, uint8_t* out) {
  TReadableFile& file = how.File;
  const size_t partBytes = how.ClaimBytes;
  const int64_t size = file.SizeWhenOpened();
  const size_t parts = size_t((size + int64_t(partBytes) - 1) / int64_t(partBytes));
  TSharedFile s{file, size, partBytes, parts, how.Stop, how.Progress, how.Pacing, std::vector<TBlake3Cv>(parts)};
  if (how.Progress) how.Progress->Size.store(size, std::memory_order_relaxed);
  s.MapParts = how.MapFile;

  TPartReader reader(how.Buffer, std::min(partBytes, how.BufferBytes), how.Pacing);
  // Each part is a chance to take a thread another worker has just left; no more helpers than
  // parts still unclaimed.
  {
    THelperLender lender(how.Helpers);
    const auto unclaimed = [&] { return parts - std::min(parts, s.NextPart.load()); };
    const auto help = [&s, &how] { RunHelper(s, how.Helpers); };
    while ((lender.Lend(unclaimed, help), HashNextPart(s, reader))) {
    }
  }

  TSharedHashResult result;
  result.Abandoned = s.Abandoned.load();
  result.ReadStatus = s.Failure.load();
  if (result.ReadStatus == 0 && s.Short.load()) result.ReadStatus = -int64_t(veFileChanged);
  result.BytesRead = s.BytesRead.load();
  // The threads' last reports may have landed out of order.
  if (how.Progress) how.Progress->Bytes.store(result.BytesRead, std::memory_order_relaxed);
  file.ReadThroughAt(result.BytesRead);
  if (!s.Ended()) Blake3RootOfParts(s.Cvs, out);
  else std::memset(out, 0, 32);
  return result;
}

}  // namespace velk
