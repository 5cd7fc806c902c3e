// Tiger and Tiger2 ("Tiger: A Fast New Hash Function", Anderson and Biham, FSE 1996). The
// four S-boxes are not arbitrary data: the paper generates them with Tiger's own compression
// function, and so do we, at compile time.
#include "engine/digests/tiger.h"

#include "engine/byte_order.h"

namespace velk {
namespace {

// Plain arrays, not std::array: without the accessor calls, generating the tables at compile
// time fits GCC's default constexpr budget (clang gets a larger step limit in CMakeLists.txt).
struct TSboxes {
  uint64_t T[4][256];
};
using TState = TTigerTraits::TState;

constexpr TState kInitialState = {0x0123456789ABCDEF, 0xFEDCBA9876543210, 0xF096A5B4C3B2E187};

constexpr uint8_t ByteOf(uint64_t v, int i) { return uint8_t(v >> (8 * i)); }

constexpr void Round(const TSboxes& t, uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x, uint64_t mul) {
  c ^= x;
  a -= t.T[0][ByteOf(c, 0)] ^ t.T[1][ByteOf(c, 2)] ^ t.T[2][ByteOf(c, 4)] ^ t.T[3][ByteOf(c, 6)];
  b += t.T[3][ByteOf(c, 1)] ^ t.T[2][ByteOf(c, 3)] ^ t.T[1][ByteOf(c, 5)] ^ t.T[0][ByteOf(c, 7)];
  b *= mul;
}

constexpr void Pass(const TSboxes& t, uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t* x, uint64_t mul) {
  Round(t, a, b, c, x[0], mul);
  Round(t, b, c, a, x[1], mul);
  Round(t, c, a, b, x[2], mul);
  Round(t, a, b, c, x[3], mul);
  Round(t, b, c, a, x[4], mul);
  Round(t, c, a, b, x[5], mul);
  Round(t, a, b, c, x[6], mul);
  Round(t, b, c, a, x[7], mul);
}

constexpr void KeySchedule(uint64_t* x) {
  x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5;
  x[1] ^= x[0];
  x[2] += x[1];
  x[3] -= x[2] ^ (~x[1] << 19);
  x[4] ^= x[3];
  x[5] += x[4];
  x[6] -= x[5] ^ (~x[4] >> 23);
  x[7] ^= x[6];
  x[0] += x[7];
  x[1] -= x[0] ^ (~x[7] << 19);
  x[2] ^= x[1];
  x[3] += x[2];
  x[4] -= x[3] ^ (~x[2] >> 23);
  x[5] ^= x[4];
  x[6] += x[5];
  x[7] -= x[6] ^ 0x0123456789ABCDEF;
}

// `x` is the block as eight little-endian words; it is consumed by the key schedule.
constexpr void CompressWords(const TSboxes& t, TState& state, uint64_t* x) {
  uint64_t a = state[0], b = state[1], c = state[2];
  Pass(t, a, b, c, x, 5);
  KeySchedule(x);
  Pass(t, c, a, b, x, 7);
  KeySchedule(x);
  Pass(t, b, c, a, x, 9);
  state[0] ^= a;
  state[1] = b - state[1];
  state[2] += c;
}

// The paper's generator: start from t[s][i] holding i in every byte; then, five times over,
// swap each byte column of each entry with the same column of the entry named by the matching
// byte of one word of a running Tiger state. The three state words serve in turn, and when
// all three have served, the state is refreshed by compressing the paper's title string with
// the tables as they are at that moment.
constexpr TSboxes GenerateSboxes() {
  TSboxes t{};
  for (auto& box : t.T)
    for (int i = 0; i < 256; ++i) box[i] = uint64_t(i) * 0x0101010101010101;

  constexpr char kSeed[] = "Tiger - A Fast New Hash Function, by Ross Anderson and Eli Biham";
  static_assert(sizeof kSeed == 65);
  TState state = kInitialState;
  int abc = 2;
  for (int pass = 0; pass < 5; ++pass)
    for (int i = 0; i < 256; ++i)
      for (auto& box : t.T) {
        if (++abc == 3) {
          abc = 0;
          uint64_t x[8] = {};
          for (int k = 0; k < 64; ++k) x[k / 8] |= uint64_t(uint8_t(kSeed[k])) << (8 * (k % 8));
          CompressWords(t, state, x);
        }
        for (int col = 0; col < 8; ++col) {
          const int j = ByteOf(state[abc], col);
          const uint64_t mask = uint64_t(0xFF) << (8 * col);
          const uint64_t mine = box[i] & mask, theirs = box[j] & mask;
          box[i] = (box[i] & ~mask) | theirs;
          box[j] = (box[j] & ~mask) | mine;
        }
      }
  return t;
}

alignas(64) constexpr TSboxes kSboxes = GenerateSboxes();

// The first and last entries of the published tables.
static_assert(kSboxes.T[0][0] == 0x02AAB17CF7E90C5E && kSboxes.T[3][255] == 0xC3A0396F7363A51F);

}  // namespace

void TigerCompress(TState& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += 64) {
    uint64_t x[8];
    for (int i = 0; i < 8; ++i) x[i] = LoadLE<uint64_t>(blocks + 8 * i);
    CompressWords(kSboxes, state, x);
  }
}

std::span<const TKernelVariant<TMdCompressFn<TState>>> TTigerTraits::Variants() {
  static constexpr TKernelVariant<TMdCompressFn<TState>> kAll[] = {{"portable", 0, TigerCompress}};
  return kAll;
}

TMdStart<TState> TTigerTraits::Start(TMember padByte) { return {kInitialState, 24, padByte}; }

}  // namespace velk
