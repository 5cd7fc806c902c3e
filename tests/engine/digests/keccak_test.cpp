// Every Keccak, SHA-3 and SHAKE member under every Keccak-f implementation this processor
// runs: the published vectors and messages around the rate boundaries, each fed in one call,
// block by block, byte by byte, in random pieces and from an unaligned start.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "digest_feeding.h"
#include "engine/digests/keccak.h"
#include "openssl_digest.h"
#include "support/pattern.h"

namespace velk::test {
namespace {

// A member under test: its rate in bytes (also the block size a path reports), the domain byte
// that starts its padding, the output length it squeezes, and OpenSSL's name for it.
struct TSpongeMember {
  const char* Name;
  size_t Rate;
  uint8_t DomainByte;
  size_t OutputBytes;
  const char* EvpName;  // nullptr: OpenSSL 3.0 lacks the submission padding
};

// Rate selects the TKeccakSponge instantiation in AllSpongePaths, so it must be one of the six
// rates handled there. Names must be distinct, because each path finds its member again by name.
// SHAKE rows share an OpenSSL name and differ only in how many bytes they squeeze.
const TSpongeMember kMembers[] = {
    {"Keccak-224", 144, kKeccakPad, 28, nullptr},
    {"Keccak-256", 136, kKeccakPad, 32, nullptr},
    {"Keccak-288", 128, kKeccakPad, 36, nullptr},
    {"Keccak-384", 104, kKeccakPad, 48, nullptr},
    {"Keccak-512", 72, kKeccakPad, 64, nullptr},
    {"SHA3-224", 144, kSha3Pad, 28, "SHA3-224"},
    {"SHA3-256", 136, kSha3Pad, 32, "SHA3-256"},
    {"SHA3-384", 104, kSha3Pad, 48, "SHA3-384"},
    {"SHA3-512", 72, kSha3Pad, 64, "SHA3-512"},
    {"SHAKE128-64", 168, kShakePad, 8, "SHAKE128"},
    {"SHAKE128-128", 168, kShakePad, 16, "SHAKE128"},
    {"SHAKE128-256", 168, kShakePad, 32, "SHAKE128"},
    {"SHAKE128-512", 168, kShakePad, 64, "SHAKE128"},
    {"SHAKE256-128", 136, kShakePad, 16, "SHAKE256"},
    {"SHAKE256-256", 136, kShakePad, 32, "SHAKE256"},
    {"SHAKE256-512", 136, kShakePad, 64, "SHAKE256"},
    {"SHAKE256-1024", 136, kShakePad, 128, "SHAKE256"},
    // Longer than one rate block: the squeeze must permute again.
    {"SHAKE128 squeezing 400 bytes", 168, kShakePad, 400, "SHAKE128"},
    {"SHAKE256 squeezing 300 bytes", 136, kShakePad, 300, "SHAKE256"},
};

// A linear search by name that throws std::invalid_argument for an unknown name. A path built from
// kMembers always finds its row.
const TSpongeMember& Member(const std::string& name) {
  for (const TSpongeMember& m : kMembers)
    if (name == m.Name) return m;
  throw std::invalid_argument(name);
}

// NIST's SHA-3 and SHAKE example values (FIPS 202 examples: the empty message and the 1600-bit
// message of 0xA3 bytes; "abc" and one million "a" as in the SHA-2 examples); the Keccak
// team's answers for the submission padding; Keccak-288 from reference_digests.py here.
const TPublished kPublished[] = {
    {"SHA3-224", kEmpty, "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7"},
    {"SHA3-224", kAbc, "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf"},
    {"SHA3-224", kA3Times200, "9376816aba503f72f96ce7eb65ac095deee3be4bf9bbc2a1cb7e11e0"},
    {"SHA3-224", kMillionA, "d69335b93325192e516a912e6d19a15cb51c6ed5c15243e7a7fd653c"},
    {"SHA3-256", kEmpty, "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"},
    {"SHA3-256", kAbc, "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
    {"SHA3-256", kA3Times200, "79f38adec5c20307a98ef76e8324afbfd46cfd81b22e3973c65fa1bd9de31787"},
    {"SHA3-256", kMillionA, "5c8875ae474a3634ba4fd55ec85bffd661f32aca75c6d699d0cdcb6c115891c1"},
    {"SHA3-384", kEmpty,
     "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47fb6bd1e058d5f004"},
    {"SHA3-384", kAbc,
     "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25"},
    {"SHA3-384", kA3Times200,
     "1881de2ca7e41ef95dc4732b8f5f002b189cc1e42b74168ed1732649ce1dbcdd76197a31fd55ee989f2d7050dd473e8f"},
    {"SHA3-384", kMillionA,
     "eee9e24d78c1855337983451df97c8ad9eedf256c6334f8e948d252d5e0e76847aa0774ddb90a842190d2c558b4b8340"},
    {"SHA3-512", kEmpty,
     "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a615b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"},
    {"SHA3-512", kAbc,
     "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"},
    {"SHA3-512", kA3Times200,
     "e76dfad22084a8b1467fcf2ffa58361bec7628edf5f3fdc0e4805dc48caeeca81b7c13c30adf52a3659584739a2df46be589c51ca1a4a8416df6545a1ce8ba00"},
    {"SHA3-512", kMillionA,
     "3c3a876da14034ab60627c077bb98f7e120a2a5370212dffb3385a18d4f38859ed311d0a9d5141ce9cc5c66ee689b266a8aa18ace8282a0e0db596c90b0a7b87"},
    {"SHAKE128-64", kEmpty, "7f9c2ba4e88f827d"},
    {"SHAKE128-128", kAbc, "5881092dd818bf5cf8a3ddb793fbcba7"},
    {"SHAKE128-256", kEmpty, "7f9c2ba4e88f827d616045507605853ed73b8093f6efbc88eb1a6eacfa66ef26"},
    {"SHAKE128-256", kA3Times200, "131ab8d2b594946b9c81333f9bb6e0ce75c3b93104fa3469d3917457385da037"},
    {"SHAKE128-512", kMillionA,
     "9d222c79c4ff9d092cf6ca86143aa411e369973808ef97093255826c5572ef58424c4b5c28475ffdcf981663867fec6321c1262e387bccf8ca676884c4a9d0c1"},
    {"SHAKE256-128", kEmpty, "46b9dd2b0ba88d13233b3feb743eeb24"},
    {"SHAKE256-256", kAbc, "483366601360a8771c6863080cc4114d8db44530f8f1e1ee4f94ea37e78b5739"},
    {"SHAKE256-512", kEmpty,
     "46b9dd2b0ba88d13233b3feb743eeb243fcd52ea62b81b82b50c27646ed5762fd75dc4ddd8c0f200cb05019d67b592f6fc821c49479ab48640292eacb3b7c4be"},
    {"SHAKE256-1024", kA3Times200,
     "cd8a920ed141aa0407a22d59288652e9d9f1a7ee0c1e7c1ca699424da84a904d2d700caae7396ece96604440577da4f3aa22aeb8857f961c4cd8e06f0ae6610b"
     "1048a7f64e1074cd629e85ad7566048efc4fb500b486a3309a8f26724c0ed628001a1099422468de726f1061d99eb9e93604d5aa7467d4b1bd6484582a384317"},
    {"SHAKE256-1024", kMillionA,
     "3578a7a4ca9137569cdf76ed617d31bb994fca9c1bbf8b184013de8234dfd13a3fd124d4df76c0a539ee7dd2f6e1ec346124c815d9410e145eb561bcd97b18ab"
     "6ce8d5553e0eab3d1f7dfb8f9deefe16847e2192f6f61fb82fb90dde60b19063c56a4c55cdd7b672b75bf515adbfe204903c8c0036de54a2999a920de90f66d7"},
    {"Keccak-224", kEmpty, "f71837502ba8e10837bdd8d365adb85591895602fc552b48b7390abd"},
    {"Keccak-224", kAbc, "c30411768506ebe1c2871b1ee2e87d38df342317300a9b97a95ec6a8"},
    {"Keccak-256", kEmpty, "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
    {"Keccak-256", kAbc, "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
    {"Keccak-288", kEmpty, "6753e3380c09e385d0339eb6b050a68f66cfd60a73476e6fd6adeb72f5edd7c6f04a5d01"},
    {"Keccak-288", kAbc, "20ff13d217d5789fa7fc9e0e9a2ee627363ec28171d0b6c52bbd2f240554dbc94289f4d6"},
    {"Keccak-384", kEmpty,
     "2c23146a63a29acf99e73b88f8c24eaa7dc60aa771780ccc006afbfa8fe2479b2dd2b21362337441ac12b515911957ff"},
    {"Keccak-384", kAbc,
     "f7df1165f033337be098e7d288ad6a2f74409d7a60b49c36642218de161b1f99f8c681e4afaf31a34db29fb763e3c28e"},
    {"Keccak-512", kEmpty,
     "0eab42de4c3ceb9235fc91acffe746b29c29a8c366b7c60e4e67c466f36a4304c00fa9caf9d87976ba469bcbe06713b435f091ef2769fb160cdab33d3670680e"},
    {"Keccak-512", kAbc,
     "18587dc2ea106b9a1563e32b3312421ca164c7f1f07bc922a9c83d77cea3a1e5d0c69910739025372dc14ac9642629379540c17e2a65b19d77aa511a9d00bb96"},
};

// Keccak with the submission padding around its rate, from reference_digests.py (OpenSSL 3.0
// has no such digest). Messages are CyclePattern(Length).
struct TKeccakFixture {
  // The kMembers name this fixture belongs to, matched in VectorsFor.
  const char* Member;
  size_t Length;
  const char* Hex;
};

// For each Keccak member, lengths one short of its rate, equal to it and one past it. For example,
// 143, 144 and 145 for Keccak-224 at rate 144.
const TKeccakFixture kKeccakFixtures[] = {
    {"Keccak-224", 143, "374a82237511b565f6e4216e9abec3ac081027dc05265c697b32c284"},
    {"Keccak-224", 144, "d271397e154ebd140589c670e5b04f0dc287c660db53483683c03525"},
    {"Keccak-224", 145, "fb59302af80b4f37c2931f6475bd6a782805dcd14f5087c84e401f5c"},
    {"Keccak-256", 135, "cbdfd9dee5faad3818d6b06f95a219fd290b0e1706f6a82e5a595b9ce9faca62"},
    {"Keccak-256", 136, "7ce759f1ab7f9ce437719970c26b0a66ff11fe3e38e17df89cf5d29c7d7f807e"},
    {"Keccak-256", 137, "ac73d4fae68b8453f764007c1a20ce95994187861f0c3227a3a8e99a73a3b1db"},
    {"Keccak-288", 127, "c1632e0ecbebfad020191281a02c162397805588abe6f1a15ec5a041944819b5b41014e1"},
    {"Keccak-288", 128, "3ef9761bbf15130318009b89ae6f88877cb6b66033d15d221761278bae1ff4c392c871be"},
    {"Keccak-288", 129, "9a7c55e96111cd2e0f27a939e57bbe4490d503ad789f57454e01c95a5b5b5665d095d012"},
    {"Keccak-384", 103,
     "594b7f9a689485dba9802ed9f13e986b0b9bb83b448d402a37a628fedbeee0783b1d03c8a9a211fe9d8269a6a45ad0a1"},
    {"Keccak-384", 104,
     "7f6de44434fc3011507c34186e81e80174f82052f4c63e67b85fc82835ec7659a767052484569835c98bcdc82c785e3f"},
    {"Keccak-384", 105,
     "1480a097d5c3cc04b85bfba18666c3fd5f246744f8798f247f3c107187d8899a2711edd8aa5cfcaf77b9f33450c8d785"},
    {"Keccak-512", 71,
     "fe0953f9afdffed7ff9764c2590ff0e6af1b0689e42ddca68d6ef003ddce2671b806e0d2e6d57117bb75ad6166e2e990ca662b6a7f8945584f5308459eabae15"},
    {"Keccak-512", 72,
     "76fa23369085405345fe6a2831f334113bee6b111056e21072082af56e7c1ab4458858dbdb5f88e0d86d38ca654310c9a30712319c1f4f9783fe9f3ac0469527"},
    {"Keccak-512", 73,
     "e417b9573c871d948d48f62f6b16ea6cd1f1557a462ff5c1ae276d14d2fb43cd7084631656bf60f4ceb881133113d304335bd93487e8ec3e845ebc3c1877ca12"},
};

// OpenSSL's SHA-3 digest, or `outputBytes` bytes of its SHAKE output.
std::string OpenSslHex(const TSpongeMember& m, const std::vector<uint8_t>& message) {
  // SHA-3 members go through the shared OpenSSL helper. SHAKE needs EVP_DigestFinalXOF to squeeze
  // exactly OutputBytes.
  if (m.DomainByte != kShakePad) return OpenSslDigestHex(m.EvpName, message);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // Sized to the member's output, which for the squeezing rows exceeds one rate block (300 > 136,
  // 400 > 168).
  std::vector<uint8_t> out(m.OutputBytes);
  // The && chain stops at the first failing call, for instance when the name is unknown to
  // OpenSSL. The context is freed either way.
  const bool ok = EVP_DigestInit_ex(ctx, EVP_get_digestbyname(m.EvpName), nullptr) &&
                  EVP_DigestUpdate(ctx, message.data(), message.size()) &&
                  EVP_DigestFinalXOF(ctx, out.data(), out.size());
  EVP_MD_CTX_free(ctx);
  // A failure yields an empty string, which ExpectEveryVectorEveryWay reports as a missing
  // reference.
  return ok ? ToHex(out) : std::string();
}

// The member's published vectors, then pattern messages around its rate: with OpenSSL's
// output as the expected value where OpenSSL has the member, else the Keccak fixtures.
std::vector<TVector> VectorsFor(const TSpongeMember& m) {
  // Published vectors come first, so every member with rows in kPublished is checked on them
  // whether or not OpenSSL has it.
  std::vector<TVector> vectors = PublishedVectors(kPublished, m.Name);
  for (const TKeccakFixture& f : kKeccakFixtures)
    if (std::string(m.Name) == f.Member) vectors.push_back({std::to_string(f.Length) + " bytes", CyclePattern(f.Length), f.Hex});
  // Without an OpenSSL name there is no reference for arbitrary messages, so Keccak members stop
  // at published vectors and fixtures.
  if (!m.EvpName) return vectors;

  // For SHA3-256 at rate 136, the lengths below are 134, 135, 136, 137, 275 and 1020 (7 × 136 +
  // 68).
  const size_t r = m.Rate;
  const TBoundary lengths[] = {
      {r - 2, "both pad bytes in the last two bytes of the block"},
      {r - 1, "the domain byte and the final bit share the last byte"},
      {r, "one whole block, padding alone in the next"},
      {r + 1, "one block and one byte"},
      {2 * r + 3, "an even run of whole blocks and a tail"},
      {7 * r + r / 2, "a longer odd run and half a block"},
  };
  // OpenSSL hashes each boundary message here, while the vectors are built.
  AddBoundaryVectors(vectors, lengths, [&](const std::vector<uint8_t>& message) { return OpenSslHex(m, message); });
  return vectors;
}

template <size_t Rate>
void AddPaths(const TSpongeMember& m, std::vector<TDigestUnderTest>& paths) {
  // Rate is a template argument, so the switch in AllSpongePaths converts each member's runtime
  // rate into it.
  for (const auto& variant : TKeccakSponge<Rate>::Variants()) {
    // A fresh sponge per variant, shared by the three lambdas through the shared_ptr and kept
    // alive as long as the path. No two paths share state.
    auto sponge = std::make_shared<TKeccakSponge<Rate>>();
    const TKeccakKernel* kernel = &variant.Function;
    // The engine's velk::TSpongeMember, not this file's struct of the same name. It carries only
    // the domain byte and output length that Init takes.
    const velk::TSpongeMember member{m.DomainByte, m.OutputBytes};
    // Init resets this path's sponge with the member and the variant's kernel before each message,
    // so one sponge serves every vector and feed.
    paths.push_back({m.Name, variant.Name, Rate, m.OutputBytes, [sponge, member, kernel] { sponge->Init(member, *kernel); },
                     [sponge](const uint8_t* p, size_t n) { sponge->Update(p, n); },
                     [sponge](uint8_t* out) { sponge->Final(out); }});
  }
}

std::vector<TDigestUnderTest> AllSpongePaths() {
  std::vector<TDigestUnderTest> paths;
  for (const TSpongeMember& m : kMembers) {
    // A rate not listed here silently adds no paths for its member.
    switch (m.Rate) {
      case 144: AddPaths<144>(m, paths); break;
      case 136: AddPaths<136>(m, paths); break;
      case 128: AddPaths<128>(m, paths); break;
      case 104: AddPaths<104>(m, paths); break;
      case 72: AddPaths<72>(m, paths); break;
      case 168: AddPaths<168>(m, paths); break;
    }
  }
  // Ordered member by member, each with every variant this processor runs.
  return paths;
}

class Sponges : public testing::TestWithParam<TDigestUnderTest> {};

TEST_P(Sponges, EveryVectorFedEveryWay) {
  const TDigestUnderTest& path = GetParam();
  // The expected vectors are rebuilt for every path, so OpenSSL hashes the boundary messages once
  // per variant.
  ExpectEveryVectorEveryWay(path, VectorsFor(Member(path.Member)));
}

// Each member and variant becomes its own test, named by ParamName. Spaces in the squeezing rows'
// names become underscores.
INSTANTIATE_TEST_SUITE_P(AllPaths, Sponges, testing::ValuesIn(AllSpongePaths()),
                         [](const testing::TestParamInfo<TDigestUnderTest>& info) { return ParamName(info.param); });

}  // namespace
}  // namespace velk::test
