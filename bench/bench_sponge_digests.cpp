// The Keccak sponges, Tiger and Whirlpool beside OpenSSL. OpenSSL 3.0 has no Keccak with the
// submission padding and no Tiger; SHA3-n runs the same permutation as Keccak-n.
#include "bench_support.h"
#include "engine/digests/keccak.h"
#include "engine/digests/tiger.h"
#include "engine/digests/whirlpool.h"
#include "openssl_reference.h"

namespace velk::bench {
namespace {

// DomainByte and OutputBytes go to Init as one braced value; a single sponge type serves Keccak
// and SHA3 here, told apart by DomainByte alone.
template <class Sponge, uint8_t DomainByte, size_t OutputBytes>
uint64_t RunSponge(const uint8_t* p, size_t n) {
  Sponge sponge;
  sponge.Init({DomainByte, OutputBytes});
  sponge.Update(p, n);
  // OutputBytes sizes the buffer exactly, so a SHAKE run squeezes just 32 or 64 bytes.
  uint8_t out[OutputBytes];
  sponge.Final(out);
  return out[0];
}

template <bool Tiger2>
uint64_t RunTiger(const uint8_t* p, size_t n) {
  TTigerContext ctx;
  // Tiger and Tiger2 share one context and differ only in the padding constant handed to Init.
  ctx.Init(Tiger2 ? kTiger2Pad : kTigerPad);
  ctx.Update(p, n);
  // Tiger's digest is 24 bytes.
  uint8_t out[24];
  ctx.Final(out);
  return out[0];
}

uint64_t RunWhirlpool(const uint8_t* p, size_t n) {
  TWhirlpoolContext ctx;
  ctx.Init();
  ctx.Update(p, n);
  uint8_t out[64];
  ctx.Final(out);
  return out[0];
}

const bool kRegistered = [] {
  // Keccak-288 has no SHA3 counterpart registered here.
  RegisterVelk("Keccak-224", RunSponge<TKeccak224Sponge, kKeccakPad, 28>);
  RegisterVelk("Keccak-256", RunSponge<TKeccak256Sponge, kKeccakPad, 32>);
  RegisterVelk("Keccak-288", RunSponge<TKeccak288Sponge, kKeccakPad, 36>);
  RegisterVelk("Keccak-384", RunSponge<TKeccak384Sponge, kKeccakPad, 48>);
  RegisterVelk("Keccak-512", RunSponge<TKeccak512Sponge, kKeccakPad, 64>);
  RegisterVelk("SHA3-224", RunSponge<TKeccak224Sponge, kSha3Pad, 28>);
  RegisterVelk("SHA3-256", RunSponge<TKeccak256Sponge, kSha3Pad, 32>);
  RegisterVelk("SHA3-384", RunSponge<TKeccak384Sponge, kSha3Pad, 48>);
  RegisterVelk("SHA3-512", RunSponge<TKeccak512Sponge, kSha3Pad, 64>);
  // SHAKE is named by output length: SHAKE128 squeezed to 32 bytes, SHAKE256 to 64.
  RegisterVelk("SHAKE128-256", RunSponge<TShake128Sponge, kShakePad, 32>);
  RegisterVelk("SHAKE256-512", RunSponge<TShake256Sponge, kShakePad, 64>);
  RegisterVelk("Tiger", RunTiger<false>);
  RegisterVelk("Tiger2", RunTiger<true>);
  RegisterVelk("Whirlpool", RunWhirlpool);
  RegisterOpenSsl("SHA3-224", "SHA3-224");
  RegisterOpenSsl("SHA3-256", "SHA3-256");
  RegisterOpenSsl("SHA3-384", "SHA3-384");
  RegisterOpenSsl("SHA3-512", "SHA3-512");
  // The third argument, 32 and then 64, matches the output lengths of the Velk SHAKE runners
  // above.
  RegisterOpenSsl("SHAKE128-256", "SHAKE128", 32);
  RegisterOpenSsl("SHAKE256-512", "SHAKE256", 64);
  // OpenSSL's name for Whirlpool is lower case, unlike the display name.
  RegisterOpenSsl("Whirlpool", "whirlpool");
  return true;
}();

}  // namespace
}  // namespace velk::bench
