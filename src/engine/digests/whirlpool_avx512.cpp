// Whirlpool with AVX-512 (F and BW). The whole 8 x 8-byte state sits in one register, kept
// column by column: lane j holds column j, its byte i is row i. In that layout ShiftColumns
// is one rotate of each lane, and MixRows adds whole lanes moved by valignq, each multiplied
// by its constant. SubBytes and the multiplications by 2, 4 and 8 come from 16-entry vpshufb
// lookups: the S-box is built from 4-bit mini-boxes, so its output nibbles are lookups too.

#include "engine/avx512_intrinsics.h"
#include "engine/digests/whirlpool.h"
#include "engine/digests/whirlpool_sbox.h"

namespace velk {
namespace {

using whirlpool::GfMul;
using whirlpool::kE;
using whirlpool::kEInverse;
using whirlpool::kRounds;
using TNibbleTable = std::array<uint8_t, 16>;

// High[c][t] = c * (E[t] << 4) and Low[c][t] = c * E^-1[t], so that c * S[u] is
// High[c][a ^ r] ^ Low[c][b ^ r] with a, b and r as in the S-box's construction.
constexpr TNibbleTable HighTimes(uint8_t c) {
  TNibbleTable t{};
  for (int i = 0; i < 16; ++i) t[i] = GfMul(uint8_t(kE[i] << 4), c);
  return t;
}

constexpr TNibbleTable LowTimes(uint8_t c) {
  TNibbleTable t{};
  for (int i = 0; i < 16; ++i) t[i] = GfMul(kEInverse[i], c);
  return t;
}

// S[x] times 1, 2, 4 and 8; MixRows gets 5 and 9 as sums.
constexpr TNibbleTable kHigh[4] = {HighTimes(1), HighTimes(2), HighTimes(4), HighTimes(8)};
constexpr TNibbleTable kLow[4] = {LowTimes(1), LowTimes(2), LowTimes(4), LowTimes(8)};

// Round r's constant, column by column: S-box entry 8r + j in row 0 of column j.
alignas(64) constexpr auto kRoundConstants = [] {
  std::array<std::array<uint64_t, 8>, kRounds> rc{};
  for (int r = 0; r < kRounds; ++r)
    for (int j = 0; j < 8; ++j) rc[r][j] = whirlpool::kSbox[8 * r + j];
  return rc;
}();

// Moving the state between rows and columns: vpshufb pairs up bytes inside each 128-bit lane,
// then vpermw moves the pairs. Rows 2l and 2l + 1 share lane l, so the pairs of one column
// (rows 2l, 2l + 1) form in lane l and word 4j + l of the result takes word 8l + j.
constexpr TNibbleTable PairColumnBytes(bool bigEndianRows) {
  TNibbleTable t{};
  for (int j = 0; j < 8; ++j) {
    const int byteOfColumn = bigEndianRows ? 7 - j : j;
    t[2 * j] = uint8_t(byteOfColumn);
    t[2 * j + 1] = uint8_t(8 + byteOfColumn);
  }
  return t;
}

// The inverse, for the big-endian row words of the chaining state: lane m gathers word m of
// every column (rows 2m and 2m + 1), then vpshufb spreads them into the two row words.
constexpr TNibbleTable SplitRowBytes() {
  TNibbleTable t{};
  for (int j = 0; j < 8; ++j) {
    t[7 - j] = uint8_t(2 * j);
    t[15 - j] = uint8_t(2 * j + 1);
  }
  return t;
}

constexpr TNibbleTable kPairBlockBytes = PairColumnBytes(false);
constexpr TNibbleTable kPairStateBytes = PairColumnBytes(true);
constexpr TNibbleTable kSplitRowBytes = SplitRowBytes();

alignas(64) constexpr auto kGatherColumns = [] {
  std::array<uint16_t, 32> idx{};
  for (int j = 0; j < 8; ++j)
    for (int l = 0; l < 4; ++l) idx[4 * j + l] = uint16_t(8 * l + j);
  return idx;
}();

alignas(64) constexpr auto kGatherRows = [] {
  std::array<uint16_t, 32> idx{};
  for (int m = 0; m < 4; ++m)
    for (int j = 0; j < 8; ++j) idx[8 * m + j] = uint16_t(4 * j + m);
  return idx;
}();

inline __m512i Load(const void* p) { return _mm512_loadu_si512(p); }

// A 16-byte table in all four 128-bit lanes, as vpshufb wants it.
inline __m512i Broadcast(const TNibbleTable& t) {
  return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data())));
}

