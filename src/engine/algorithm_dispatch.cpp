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
struct TFileRead {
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
void ReadAll(Context& ctx, TFileRead& reading, TMember... member) {
  ctx.Init(member...);
  TFileProgress* const progress = reading.Area.Progress;
  const int64_t size = reading.File.SizeWhenOpened();
  if (progress) progress->Size.store(size, std::memory_order_relaxed);
  int64_t done = 0;
  for (;;) {
    if (reading.Stop && reading.Stop->load(std::memory_order_relaxed)) {
      reading.Out.Abandoned = true;
      return;
    }
    if (size - done > int64_t(reading.Pace.Size())) reading.File.ReadOnlyWhatIsAsked(reading.Pace.Careful());
    reading.Pace.Begin();
    const int64_t r = reading.File.Read(reading.Area.Buffer.get(), reading.Pace.Size());
    if (r <= 0) {
      reading.Out.ReadStatus = r;
      break;
    }
    reading.Pace.End();
    ctx.Update(reading.Area.Buffer.get(), size_t(r));
    done += r;
    if (progress) progress->Bytes.store(done, std::memory_order_relaxed);
  }
  reading.Out.Position = reading.File.Position();
}

template <class Context, class... TMember>
void Digest(Context& ctx, TFileRead& reading, TMember... member) {
  ReadAll(ctx, reading, member...);
  ctx.Final(reading.Area.Output);
}

// Only a large file whose size is its length is shared: the threads read it by its size, and
// map it where they can, which for a kernel file would read device memory a read() refuses.
bool SharedFile(const TFileRead& reading) {
  return reading.Area.Helpers && reading.File.SizeWhenOpened() > kSharedHashBytes && reading.File.SizeIsLength();
}

// A large file, hashed by the worker and by helpers on the threads other workers leave idle, in
// claims of `claimBytes`; false for a file the worker reads alone.
bool DigestShared(TSharedHasher& hash, size_t claimBytes, TFileRead& reading) {
  if (!SharedFile(reading)) return false;
  const TSharedHashing how{.File = reading.File,
                           .Helpers = *reading.Area.Helpers,
                           .Stop = reading.Stop,
                           .Progress = reading.Area.Progress,
                           .Pacing = reading.Area.Pacing,
                           .ClaimBytes = claimBytes,
                           .Buffer = reading.Area.Buffer.get(),
                           .BufferBytes = kReadBlockSize};
  const std::optional<TSharedHashResult> result = hash(how, reading.Area.Output);
  if (!result) return false;
  reading.Out.Abandoned = result->Abandoned;
  reading.Out.ReadStatus = result->ReadStatus;
  reading.Out.Position = result->BytesRead;
  return true;
}

// The sponge of the row's rate; false for a rate no sponge has.
bool DigestSponge(const TAlgorithmInfo& info, TFileRead& reading) {
  const TSpongeMember member{info.Kernel.Pad, size_t(info.Bytes)};
  TWorkArea& area = reading.Area;
  switch (info.Kernel.Rate) {
    case TKeccak224Sponge::RateBytes: Digest(area.Keccak224, reading, member); return true;
    case TKeccak256Sponge::RateBytes: Digest(area.Keccak256, reading, member); return true;
    case TKeccak288Sponge::RateBytes: Digest(area.Keccak288, reading, member); return true;
    case TKeccak384Sponge::RateBytes: Digest(area.Keccak384, reading, member); return true;
    case TKeccak512Sponge::RateBytes: Digest(area.Keccak512, reading, member); return true;
    case TShake128Sponge::RateBytes: Digest(area.Shake128, reading, member); return true;
    default: return false;
  }
}

// Runs the row's kernel family over the file, `bytes` long where the family takes a length;
// false for a family or member it has none of.
bool DigestRow(const TAlgorithmInfo& info, TFileRead& reading, int bytes) {
  TWorkArea& area = reading.Area;
  switch (info.Kernel.Family) {
    case kfAdler32: Digest(area.Adler32, reading); return true;
    case kfBlake2b:
      if (!info.Kernel.Tree) Digest(area.Blake2b, reading, bytes);
      else if (!DigestShared(HashBlake2TreeShared<TBlake2bpShape>, kBlake2TreeWindow, reading)) Digest(area.Blake2bp, reading);
      return true;
    case kfBlake2s:
      if (!info.Kernel.Tree) Digest(area.Blake2s, reading, bytes);
      else if (!DigestShared(HashBlake2TreeShared<TBlake2spShape>, kBlake2TreeWindow, reading)) Digest(area.Blake2sp, reading);
      return true;
    case kfBlake3:
      if (!DigestShared(HashBlake3Shared, kReadBlockSize, reading)) Digest(area.Blake3, reading);
      return true;
    case kfCrc16: Digest(area.Crc16, reading); return true;
    case kfCrc32: Digest(area.Crc32, reading); return true;
    case kfCrc32c: Digest(area.Crc32c, reading); return true;
    case kfCrc64: Digest(area.Crc64, reading); return true;
    case kfKeccak: return DigestSponge(info, reading);
    case kfMd4: Digest(area.Md4, reading); return true;
    case kfMd5: Digest(area.Md5, reading); return true;
    case kfRipemd160: Digest(area.Ripemd160, reading); return true;
    case kfSha1: Digest(area.Sha1, reading); return true;
    case kfSha256: Digest(area.Sha256, reading, bytes); return true;
    case kfSha512: Digest(area.Sha512, reading, bytes); return true;
    case kfTiger: Digest(area.Tiger, reading, info.Kernel.Pad); return true;
    case kfWhirlpool: Digest(area.Whirlpool, reading); return true;
    case kfXxh32: Digest(area.Xxh32, reading); return true;
    case kfXxh64: Digest(area.Xxh64, reading); return true;
    case kfXxh3: bytes == TXxh3_128Context::OutputBytes ? Digest(area.Xxh3_128, reading) : Digest(area.Xxh3_64, reading); return true;
    default: return false;
  }
}

// The content measures: a number in a text of its own instead of a digest.
bool MeasureRow(const TAlgorithmInfo& info, TFileRead& reading, QChar decimalSeparator) {
  TWorkArea& area = reading.Area;
  switch (info.Kernel.Family) {
    case kfEntropy:
      ReadAll(area.Entropy, reading);
      reading.Out.Result = EntropyText(area.Entropy.Bits(), decimalSeparator);
      return true;
    case kfLz4:
      ReadAll(area.Lz4, reading);
      reading.Out.Result = PercentText(area.Lz4.Percent(), decimalSeparator);
      return true;
    case kfZstd:
      ReadAll(area.Zstd, reading);
      reading.Out.Result = PercentText(area.Zstd.Percent(), decimalSeparator);
      return true;
    default: return false;
  }
}

}  // namespace

THashOutcome HashOpenFile(const TDigestChoice& choice, QChar decimalSeparator, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop) {
  THashOutcome out;
  TFileRead reading{file, area, stop, out};
  if (IsValidAlgorithm(choice.Algorithm)) {
    const TAlgorithmInfo& info = AlgorithmInfo(choice.Algorithm);
    if (choice.Measure() && MeasureRow(info, reading, decimalSeparator)) return out;
    if (!choice.Measure() && DigestRow(info, reading, info.Bytes)) {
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
  TFileRead reading{file, area, stop, out};
  if (IsValidAlgorithm(digest.Algorithm) && !IsMeasure(digest.Algorithm)) {
    const TAlgorithmInfo& info = AlgorithmInfo(digest.Algorithm);
    if (LengthFits(info, digest.Bytes) && DigestRow(info, reading, digest.Bytes)) {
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
