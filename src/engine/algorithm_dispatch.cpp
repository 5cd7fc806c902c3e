#include "engine/algorithm_dispatch.h"

#include "core/algorithm_catalogue.h"
#include "engine/encode_digest.h"
#include "engine/measure_text.h"

namespace velk {
namespace {

// Feeds every block of the file to the context until the end, a read error or a stop. The
// template gives each family its own loop, so the per-block call goes straight to it.
template <class Context>
void ReadLoop(Context& ctx, TReadableFile& file, TWorkArea& area, const std::atomic<bool>* stop, THashOutcome& out) {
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
    ctx.Update(area.Buffer.get(), size_t(r));
  }
  out.Position = file.Position();
}

// The message length the Merkle-Damgard families are finished with: the position reached.
uint64_t Length(const THashOutcome& out) { return uint64_t(std::max<int64_t>(out.Position, 0)); }

}  // namespace

THashOutcome HashOpenFile(int algorithm, int encoding, QChar decimalSeparator, TReadableFile& file, TWorkArea& area,
                          const std::atomic<bool>* stop) {
  THashOutcome out;
  uint8_t* const result = area.Output;
  // Families that finish into bytes without a length.
  auto simple = [&](auto& ctx) {
    ctx.Init();
    ReadLoop(ctx, file, area, stop, out);
    ctx.Final(result);
  };
  auto sized = [&](auto& ctx, int bytes) {
    ctx.Init(bytes);
    ReadLoop(ctx, file, area, stop, out);
    ctx.Final(result);
  };
  auto merkleDamgard = [&](auto& ctx, auto... init) {
    ctx.Init(init...);
    ReadLoop(ctx, file, area, stop, out);
    ctx.Final(Length(out), result);
  };
  auto sponge = [&](auto& ctx, uint8_t domain, size_t bytes) {
    ctx.Init();
    ReadLoop(ctx, file, area, stop, out);
    ctx.Final(domain, result, bytes);
  };
  const int bytes = IsValidAlgorithm(algorithm) ? AlgorithmInfo(algorithm).Bytes : 0;

  switch (algorithm) {
    case 0: simple(area.Adler32); break;
    case 1: case 2: case 3: case 4: sized(area.Blake2b, bytes); break;
    case 5: simple(area.Blake2bp); break;
    case 6: case 7: case 8: case 9: sized(area.Blake2s, bytes); break;
    case 10: simple(area.Blake2sp); break;
    case 11: simple(area.Blake3); break;
    case 12: simple(area.Crc16); break;
    case 13: simple(area.Crc32); break;
    case 14: simple(area.Crc32c); break;
    case 15: simple(area.Crc64); break;
    case 16: sponge(area.Keccak224, kKeccakPad, 28); break;
    case 17: sponge(area.Keccak256, kKeccakPad, 32); break;
    case 18: sponge(area.Keccak288, kKeccakPad, 36); break;
    case 19: sponge(area.Keccak384, kKeccakPad, 48); break;
    case 20: sponge(area.Keccak512, kKeccakPad, 64); break;
    case 21: merkleDamgard(area.Md4); break;
    case 22: merkleDamgard(area.Md5); break;
    case 23: merkleDamgard(area.Ripemd160); break;
    case 24: merkleDamgard(area.Sha1); break;
    case 25: case 26: merkleDamgard(area.Sha256, bytes); break;
    case 27: case 28: case 29: case 30: merkleDamgard(area.Sha512, bytes); break;
    case 31: sponge(area.Keccak224, kSha3Pad, 28); break;
    case 32: sponge(area.Keccak256, kSha3Pad, 32); break;
    case 33: sponge(area.Keccak384, kSha3Pad, 48); break;
    case 34: sponge(area.Keccak512, kSha3Pad, 64); break;
    case 35: case 36: case 37: case 38: sponge(area.Shake128, kShakePad, size_t(bytes)); break;
    case 39: case 40: case 41: case 42: sponge(area.Shake256, kShakePad, size_t(bytes)); break;
    case 43: merkleDamgard(area.Tiger, false); break;
    case 44: merkleDamgard(area.Tiger, true); break;
    case 45: merkleDamgard(area.Whirlpool); break;
    case 46: simple(area.Xxh32); break;
    case 47: simple(area.Xxh64); break;
    case 48: simple(area.Xxh3_64); break;
    case 49: simple(area.Xxh3_128); break;
    case 50:
      area.Entropy.Init();
      ReadLoop(area.Entropy, file, area, stop, out);
      out.Text = EntropyText(area.Entropy.Bits(out.Position), decimalSeparator);
      return out;
    case 51:
      area.Lz4.Init();
      ReadLoop(area.Lz4, file, area, stop, out);
      out.Text = PercentText(area.Lz4.Percent(out.Position), decimalSeparator);
      return out;
    case 52:
      area.Zstd.Init();
      ReadLoop(area.Zstd, file, area, stop, out);
      out.Text = PercentText(area.Zstd.Percent(out.Position), decimalSeparator);
      return out;
    default:
      out.Valid = false;
      out.Position = file.Position();
      return out;
  }
  EncodeDigest(out.Text, encoding, result, size_t(bytes));
  return out;
}

}  // namespace velk