inline __m512i RowsToColumns(__m512i rows, const TNibbleTable& pairBytes) {
  return _mm512_permutexvar_epi16(Load(kGatherColumns.data()), _mm512_shuffle_epi8(rows, Broadcast(pairBytes)));
}

inline __m512i ColumnsToStateRows(__m512i columns) {
  return _mm512_shuffle_epi8(_mm512_permutexvar_epi16(Load(kGatherRows.data()), columns), Broadcast(kSplitRowBytes));
}

// Lane j receives lane j - D.
template <int D>
inline __m512i FromColumnBefore(__m512i x) {
  return _mm512_alignr_epi64(x, x, 8 - D);
}

inline __m512i Xor3(__m512i a, __m512i b, __m512i c) { return _mm512_ternarylogic_epi64(a, b, c, 0x96); }

struct TTables {
  __m512i LowNibble, ColumnShift, E, EInverse, R, High[4], Low[4];
};

TTables LoadTables() {
  TTables t;
  t.LowNibble = _mm512_set1_epi8(0x0F);
  t.ColumnShift = _mm512_set_epi64(56, 48, 40, 32, 24, 16, 8, 0);  // column j moves down j rows
  t.E = Broadcast(kE);
  t.EInverse = Broadcast(kEInverse);
  t.R = Broadcast(whirlpool::kR);
  for (int i = 0; i < 4; ++i) {
    t.High[i] = Broadcast(kHigh[i]);
    t.Low[i] = Broadcast(kLow[i]);
  }
  return t;
}

// ShiftColumns, SubBytes, MixRows and AddRoundKey. ShiftColumns moves bytes and SubBytes
// maps each byte alone, so their order does not matter.
[[gnu::always_inline]] inline __m512i Round(const TTables& t, __m512i x, __m512i key) {
  x = _mm512_rolv_epi64(x, t.ColumnShift);
  const __m512i a = _mm512_shuffle_epi8(t.E, _mm512_and_si512(_mm512_srli_epi64(x, 4), t.LowNibble));
  const __m512i b = _mm512_shuffle_epi8(t.EInverse, _mm512_and_si512(x, t.LowNibble));
  const __m512i r = _mm512_shuffle_epi8(t.R, _mm512_xor_si512(a, b));
  const __m512i high = _mm512_xor_si512(a, r), low = _mm512_xor_si512(b, r);
  __m512i times[4];  // S[x] times 1, 2, 4 and 8
  for (int i = 0; i < 4; ++i)
    times[i] = _mm512_xor_si512(_mm512_shuffle_epi8(t.High[i], high), _mm512_shuffle_epi8(t.Low[i], low));
  const __m512i s1 = times[0], s2 = times[1], s4 = times[2], s8 = times[3];
  const __m512i s5 = _mm512_xor_si512(s4, s1), s9 = _mm512_xor_si512(s8, s1);
  // Column j gains kMixRow[d] = (1, 1, 4, 1, 8, 5, 2, 9)[d] times column j - d.
  return Xor3(Xor3(s1, FromColumnBefore<1>(s1), FromColumnBefore<2>(s4)),
              Xor3(FromColumnBefore<3>(s1), FromColumnBefore<4>(s8), FromColumnBefore<5>(s5)),
              Xor3(FromColumnBefore<6>(s2), FromColumnBefore<7>(s9), key));
}

// Round hard-wires the MixRows multipliers.
static_assert(whirlpool::kMixRow == std::array<uint8_t, 8>{1, 1, 4, 1, 8, 5, 2, 9});

}  // namespace

void WhirlpoolCompressAvx512(TWhirlpoolTraits::TState& state, const uint8_t* blocks, size_t count) {
  const TTables t = LoadTables();
  __m512i hash = RowsToColumns(Load(state.data()), kPairStateBytes);
  for (; count > 0; --count, blocks += 64) {
    const __m512i block = RowsToColumns(Load(blocks), kPairBlockBytes);
    __m512i key = hash;
    __m512i x = _mm512_xor_si512(block, hash);
    for (int r = 0; r < kRounds; ++r) {
      key = Round(t, key, Load(kRoundConstants[r].data()));
      x = Round(t, x, key);
    }
    hash = Xor3(hash, x, block);  // Miyaguchi-Preneel feed-forward
  }
  _mm512_storeu_si512(state.data(), ColumnsToStateRows(hash));
}

}  // namespace velk
