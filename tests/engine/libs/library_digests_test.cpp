#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/libs/blake2.h"
#include "engine/libs/blake2_parallel.h"
#include "engine/libs/blake3_hasher.h"
#include "engine/libs/xxhash_glue.h"
#include "support/pattern.h"

namespace velk {
namespace {

constexpr size_t kReadBlock = 4194304;

// One algorithm as the worker drives it: Init, Update per read block, Final.
struct TMember {
  std::string Name;  // the catalogue name, then the XXH3 path when there are several
  std::string Vectors;  // the row of kVectors it must reproduce
  int OutputBytes;
  std::function<void()> Init;
  std::function<void(const uint8_t*, size_t)> Update;
  std::function<void(uint8_t*)> Final;
};

// One context per family, shared by its members as a worker shares its own, so a member that
// leaves state behind for the next Init shows up as a failure.
template <class Context>
Context& Shared() {
  static Context context;
  return context;
}

template <class Context>
TMember Fixed(const std::string& name) {
  return {name, name, Context::OutputBytes, [] { Shared<Context>().Init(); },
          [](const uint8_t* p, size_t n) { Shared<Context>().Update(p, n); },
          [](uint8_t* out) { Shared<Context>().Final(out); }};
}

template <class Context>
TMember WithLength(const std::string& name, int outputBytes) {
  return {name, name, outputBytes, [outputBytes] { Shared<Context>().Init(outputBytes); },
          [](const uint8_t* p, size_t n) { Shared<Context>().Update(p, n); },
          [](uint8_t* out) { Shared<Context>().Final(out); }};
}

template <class Context, class Family>
void AddEveryPath(std::vector<TMember>& out, const std::string& name) {
  for (const auto& variant : Family::Variants()) {
    const auto update = variant.Function;
    out.push_back({name + " [" + variant.Name + "]", name, Context::OutputBytes,
                   [update] { Shared<Context>().Init(update); },
                   [](const uint8_t* p, size_t n) { Shared<Context>().Update(p, n); },
                   [](uint8_t* out) { Shared<Context>().Final(out); }});
  }
}

std::vector<TMember> AllMembers() {
  std::vector<TMember> m;
  m.push_back(WithLength<TBlake2bContext>("BLAKE2b-160", 20));
  m.push_back(WithLength<TBlake2bContext>("BLAKE2b-256", 32));
  m.push_back(WithLength<TBlake2bContext>("BLAKE2b-384", 48));
  m.push_back(WithLength<TBlake2bContext>("BLAKE2b-512", 64));
  m.push_back(Fixed<TBlake2bpContext>("BLAKE2bp"));
  m.push_back(WithLength<TBlake2sContext>("BLAKE2s-128", 16));
  m.push_back(WithLength<TBlake2sContext>("BLAKE2s-160", 20));
  m.push_back(WithLength<TBlake2sContext>("BLAKE2s-224", 28));
  m.push_back(WithLength<TBlake2sContext>("BLAKE2s-256", 32));
  m.push_back(Fixed<TBlake2spContext>("BLAKE2sp"));
  m.push_back(Fixed<TBlake3Context>("BLAKE3"));
  m.push_back(Fixed<TXxh32Context>("xxHash-32"));
  m.push_back(Fixed<TXxh64Context>("xxHash-64"));
  AddEveryPath<TXxh3_64Context, TXxh3_64Family>(m, "xxHash3-64");
  AddEveryPath<TXxh3_128Context, TXxh3_128Family>(m, "xxHash3-128");
  return m;
}

// Inputs are CyclePattern(n): byte i is i % 251.
constexpr size_t kLengths[] = {
    0,        // the empty message
    200,      // shorter than one BLAKE2bp/BLAKE2sp stripe and than XXH3's 240-byte short path limit
    1025,     // one BLAKE3 chunk and one byte; XXH3's first full 1024-byte block and one byte
    4194305,  // two read blocks: 4 MiB and 1 byte
};

// Made once by independent tools from files holding the patterns above: BLAKE2b and BLAKE2s by
// Python's hashlib.blake2b/blake2s with digest_size; BLAKE2bp and BLAKE2sp by hashlib built into
// the 4-way and 8-way trees (fanout 4 or 8, depth 2, node_offset i, inner_size 64 or 32,
// last_node on the last leaf and the root), which libb2's own blake2bp/blake2sp agreed with;
// BLAKE3 by b3sum 1.2.0; xxHash by xxhsum 0.8.1 with -H0, -H1, -H3 and -H2 (its default output is
// the canonical big-endian text, XXH128 high half first).
struct TVectors {
  const char* Name;
  const char* Hex[std::size(kLengths)];
};
const TVectors kVectors[] = {
    {"BLAKE2b-160",
     {"3345524abf6bbe1809449224b5972c41790b6cf2", "b83a5733ce63f2dd8266ea8ec93333d7935142cf",
      "5ac99df861a6a4a30f0ae5525c6b4b9cca47ac59", "805289f0d2a57b7e07ffbf412cc080312df04bc1"}},
    {"BLAKE2b-256",
     {"0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8",
      "63c3d97a9f8894d5e043a707b0fee7f7ec4c049a23bbf1079df20b4165f9e22d",
      "533c8d76c0f61487431e7c31d15417c8b53887e4765b5597d0d03cb085014afb",
      "a9e641b8026f10b0224e8f7842a380b02bdbcf49b0ce79691e832fb5e985efc4"}},
    {"BLAKE2b-384",
     {"b32811423377f52d7862286ee1a72ee540524380fda1724a6f25d7978c6fd3244a6caf0498812673c5e05ef583825100",
      "c3fb89d604f306fc6ee2aafebefbf69d26b21dbbdc055166858d527a4501ff479894b533398334379c182ad6747bd1af",
      "d0d359b37ec961d6637f2541a3d42dc4d4ea08ac30a51b4aa48d5b2f0a47c18d6d138f5ea31802eb0eca5c40704a6632",
      "b983a34e95c6cbfb1c8c661236754d591079ca3e4b8ccb43688dfd637ee6ef4eb072d168258f7896797230713f6c2c24"}},
    {"BLAKE2b-512",
     {"786a02f742015903c6c6fd852552d272912f4740e15847618a86e217f71f5419"
      "d25e1031afee585313896444934eb04b903a685b1448b755d56f701afe9be2ce",
      "fb3c1f0f56a56f8e316fdf5d853c8c872c39635d083634c3904fc3ac07d1b578"
      "e85ff0e480e92d44ade33b62e893ee32343e79ddf6ef292e89b582d312502314",
      "7a9e5283a15d13b995755360fde4c65c2ae1bc0cf33e8db2ce8416e5d10697c7"
      "3fc4b2622a29b938a1faec43d931b02e71ad8635e071265633643a9d9396ec28",
      "7da8dae19dfcc28dba6b129801077783cab1121b23e43c6a891c00263f34cf38"
      "7df08b8ffb71da23a68c39c9a9f1e824e6285e26d18d8061272f6a3eba3009ee"}},
    {"BLAKE2bp",
     {"b5ef811a8038f70b628fa8b294daae7492b1ebe343a80eaabbf1f6ae664dd67b"
      "9d90b0120791eab81dc96985f28849f6a305186a85501b405114bfa678df9380",
      "8ff0bcb75f0061b5f909298f569e45c75ed2d64a8189cebd4e02566e1a1b8be5"
      "3a783228558e28b5f87ccc2f428f7f879744b525b24962b3604b120f06779f2e",
      "628ba9706b121c0e05d24c9d72538d22e8e6f6d5ab99ba04b95744e8e4e878b4"
      "353d10a354a44788f8b867550b64af60a71ca33290e67d24d8b811a7a8b3f644",
      "5e50a8ae495250daeb07441a04825b7c62580c28862f7153f6269e851420b552"
      "41b86aa524870d2e37c0db599b063f3f518ef17f3c8f860ffeb41e4d1d7b8db4"}},
    {"BLAKE2s-128",
     {"64550d6ffe2c0a01a14aba1eade0200c", "60e1aeb835cbdc82f24af34585a9df13", "f842303b88f5fc0ec4e79c73db3a9f0b",
      "f5fb98ac27216acee38c6992dbc321f0"}},
    {"BLAKE2s-160",
     {"354c9c33f735962418bdacb9479873429c34916f", "35ef51251df08437c4d5c7ecd7662b56d0a3f07c",
      "d34af9c63c8f62e3c6293ae76c4e6fbecb996fc2", "2363ed2733912916e107e000e8daca3a8573f8ec"}},
    {"BLAKE2s-224",
     {"1fa1291e65248b37b3433475b2a0dd63d54a11ecc4e3e034e7bc1ef4",
      "dcd646d913286f77fa6bd9b5e1999646a26448e586bcb54462e1d38d",
      "c38582dd97d3a5736ca01b67509f7bb0d62ff2235250e4cabfa274b7",
      "387499bcc0300668897decfdbeda5a2cccd97b2c7b2c0a3e7a4ae9e1"}},
    {"BLAKE2s-256",
     {"69217a3079908094e11121d042354a7c1f55b6482ca1a51e1b250dfd1ed0eef9",
      "6d244e1a06ce4ef578dd0f63aff0936706735119ca9c8d22d86c801414ab9741",
      "9b4b1bfb89177545cc59b321be5403774c58f061db927f04d206116b8278d2b4",
      "c55528f3d8421a4047d560b2729f9f102a5bda2eb5c505c1520e530567b4a567"}},
    {"BLAKE2sp",
     {"dd0e891776933f43c7d032b08a917e25741f8aa9a12c12e1cac8801500f2ca4f",
      "06024d6b07e000bce613470a2880519b8be4a36bf33c99c917893ec75dd90fe3",
      "04e03e65b8f19a5f46288802b2a515bab73363262caa300ae75c0eb29c016e5a",
      "78b8291899506b1ce4492f320cb90febaf2ec7209adb5f9b4710d2f3c0c31061"}},
    {"BLAKE3",
     {"af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262",
      "f9c991a91ce818ab00f3bf22cef993a2f8d9ab0206f2b9efcef063bb19046966",
      "d00278ae47eb27b34faecf67b4fe263f82d5412916c1ffd97c8cb7fb814b8444",
      "0460893a0170917e0d568bb27c0287984d4f7e9d59eafb95e6fb3c01ec611eab"}},
    {"xxHash-32", {"02cc5d05", "c0a2f79c", "d6a1188a", "bc85acfb"}},
    {"xxHash-64", {"ef46db3751d8e999", "50dc1079b99e879c", "cfd73aedd2d6a39d", "8a64c130eaef8d24"}},
    {"xxHash3-64", {"2d06800538d394c2", "f42a8864feaf0703", "e95c42288f28186e", "101c2cdd9b96e8e8"}},
    {"xxHash3-128",
     {"99aa06d3014798d86001c324468d497f", "cb0395310643ba0edd97e9af3609d9f5", "2882ebca04ec915ce95c42288f28186e",
      "f41bf15d0fc6b458101c2cdd9b96e8e8"}},
};

const TVectors& VectorsOf(const std::string& name) {
  for (const TVectors& v : kVectors)
    if (name == v.Name) return v;
  ADD_FAILURE() << "no vectors for " << name;
  return kVectors[0];
}

std::string Hex(const uint8_t* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += {digits[p[i] >> 4], digits[p[i] & 15]};
  return s;
}

// Runs one message through the member in the given pieces (their sizes add up to the message).
std::string Digest(const TMember& m, std::span<const uint8_t> data, const std::vector<size_t>& pieces) {
  m.Init();
  size_t pos = 0;
  for (size_t piece : pieces) {
    m.Update(data.data() + pos, piece);
    pos += piece;
  }
  EXPECT_EQ(pos, data.size());
  uint8_t out[64];
  m.Final(out);
  return Hex(out, size_t(m.OutputBytes));
}

std::vector<size_t> Blocks(size_t n, size_t block) {
  std::vector<size_t> pieces;
  for (size_t pos = 0; pos < n; pos += block) pieces.push_back(std::min(block, n - pos));
  return pieces;
}

// Reproducible random pieces, zero-length ones included.
std::vector<size_t> RandomPieces(size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<size_t> pieces;
  for (size_t pos = 0; pos < n;) {
    const size_t piece = std::min<size_t>(n - pos, gen() % 3000);
    pieces.push_back(piece);
    pos += piece;
  }
  return pieces;
}

TEST(LibraryDigests, MatchIndependentToolsHoweverTheInputIsSplit) {
  const std::vector<uint8_t> pattern = test::CyclePattern(kLengths[std::size(kLengths) - 1]);
  // The same bytes one position further on, so no call sees an aligned start.
  std::vector<uint8_t> shifted(pattern.size() + 1);
  std::memcpy(shifted.data() + 1, pattern.data(), pattern.size());

  for (const TMember& m : AllMembers()) {
    SCOPED_TRACE(m.Name);
    const TVectors& expected = VectorsOf(m.Vectors);
    for (size_t i = 0; i < std::size(kLengths); ++i) {
      const size_t n = kLengths[i];
      SCOPED_TRACE(n);
      const std::span<const uint8_t> data(pattern.data(), n);
      EXPECT_EQ(Digest(m, data, {n}), expected.Hex[i]) << "one call";
      EXPECT_EQ(Digest(m, data, Blocks(n, kReadBlock)), expected.Hex[i]) << "read blocks";
      EXPECT_EQ(Digest(m, data, RandomPieces(n, uint32_t(n))), expected.Hex[i]) << "random pieces";
      EXPECT_EQ(Digest(m, {shifted.data() + 1, n}, {n}), expected.Hex[i]) << "unaligned";
      if (n <= 2048) {
        EXPECT_EQ(Digest(m, data, Blocks(n, 1)), expected.Hex[i]) << "byte by byte";
      }
    }
  }
}

TEST(LibraryDigests, LengthsAndParallelModesAreDistinctHashes) {
  // The digest length is a parameter of the hash: a shorter member is not a prefix of a longer
  // one, and the parallel modes are trees, not the sequential hash.
  const std::vector<uint8_t> data = test::CyclePattern(1000);
  std::vector<TMember> members = AllMembers();
  auto digest = [&](const std::string& name) {
    auto it = std::find_if(members.begin(), members.end(), [&](const TMember& m) { return m.Name == name; });
    return Digest(*it, data, {data.size()});
  };
  const std::string b256 = digest("BLAKE2b-256");
  const std::string b512 = digest("BLAKE2b-512");
  const std::string s128 = digest("BLAKE2s-128");
  const std::string s256 = digest("BLAKE2s-256");
  EXPECT_NE(b512.substr(0, b256.size()), b256);
  EXPECT_NE(s256.substr(0, s128.size()), s128);
  EXPECT_NE(digest("BLAKE2bp"), b512);
  EXPECT_NE(digest("BLAKE2sp"), s256);
}

TEST(LibraryDigests, ParallelModesAgreeWithLibb2AtEveryStripeBoundary) {
  // libb2's own blake2bp and blake2sp hash each leaf on an OpenMP thread; with the default
  // OpenMP settings (which CTest sets for this test) every leaf gets its thread, and they are the
  // reference here. With OMP_THREAD_LIMIT or OMP_DYNAMIC they lose leaves; VELK's contexts do not.
#if defined(__SANITIZE_THREAD__)
  // The thread sanitizer cannot see the barriers of libgomp, which is not built with it, so the
  // reference's own threads look racy; VELK's contexts run on no thread of OpenMP.
  GTEST_SKIP() << "the reference runs on OpenMP threads the thread sanitizer cannot follow";
#endif
  const std::vector<uint8_t> data = test::RandomBytes(5000, 3);
  TBlake2bpContext bp;
  TBlake2spContext sp;
  for (size_t n : {size_t{63}, size_t{64}, size_t{65}, size_t{127}, size_t{128}, size_t{129}, size_t{511}, size_t{512},
                   size_t{513}, size_t{1024}, size_t{1535}, size_t{2048}, size_t{4096}, size_t{5000}}) {
    SCOPED_TRACE(n);
    uint8_t expected[64];
    uint8_t actual[64];
    blake2bp(expected, data.data(), nullptr, 64, n, 0);
    bp.Init();
    for (size_t pos = 0; pos < n; pos += 100) bp.Update(data.data() + pos, std::min<size_t>(100, n - pos));
    bp.Final(actual);
    EXPECT_EQ(Hex(actual, 64), Hex(expected, 64)) << "BLAKE2bp";
    blake2sp(expected, data.data(), nullptr, 32, n, 0);
    sp.Init();
    for (size_t pos = 0; pos < n; pos += 100) sp.Update(data.data() + pos, std::min<size_t>(100, n - pos));
    sp.Final(actual);
    EXPECT_EQ(Hex(actual, 32), Hex(expected, 32)) << "BLAKE2sp";
  }
}

}  // namespace
}  // namespace velk
