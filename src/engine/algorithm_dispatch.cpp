#include "engine/algorithm_dispatch.h"

#include <algorithm>
#include <optional>

#include "core/algorithm_catalogue.h"
#include "engine/blake2_tree_shared.h"
#include "engine/blake3_shared.h"
#include "engine/read_pace.h"

namespace velk {
namespace {

// QString::number writes '.' and never groups digits; only the separator is the user's.
QString Fixed(double value, int decimals, QChar decimalSeparator) {
  QString text = QString::number(value, 'f', decimals);
  text.replace(QLatin1Char('.'), decimalSeparator);
  return text;
}

}  // namespace

QString EntropyText(double bits, QChar decimalSeparator) { return Fixed(bits, 16, decimalSeparator); }

QString PercentText(double percent, QChar decimalSeparator) {
  return Fixed(percent, 2, decimalSeparator) + QLatin1Char('%');
}

namespace {

// One file being read through one context.
struct TRun {
  TReadableFile& File;
  TWorkArea& Area;
  const std::atomic<bool>* Stop;
  THashOutcome& Out;
  TReadPace Pace{kReadBlockSize, Area.Pacing};
};

// Starts the context as `member`, feeds it every block of the file until the end, a read error
// or a stop. A template, so each family gets its own loop and the per-block call goes straight
// to its Update. The reads follow the file's pace, so on slow storage the stop is seen soon; a
// file longer than a step reads no further ahead than its step while the pace is careful.
template <class Context, class... TMember>
void ReadAll(Context& ctx, TRun& run, TMember... member) {
  ctx.Init(member...);
  TFileProgress* const progress = run.Area.Progress;
  const int64_t size = run.File.SizeWhenOpened();
  if (progress) progress->Size.store(size, std::memory_order_relaxed);
  int64_t done = 0;
  for (;;) {
    if (run.Stop && run.Stop->load(std::memory_order_relaxed)) {
      run.Out.Abandoned = true;
      return;
    }
    if (size - done > int64_t(run.Pace.Size())) run.File.ReadOnlyWhatIsAsked(run.Pace.Careful());
    run.Pace.Begin();
    const int64_t r = run.File.Read(run.Area.Buffer.get(), run.Pace.Size());
    if (r <= 0) {
      run.Out.ReadStatus = r;
      break;
    }
    run.Pace.End();
    ctx.Update(run.Area.Buffer.get(), size_t(r));
    done += r;
    if (progress) progress->Bytes.store(done, std::memory_order_relaxed);
  }
  run.Out.Position = run.File.Position();
}

template <class Context, class... TMember>
void Digest(Context& ctx, TRun& run, TMember... member) {
  ReadAll(ctx, run, member...);
  ctx.Final(run.Area.Output);
}

// Only a large file whose size is its length is shared: the threads read it by its size, and
// map it where they can, which for a kernel file would read device memory a read() refuses.
bool SharedFile(const TRun& run) {
  return run.Area.Helpers && run.File.SizeWhenOpened() > kSharedHashBytes && run.File.SizeIsLength();
}

// A large file, hashed by the worker and by helpers on the threads other workers leave idle, in
// claims of `claimBytes`; false for a file the worker reads alone.
bool DigestShared(TSharedHasher& hash, size_t claimBytes, TRun& run) {
  if (!SharedFile(run)) return false;
  const TSharedHashing how{.File = run.File,
                           .Helpers = *run.Area.Helpers,
                           .Stop = run.Stop,
                           .Progress = run.Area.Progress,
                           .Pacing = run.Area.Pacing,
                           .ClaimBytes = claimBytes,
                           .Buffer = run.Area.Buffer.get(),
                           .BufferBytes = kReadBlockSize};
  const std::optional<TSharedHashResult> result = hash(how, run.Area.Output);
  if (!result) return false;
  run.Out.Abandoned = result->Abandoned;
  run.Out.ReadStatus = result->ReadStatus;
  run.Out.Position = result->BytesRead;
  return true;
}

// The sponge of the row's rate; false for a rate no sponge has.
bool DigestSponge(const TAlgorithmInfo& info, TRun& run) {
  const TSpongeMember member{info.Kernel.Pad, size_t(info.Bytes)};
  TWorkArea& area = run.Area;
  switch (info.Kernel.Rate) {
    case TKeccak224Sponge::RateBytes: Digest(area.Keccak224, run, member); return true;
    case TKeccak256Sponge::RateBytes: Digest(area.Keccak256, run, member); return true;
    case TKeccak288Sponge::RateBytes: Digest(area.Keccak288, run, member); return true;
    case TKeccak384Sponge::RateBytes: Digest(area.Keccak384, run, member); return true;
    case TKeccak512Sponge::RateBytes: Digest(area.Keccak512, run, member); return true;
    case TShake128Sponge::RateBytes: Digest(area.Shake128, run, member); return true;
    default: return false;
  }
}

// Runs the row's kernel family over the file, `bytes` long where the family takes a length;
// false for a family or member it has none of.
bool DigestRow(const TAlgorithmInfo& info, TRun& run, int bytes) {
  TWorkArea& area = run.Area;
  switch (info.Kernel.Family) {
    case kfAdler32: Digest(area.Adler32, run); return true;
    case kfBlake2b:
      if (!info.Kernel.Tree) Digest(area.Blake2b, run, bytes);
      else if (!DigestShared(HashBlake2TreeShared<TBlake2bpShape>, kBlake2TreeWindow, run)) Digest(area.Blake2bp, run);
      return true;
    case kfBlake2s:
      if (!info.Kernel.Tree) Digest(area.Blake2s, run, bytes);
      else if (!DigestShared(HashBlake2TreeShared<TBlake2spShape>, kBlake2TreeWindow, run)) Digest(area.Blake2sp, run);
      return true;
    case kfBlake3:
      if (!DigestShared(HashBlake3Shared, kReadBlockSize, run)) Digest(area.Blake3, run);
      return true;
    case kfCrc16: Digest(area.Crc16, run); return true;
    case kfCrc32: Digest(area.Crc32, run); return true;
    case kfCrc32c: Digest(area.Crc32c, run); return true;
    case kfCrc64: Digest(area.Crc64, run); return true;
    case kfKeccak: return DigestSponge(info, run);
    case kfMd4: Digest(area.Md4, run); return true;
    case kfMd5: Digest(area.Md5, run); return true;
    case kfRipemd160: Digest(area.Ripemd160, run); return true;
    case kfSha1: Digest(area.Sha1, run); return true;
    case kfSha256: Digest(area.Sha256, run, bytes); return true;
    case kfSha512: Digest(area.Sha512, run, bytes); return true;
    case kfTiger: Digest(area.Tiger, run, info.Kernel.Pad); return true;
    case kfWhirlpool: Digest(area.Whirlpool, run); return true;
    case kfXxh32: Digest(area.Xxh32, run); return true;
    case kfXxh64: Digest(area.Xxh64, run); return true;
    case kfXxh3: bytes == TXxh3_128Context::OutputBytes ? Digest(area.Xxh3_128, run) : Digest(area.Xxh3_64, run); return true;
    default: return false;
  }
}

// The content measures: a number in a text of its own instead of a digest.
bool MeasureRow(const TAlgorithmInfo& info, TRun& run, QChar decimalSeparator) {
  TWorkArea& area = run.Area;
  switch (info.Kernel.Family) {
    case kfEntropy:
      ReadAll(area.Entropy, run);
      run.Out.Result = EntropyText(area.Entropy.Bits(), decimalSeparator);
      return true;
    case kfLz4:
      ReadAll(area.Lz4, run);
      run.Out.Result = PercentText(area.Lz4.Percent(), decimalSeparator);
      return true;
    case kfZstd:
      ReadAll(area.Zstd, run);
      run.Out.Result = PercentText(area.Zstd.Percent(), decimalSeparator);
      return true;
    default: return false;
  }
}

}  // namespace

THashOutcome HashOpenFile(const TDigestChoice& choice, QChar decimalSeparator, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop) {
  THashOutcome out;
  TRun run{file, area, stop, out};
  if (IsValidAlgorithm(choice.Algorithm)) {
    const TAlgorithmInfo& info = AlgorithmInfo(choice.Algorithm);
    if (choice.Measure() && MeasureRow(info, run, decimalSeparator)) return out;
    if (!choice.Measure() && DigestRow(info, run, info.Bytes)) {
      out.Result = TDigestCell::OfBytes(area.Output, size_t(info.Bytes), {choice.Encoding, false});
      return out;
    }
  }
  out.Valid = false;
  out.Position = file.Position();
  return out;
}

namespace {

// Only BLAKE2b's kernel takes a length of the row's own; every other digest has the catalogue's.
bool LengthFits(const TAlgorithmInfo& info, int bytes) {
  if (bytes == info.Bytes) return true;
  return info.Kernel.Family == kfBlake2b && !info.Kernel.Tree && bytes > 0 && bytes <= TBlake2bContext::MaxOutputBytes;
}

}  // namespace

THashOutcome HashOpenFile(const TRowDigest& digest, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop) {
  THashOutcome out;
  TRun run{file, area, stop, out};
  if (IsValidAlgorithm(digest.Algorithm) && !IsMeasure(digest.Algorithm)) {
    const TAlgorithmInfo& info = AlgorithmInfo(digest.Algorithm);
    if (LengthFits(info, digest.Bytes) && DigestRow(info, run, digest.Bytes)) {
      if (digest.Reversed) std::reverse(area.Output, area.Output + digest.Bytes);
      out.Result = TDigestCell::OfBytes(area.Output, size_t(digest.Bytes), {digest.Encoding, false});
      return out;
    }
  }
  out.Valid = false;
  out.Position = file.Position();
  return out;
}

}  // namespace velk
