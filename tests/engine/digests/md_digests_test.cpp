// MD4, MD5, RIPEMD-160, SHA-1 and every SHA-2 member under every compress path this processor
// runs: the published vectors and messages around the padding boundaries, each fed in one
// call, block by block, byte by byte, in random pieces and from an unaligned start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "digest_feeding.h"
#include "md_digest_paths.h"
#include "openssl_digest.h"
#include "support/pattern.h"

namespace velk::test {
namespace {

// RFC 1320 and RFC 1321 appendix A.5 test suites; the RIPEMD-160 paper's test vectors; the
// FIPS 180 examples ("abc", the 448- and 896-bit messages, one million "a") and the empty message.
const TPublished kPublished[] = {
    {"MD4", kEmpty, "31d6cfe0d16ae931b73c59d7e0c089c0"},
    {"MD4", kA, "bde52cb31de33e46245e05fbdbd6fb24"},
    {"MD4", kAbc, "a448017aaf21d8525fc10ae87aa6729d"},
    {"MD4", kMessageDigest, "d9130a8164549fe818874806e1c7014b"},
    {"MD4", kAlphabet, "d79e1c308aa5bbcdeea8ed63df412da9"},
    {"MD4", kAlphanumeric, "043f8582f241db351ce627e153e7f0e4"},
    {"MD4", kDigits80, "e33b4ddc9c38f2199c3e7b164fcc0536"},
    {"MD5", kEmpty, "d41d8cd98f00b204e9800998ecf8427e"},
    {"MD5", kA, "0cc175b9c0f1b6a831c399e269772661"},
    {"MD5", kAbc, "900150983cd24fb0d6963f7d28e17f72"},
    {"MD5", kMessageDigest, "f96b697d7cb7938d525a2f31aaf161d0"},
    {"MD5", kAlphabet, "c3fcd3d76192e4007dfb496cca67e13b"},
    {"MD5", kAlphanumeric, "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"MD5", kDigits80, "57edf4a22be3c955ac49da2e2107b67a"},
    {"RIPEMD-160", kEmpty, "9c1185a5c5e9fc54612808977ee8f548b2258d31"},
    {"RIPEMD-160", kA, "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe"},
    {"RIPEMD-160", kAbc, "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
    {"RIPEMD-160", kMessageDigest, "5d0689ef49d2fae572b881b123a85ffa21595f36"},
    {"RIPEMD-160", kAlphabet, "f71c27109c692c1b56bbdceb5b9d2865b3708dbc"},
    {"RIPEMD-160", k448Bits, "12a053384a9c0c88e405a06c27dcf49ada62eb2b"},
    {"RIPEMD-160", kAlphanumeric, "b0e20b6e3116640286ed3a87a5713079b21f5189"},
    {"RIPEMD-160", kDigits80, "9b752e45573d4b39f4dbd3323cab82bf63326bfb"},
    {"RIPEMD-160", kMillionA, "52783243c1697bdbe16d37f97f68f08325dc1528"},
    {"SHA-1", kEmpty, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"SHA-1", kAbc, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"SHA-1", k448Bits, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"SHA-1", k896Bits, "a49b2446a02c645bf419f995b67091253a04a259"},
    {"SHA-1", kMillionA, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"SHA-224", kEmpty, "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f"},
    {"SHA-224", kAbc, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {"SHA-224", k448Bits, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {"SHA-224", k896Bits, "c97ca9a559850ce97a04a96def6d99a9e0e0e2ab14e6b8df265fc0b3"},
    {"SHA-224", kMillionA, "20794655980c91d8bbb4c1ea97618a4bf03f42581948b2ee4ee7ad67"},
    {"SHA-256", kEmpty, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"SHA-256", kAbc, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"SHA-256", k448Bits, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"SHA-256", k896Bits, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {"SHA-256", kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"SHA-384", kEmpty,
     "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
    {"SHA-384", kAbc,
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {"SHA-384", k448Bits,
     "3391fdddfc8dc7393707a65b1b4709397cf8b1d162af05abfe8f450de5f36bc6b0455a8520bc4e6f5fe95b1fe3c8452b"},
    {"SHA-384", k896Bits,
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
    {"SHA-384", kMillionA,
     "9d0e1809716474cb086e834e310a4a1ced149e9c00f248527972cec5704c2a5b07b8b3dc38ecc4ebae97ddd87f3d8985"},
    {"SHA-512", kEmpty,
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {"SHA-512", kAbc,
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"SHA-512", k448Bits,
     "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a71dd70354ec631238ca3445"},
    {"SHA-512", k896Bits,
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {"SHA-512", kMillionA,
     "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    {"SHA-512/224", kEmpty, "6ed0dd02806fa89e25de060c19d3ac86cabb87d6a0ddd05c333b84f4"},
    {"SHA-512/224", kAbc, "4634270f707b6a54daae7530460842e20e37ed265ceee9a43e8924aa"},
    {"SHA-512/224", k448Bits, "e5302d6d54bb242275d1e7622d68df6eb02dedd13f564c13dbda2174"},
    {"SHA-512/224", k896Bits, "23fec5bb94d60b23308192640b0c453335d664734fe40e7268674af9"},
    {"SHA-512/224", kMillionA, "37ab331d76f0d36de422bd0edeb22a28accd487b7a8453ae965dd287"},
    {"SHA-512/256", kEmpty, "c672b8d1ef56ed28ab87c3622c5114069bdd3ad7b8f9737498d0c01ecef0967a"},
    {"SHA-512/256", kAbc, "53048e2681941ef99b2e29b76b4c7dabe4c2d0c634fc6d46e0e2f13107e7af23"},
    {"SHA-512/256", k448Bits, "bde8e1f9f19bb9fd3406c90ec6bc47bd36d8ada9f11880dbc8a22a7078b6a461"},
    {"SHA-512/256", k896Bits, "3928e184fb8690f840da3988121d31be65cb9d3ef83ee6146feac861e19b563a"},
    {"SHA-512/256", kMillionA, "9a59a052930187a97038cae692f30708aa6491923ef5194394dc68d56c74fb21"},
};

// OpenSSL's name of each member.
std::string EvpName(const std::string& member) {
  // Built on first use and shared by every later lookup. Its keys must match the member strings
  // that AllMdDigestPaths gives each path, spelled exactly as kPublished spells them.
  static const std::map<std::string, std::string> kNames = {
      {"MD4", "MD4"},
      {"MD5", "MD5"},
      {"RIPEMD-160", "RIPEMD160"},
      {"SHA-1", "SHA1"},
      {"SHA-224", "SHA224"},
      {"SHA-256", "SHA256"},
      {"SHA-384", "SHA384"},
      {"SHA-512", "SHA512"},
      {"SHA-512/224", "SHA512-224"},
      {"SHA-512/256", "SHA512-256"},
  };
  // at throws std::out_of_range for a member missing from the map, so a member added to the path
  // table without an OpenSSL name stops its own test with an exception.
  return kNames.at(member);
}

// The member's published vectors, then pattern messages around its block and length-field
// boundaries with OpenSSL's digest as the expected value.
std::vector<TVector> VectorsFor(const TDigestUnderTest& digest) {
  // Starts from the rows of kPublished that PublishedVectors picks for digest.Member; the boundary
  // messages built below are appended after them.
  std::vector<TVector> vectors = PublishedVectors(kPublished, digest.Member);
  // Under the standards, MD4, MD5, RIPEMD-160, SHA-1 and SHA-224/256 use 64-byte blocks with an
  // 8-byte length field. SHA-384 and the SHA-512 members use 128-byte blocks with a 16-byte length
  // field.
  const size_t b = digest.BlockSize;
  // Each length sits at a padding edge for one block size. For b = 128, 111 bytes plus the pad
  // byte plus 16 length bytes fill exactly one block, and 112 bytes force a second. For b = 64, 55
  // + 1 + 8 = 64 fits and 56 spills. The 16-byte rows then give 47 and 48, which are simply more
  // one-block messages.
  const TBoundary lengths[] = {
      {b - 17, "the 16-byte length field just fits"},
      {b - 16, "a 16-byte length field spills into a second block"},
      {b - 9, "the 8-byte length field just fits"},
      {b - 8, "an 8-byte length field spills into a second block"},
      {b - 1, "the pad byte ends the block"},
      {b, "one whole block, padding alone in the next"},
      {b + 1, "one block and one byte"},
      {2 * b + 3, "an even run of whole blocks and a tail"},
      {3 * b, "an odd run of whole blocks"},
      {7 * b + b / 2, "a longer odd run and half a block"},
  };
  // The OpenSSL name is looked up once per parameter, before any boundary digest is taken, so an
  // unknown member fails here and not inside the callback.
  const std::string evpName = EvpName(digest.Member);
  // The callback captures evpName by reference. That holds only while AddBoundaryVectors calls it
  // before VectorsFor returns.
  AddBoundaryVectors(vectors, lengths, [&](const std::vector<uint8_t>& m) { return OpenSslDigestHex(evpName, m); });
  return vectors;
}

// Each parameter is one member paired with one compress path.
class MdDigests : public testing::TestWithParam<TDigestUnderTest> {};

TEST_P(MdDigests, EveryVectorFedEveryWay) {
  const TDigestUnderTest& digest = GetParam();
  // Paths of one family share a single static context, so each path starts from whatever the
  // previous test left behind, and Init must reset every field that Update and Final touch.
  ExpectEveryVectorEveryWay(digest, VectorsFor(digest));
}

// AllMdDigestPaths runs once, while gtest registers the suite. The names ParamName builds must be
// unique across the table and use only letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(AllPaths, MdDigests, testing::ValuesIn(AllMdDigestPaths()),
                         [](const testing::TestParamInfo<TDigestUnderTest>& info) { return ParamName(info.param); });

}  // namespace
}  // namespace velk::test
