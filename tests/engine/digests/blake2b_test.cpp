// VELK's BLAKE2b on every compress path against libb2, the reference implementation.
#include <blake2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "digest_feeding.h"
#include "engine/byte_order.h"
#include "engine/digests/blake2b.h"
#include "support/pattern.h"

namespace velk::test {
namespace {

// One static context sits behind every path's Init, Update and Final. Each Init must therefore
// fully reset whatever the previous message, output length or compress function left behind.
TBlake2bContext& SharedContext() {
  static TBlake2bContext context;  // shared by every member and path, as a worker reuses its own
  return context;
}

// Every output length VELK offers (BLAKE2b-160, -256, -384, -512) on every path.
std::vector<TDigestUnderTest> AllBlake2bPaths() {
  // Four output lengths times each compress variant. Each Init lambda captures its byte count and
  // compress function and hands both to the shared context.
  std::vector<TDigestUnderTest> paths;
  for (const int bytes : {20, 32, 48, 64}) {
    for (const auto& variant : TBlake2bContext::Variants()) {
      const auto compress = variant.Function;
      paths.push_back({"BLAKE2b-" + std::to_string(8 * bytes), variant.Name, TBlake2bContext::BlockSize,
                       size_t(bytes), [bytes, compress] { SharedContext().Init(bytes, compress); },
                       [](const uint8_t* p, size_t n) { SharedContext().Update(p, n); },
                       [](uint8_t* out) { SharedContext().Final(out); }});
    }
  }
  return paths;
}

std::string Libb2Hex(const std::vector<uint8_t>& message, size_t outputBytes) {
  std::vector<uint8_t> out(outputBytes);
  // Unkeyed: a null key with key length 0, producing outputBytes of output.
  blake2b(out.data(), message.data(), nullptr, outputBytes, message.size(), 0);
  return ToHex(out);
}

class Blake2b : public testing::TestWithParam<TDigestUnderTest> {};

TEST_P(Blake2b, AgreesWithLibb2AroundEveryBlockBoundaryAndOnLongMessages) {
  const TDigestUnderTest& digest = GetParam();
  // The last block is compressed with the final flag: a message ending exactly on a block
  // boundary must keep its last whole block back until Final.
  std::vector<TBoundary> lengths = {{0, "the empty message: one block of zeros, counter 0"},
                                    {1048576, "a long run of whole blocks"},
                                    {1048576 + 77, "a long run and a tail"}};
  // Gives 127, 128, 129, then 255, 256, 257, and so on up to 1023, 1024, 1025.
  for (size_t b = 128; b <= 1024; b += 128) {
    lengths.push_back({b - 1, "one short of a block boundary"});
    lengths.push_back({b, "on a block boundary"});
    lengths.push_back({b + 1, "one past a block boundary"});
  }
  std::mt19937 gen(7);
  // gen() % 1001 is 0 to 1000. The fixed seed keeps the same lengths on every run.
  for (int i = 0; i < 16; ++i) lengths.push_back({gen() % 1001, "a reproducible random length"});
  std::vector<TVector> vectors;
  // Each message is CyclePattern of its length, and libb2 computes its expected hex at this path's
  // output length.
  AddBoundaryVectors(vectors, lengths, [&](const std::vector<uint8_t>& m) { return Libb2Hex(m, digest.OutputBytes); });
  ExpectEveryVectorEveryWay(digest, vectors);
}

// Paths are built once, when the suite is instantiated, and named by ParamName from member and
// variant.
INSTANTIATE_TEST_SUITE_P(AllPaths, Blake2b, testing::ValuesIn(AllBlake2bPaths()),
                         [](const testing::TestParamInfo<TDigestUnderTest>& info) { return ParamName(info.param); });

TEST(Blake2bNodes, TreeParametersAndTheLastNodeFlagAgreeWithLibb2OnEveryPath) {
  // BLAKE2bp's leaves and root: fanout 4, depth 2, each offset, depth 0 or 1, inner length 64.
  const std::vector<uint8_t> message = RandomBytes(700, 11);
  for (const auto& variant : TBlake2bContext::Variants()) {
    // Offset 0 goes with node depth 1 and the other offsets with depth 0, so both fields take both
    // values.
    for (const uint64_t offset : {uint64_t{0}, uint64_t{3}, uint64_t{0x0102030405060708}}) {
      for (const bool lastNode : {false, true}) {
        SCOPED_TRACE(std::string(variant.Name) + ", offset " + std::to_string(offset) + (lastNode ? ", last" : ""));
        blake2b_param p;
        // Zeroed so that every libb2 parameter not set below, such as key length, salt and
        // personalization, is 0.
        std::memset(&p, 0, sizeof p);
        p.digest_length = 64;
        p.fanout = 4;
        p.depth = 2;
        p.node_offset = offset;
        p.node_depth = offset == 0 ? 1 : 0;
        p.inner_length = 64;
        blake2b_state reference;
        blake2b_init_param(&reference, &p);
        // Set on the state after init and before any update, so libb2 applies it when it
        // finalizes.
        reference.last_node = lastNode;
        blake2b_update(&reference, message.data(), message.size());
        uint8_t expected[64];
        blake2b_final(&reference, expected, 64);

        TBlake2bParams params;
        params.Fanout = 4;
        params.Depth = 2;
        params.NodeOffset = offset;
        params.NodeDepth = offset == 0 ? 1 : 0;
        params.InnerLength = 64;
        params.LastNode = lastNode;
        TBlake2bContext context;
        context.Init(params, variant.Function);
        context.Update(message.data(), message.size());
        uint8_t actual[64];
        context.Final(actual);
        EXPECT_EQ(ToHex(actual), ToHex(expected));
      }
    }
  }
}

TEST(Blake2bNodes, TheByteCounterCarriesIntoItsHighWordOnEveryPath) {
  // A counter 128 bytes short of 2^64: the first block wraps its low word.
  constexpr uint64_t kStart = ~uint64_t{0} - 127;
  // 133 bytes: one full 128-byte block and a 5-byte tail.
  const std::vector<uint8_t> message = RandomBytes(133, 5);
  blake2b_state reference;
  blake2b_init(&reference, 64);
  // libb2's low counter word starts at the same value, so both sides wrap together.
  reference.t[0] = kStart;
  blake2b_update(&reference, message.data(), message.size());
  uint8_t expected[64];
  blake2b_final(&reference, expected, 64);

  for (const auto& variant : TBlake2bContext::Variants()) {
    SCOPED_TRACE(variant.Name);
    TBlake2bChain chain;
    for (int i = 0; i < 8; ++i) chain.H[i] = kBlake2bIV[i];
    chain.H[0] ^= 0x01010040;  // digest length 64, fanout 1, depth 1
    chain.Counter[0] = kStart;
    chain.Counter[1] = 0;
    // One block counted as 128 bytes with both trailing arguments 0. The counter's low word goes
    // from 2^64 − 128 to 0 and carries 1 into the high word.
    variant.Function(chain, message.data(), 1, 128, 0, 0);
    EXPECT_EQ(chain.Counter[0], 0u);
    EXPECT_EQ(chain.Counter[1], 1u);
    // The 5-byte tail is zero-padded to a whole block but counted as 5 bytes. It is compressed as
    // the last block, with all ones where the first call passed 0, and must then match libb2's
    // final.
    uint8_t last[128] = {};
    std::memcpy(last, message.data() + 128, 5);
    variant.Function(chain, last, 1, 5, ~uint64_t{0}, 0);
    uint8_t actual[64];
    // The digest is the eight chain words stored little-endian, all 64 bytes at this length.
    for (int i = 0; i < 8; ++i) StoreLE<uint64_t>(actual + 8 * i, chain.H[i]);
    EXPECT_EQ(ToHex(actual), ToHex(expected));
  }
}

}  // namespace
}  // namespace velk::test
