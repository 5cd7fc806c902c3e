// Tiger, Tiger2 and Whirlpool: the published vectors and messages around the block and
// length-field boundaries, each fed in one call, block by block, byte by byte, in random
// pieces and from an unaligned start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "digest_feeding.h"
#include "engine/digests/tiger.h"
#include "engine/digests/whirlpool.h"
#include "openssl_digest.h"
#include "support/pattern.h"

namespace velk::test {
namespace {

// Returns n bytes counting up from 0 and wrapping after 255, so 65536 bytes are 256 full runs of 0
// to 255.
std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> v(n);
  // uint8_t(i) keeps the low eight bits, so index 256 becomes 0 again.
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(i);
  return v;
}

// Exactly 64 characters, one Tiger block. The vectors that append the proceedings text carry the
// same message into a second block.
const std::string kTigerTitle = "Tiger - A Fast New Hash Function, by Ross Anderson and Eli Biham";
// Also 64 characters, so on its own it fills one block, and doubled it fills exactly two.
const std::string kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
const std::string kFox = "The quick brown fox jumps over the lazy dog";

// The Tiger authors' test set (the values agree with rhash) and Tiger2's published digests of
// the empty message and the fox sentence; then CyclePattern messages around the block end,
// Tiger's confirmed with rhash and Tiger2's from reference_digests.py.
std::vector<TVector> TigerVectors(bool tiger2) {
  // Tiger2 shares TTigerContext with Tiger and differs only in the pad byte given to Init. With a
  // 64-byte block and an 8-byte length field, 55 + 1 + 8 = 64 is the last length that pads within
  // one block, and 56 needs two.
  if (tiger2)
    return {
        {"empty", {}, "4441be75f6018773c206c22745374b924aa8313fef919f41"},
        {"the fox", Bytes(kFox), "976abff8062a2e9dcea3a1ace966ed9c19cb85558b4976d8"},
        {"55 bytes: the length field just fits", CyclePattern(55), "ef719d2d5cee1b3e2f9f0dacf510955e04d2518570f040b9"},
        {"56 bytes: the length field spills into a second block", CyclePattern(56),
         "13456922151726148317d1b5edb2b962df0538b1ebfe4eeb"},
        {"63 bytes: the pad byte ends the block", CyclePattern(63), "1475c93be7d1ab73752aaa750520542082e1ca4cb5350092"},
        {"64 bytes: one whole block", CyclePattern(64), "a49a150130a2d9fbaeedd3c0d2f1170dfe0f5fe842b52828"},
        {"65 bytes: one block and one byte", CyclePattern(65), "faa63b98298ec10dfd5f873f62de6ed1f2316ed8ba419c2b"},
        {"1024 bytes: sixteen blocks", CyclePattern(1024), "22cf2fc278edf5b60b824cb08a935a029569955140527f7e"},
    };
  // Tiger's list mixes the authors' set with the same CyclePattern lengths that Tiger2 uses. The
  // 64 KiB counting message runs 1024 blocks through Update.
  return {
      {"empty", {}, "3293ac630c13f0245f92bbb1766e16167a4e58492dde73f3"},
      {"\"abc\"", Bytes("abc"), "2aab1484e8c158f2bfb8c5ff41b57a525129131c957b5f93"},
      {"\"Tiger\"", Bytes("Tiger"), "dd00230799f5009fec6debc838bb6a27df2b9d6f110c7937"},
      {"the 64-byte alphabet", Bytes(kBase64Alphabet), "f71c8583902afb879edfe610f82c0d4786a3a534504486b5"},
      {"the 64-byte alphabet with '='", Bytes("ABCDEFGHIJKLMNOPQRSTUVWXYZ=abcdefghijklmnopqrstuvwxyz+0123456789"),
       "48ceeb6308b87d46e95d656112cdf18d97915f9765658957"},
      {"the 64-byte title", Bytes(kTigerTitle), "8a866829040a410c729ad23f5ada711603b3cdd357e4c15e"},
      {"the title with the proceedings", Bytes(kTigerTitle + ", proceedings of Fast Software Encryption 3, Cambridge."),
       "ce55a6afd591f5ebac547ff84f89227f9331dab0b611c889"},
      {"the title with the proceedings and the year",
       Bytes(kTigerTitle + ", proceedings of Fast Software Encryption 3, Cambridge, 1996."),
       "631abdd103eb9a3d245b6dfd4d77b257fc7439501d1568dd"},
      {"the alphabet twice", Bytes(kBase64Alphabet + kBase64Alphabet), "c54034e5b43eb8005848a7e0ae6aac76e4ff590ae715fd25"},
      {"64 KiB counting 0 to 255", Counting(65536), "fdf4f5b35139f48e710e421be5af411de1a8aac333f26204"},
      {"the fox", Bytes(kFox), "6d12a41e72e644f017b6f0e2f7b44c6285f06dd5d2c5b075"},
      {"55 bytes: the length field just fits", CyclePattern(55), "2d48ee2bf85de234754becf3c6f5b0e62988b5bf24aea5bb"},
      {"56 bytes: the length field spills into a second block", CyclePattern(56),
       "0d17702ddca078ed1cc51b95df29ea1053ce97f69395c613"},
      {"63 bytes: the pad byte ends the block", CyclePattern(63), "d401f9b13d39c24477c0ae6971c705c63c067f29508c29c9"},
      {"64 bytes: one whole block", CyclePattern(64), "212df89c57155270344accb19027b0b26b104fa0fbbe0fe4"},
      {"65 bytes: one block and one byte", CyclePattern(65), "3bede767aa4a7507dbeff83d1bc33f67eba9c64945066227"},
      {"1024 bytes: sixteen blocks", CyclePattern(1024), "87e98101e95f415063b02a56ff12789a659b63be9c10f437"},
  };
}

// The ISO/IEC 10118-3 examples, then CyclePattern messages around the block end and the
// 32-byte length field with OpenSSL's digest as the expected value.
std::vector<TVector> WhirlpoolVectors() {
  // Whirlpool has a 64-byte block but a 32-byte length field, so one block can hold at most 31
  // message bytes: 31 + 1 + 32 = 64.
  std::vector<TVector> vectors = {
      {"empty", {},
       "19fa61d75522a4669b44e39c1d2e1726c530232130d407f89afee0964997f7a73e83be698b288febcf88e3e03c4f0757ea8964e59b63d93708b138cc42a66eb3"},
      {"\"a\"", Bytes("a"),
       "8aca2602792aec6f11a67206531fb7d7f0dff59413145e6973c45001d0087b42d11bc645413aeff63a42391a39145a591a92200d560195e53b478584fdae231a"},
      {"\"abc\"", Bytes("abc"),
       "4e2448a4c6f486bb16b6562c73b4020bf3043e3a731bce721ae1b303d97e6d4c7181eebdb6c57e277d0e34957114cbd6c797fc9d95d8b582d225292076d4eef5"},
      {"\"message digest\"", Bytes("message digest"),
       "378c84a4126e2dc6e56dcc7458377aac838d00032230f53ce1f5700c0ffb4d3b8421557659ef55c106b4b52ac5a4aaa692ed920052838f3362e86dbd37a8903e"},
      {"a to z", Bytes("abcdefghijklmnopqrstuvwxyz"),
       "f1d754662636ffe92c82ebb9212a484a8d38631ead4238f5442ee13b8054e41b08bf2a9251c30b6a0b8aae86177ab4a6f68f673e7207865d5d9819a3dba4eb3b"},
      {"A to Z, a to z, 0 to 9", Bytes("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
       "dc37e008cf9ee69bf11f00ed9aba26901dd7c28cdec066cc6af42e40f82f3a1e08eba26629129d8fb7cb57211b9281a65517cc879d7b962142c65f5a7af01467"},
      {"8 times 1234567890", Bytes(Repeat("1234567890", 8)),
       "466ef18babb0154d25b9d38a6414f5c08784372bccb204d6549c4afadb6014294d5bd8df2a6c44e538cd047b2681a51a2c60481e88c5a20b2c2a80cf3a9a083b"},
      {"\"abcdbcdecdefdefgefghfghighijhijk\"", Bytes("abcdbcdecdefdefgefghfghighijhijk"),
       "2a987ea40f917061f5d6f0a0e4644f488a7a5a52deee656207c562f988e95c6916bdc8031bc5be1b7b947639fe050b56939baaa0adff9ae6745b7b181c3be3fd"},
      {"one million \"a\"", std::vector<uint8_t>(1000000, 'a'),
       "0c99005beb57eff50a7cf005560ddf5d29057fd86b20bfd62deca0f1ccea4af51fc15490eddc47af32bb2b66c34ff9ad8c6008ad677f77126953b226e4ed8b01"},
  };
  // At 55 and 56, an 8-byte length field would change block count; Whirlpool needs a second block
  // for both. These rows check that the code does not use the shorter field.
  const TBoundary lengths[] = {
      {31, "the 32-byte length field just fits"},
      {32, "the length field spills into a second block"},
      {55, "an 8-byte length field would just fit"},
      {56, "an 8-byte length field would spill"},
      {63, "the pad byte ends the block"},
      {64, "one whole block, padding alone in the next"},
      {65, "one block and one byte"},
      {131, "two whole blocks and a tail"},
      {480, "seven and a half blocks"},
  };
  // Boundary digests come from OpenSSL's whirlpool, fetched by name through OpenSslDigestHex.
  AddBoundaryVectors(vectors, lengths, [](const std::vector<uint8_t>& m) { return OpenSslDigestHex("whirlpool", m); });
  return vectors;
}

// Any member other than "Whirlpool" takes a Tiger list, and only the exact name "Tiger2" takes
// Tiger2's. These names must match the ones TigerPath and TableDigestPaths assign.
std::vector<TVector> VectorsFor(const std::string& member) {
  if (member == "Whirlpool") return WhirlpoolVectors();
  return TigerVectors(member == "Tiger2");
}

TDigestUnderTest TigerPath(bool tiger2) {
  // All three lambdas share this context through a shared_ptr, so it lives as long as gtest's
  // copies of the parameter, and Tiger and Tiger2 never share state.
  auto ctx = std::make_shared<TTigerContext>();
  const uint8_t padByte = tiger2 ? kTiger2Pad : kTigerPad;
  // Block size 64 and output size 24 are given literally. 24 bytes are the 48 hex digits of every
  // Tiger vector.
  return {tiger2 ? "Tiger2" : "Tiger", "portable", 64, 24, [ctx, padByte] { ctx->Init(padByte); },
          [ctx](const uint8_t* p, size_t n) { ctx->Update(p, n); }, [ctx](uint8_t* out) { ctx->Final(out); }};
}

std::vector<TDigestUnderTest> TableDigestPaths() {
  std::vector<TDigestUnderTest> paths = {TigerPath(false), TigerPath(true)};
  // One Whirlpool path per compress variant the context offers, each with its own context, unlike
  // the MD families' shared static one.
  for (const auto& variant : TWhirlpoolContext::Variants()) {
    auto ctx = std::make_shared<TWhirlpoolContext>();
    const TWhirlpoolContext::TCompressFn compress = variant.Function;
    // Init gets an empty first argument, as the MD members without an output length do.
    paths.push_back({"Whirlpool", variant.Name, 64, 64, [ctx, compress] { ctx->Init({}, compress); },
                     [ctx](const uint8_t* p, size_t n) { ctx->Update(p, n); }, [ctx](uint8_t* out) { ctx->Final(out); }});
  }
  return paths;
}

class TableDigests : public testing::TestWithParam<TDigestUnderTest> {};

TEST_P(TableDigests, EveryVectorFedEveryWay) {
  const TDigestUnderTest& path = GetParam();
  // Vectors are chosen by member name alone, so every Whirlpool variant is checked against the
  // same list, including the million-byte message.
  ExpectEveryVectorEveryWay(path, VectorsFor(path.Member));
}

// ParamName must give the two Tiger paths and every Whirlpool variant distinct names.
INSTANTIATE_TEST_SUITE_P(AllPaths, TableDigests, testing::ValuesIn(TableDigestPaths()),
                         [](const testing::TestParamInfo<TDigestUnderTest>& info) { return ParamName(info.param); });

}  // namespace
}  // namespace velk::test
