#include "engine/algorithm_dispatch.h"

#include "core/algorithm_catalogue.h"
#include "engine/encode_digest.h"

namespace velk {
namespace {

enum : int {
  kAdler32 = 0,
  kCrc16Index = 12,
  kCrc32Index = 13,
  kCrc32cIndex = 14,
  kCrc64Index = 15,
};

// Feeds every block of the file to `absorb` until the end, a read error or a stop.
template <class Absorb>
void ReadLoop(TReadableFile& file, TWorkArea& area, const std::atomic<bool>* stop, THashOutcome& out,
              Absorb&& absorb) {
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      out.Abandoned = true;
      return;
    }
    const int64_t r = file.Read(area.Buffer.get(), kReadBlockSize);
    if (r <= 0) {
      out.ReadStatus = r;
      break;
    }
    absorb(area.Buffer.get(), size_t(r));
  }
  out.Position = file.Position();
}

// Families whose context is Init / Update / Final(out).
template <class Context>
void HashWith(Context& ctx, TReadableFile& file, TWorkArea& area, const std::atomic<bool>* stop, THashOutcome& out) {
  ctx.Init();
  ReadLoop(file, area, stop, out, [&ctx](const uint8_t* p, size_t n) { ctx.Update(p, n); });
  ctx.Final(area.Output);
}

}  // namespace

bool IsAlgorithmAvailable(int algorithm) {
  switch (algorithm) {
    case kAdler32:
    case kCrc16Index:
    case kCrc32Index:
    case kCrc32cIndex:
    case kCrc64Index:
      return true;
    default:
      return false;
  }
}

THashOutcome HashOpenFile(int algorithm, int encoding, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop) {
  THashOutcome out;
  switch (algorithm) {
    case kAdler32: HashWith(area.Adler32, file, area, stop, out); break;
    case kCrc16Index: HashWith(area.Crc16, file, area, stop, out); break;
    case kCrc32Index: HashWith(area.Crc32, file, area, stop, out); break;
    case kCrc32cIndex: HashWith(area.Crc32c, file, area, stop, out); break;
    case kCrc64Index: HashWith(area.Crc64, file, area, stop, out); break;
    default:
      out.Valid = false;
      out.Position = file.Position();
      return out;
  }
  EncodeDigest(out.Text, encoding, area.Output, size_t(AlgorithmInfo(algorithm).Bytes));
  return out;
}

}  // namespace velk
