#pragma once
// Everything a worker needs to hash any file, allocated once with the worker and reused for
// every row: the read buffer and one context per algorithm family.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/checksums/adler32.h"
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"
#include "engine/digests/keccak.h"
#include "engine/file_progress.h"
#include "engine/read_pace.h"
#include "engine/shared_hashing.h"
#include "engine/digests/md4.h"
#include "engine/digests/md5.h"
#include "engine/digests/ripemd160.h"
#include "engine/digests/sha1.h"
#include "engine/digests/sha256.h"
#include "engine/digests/sha512.h"
#include "engine/digests/tiger.h"
#include "engine/digests/whirlpool.h"
#include "engine/libs/blake2.h"
#include "engine/libs/blake2_parallel.h"
#include "engine/libs/blake3_hasher.h"
#include "engine/libs/xxhash_glue.h"
#include "engine/measures/entropy.h"
#include "engine/measures/lz4_ratio.h"
#include "engine/measures/zstd_ratio.h"

namespace velk {

constexpr size_t kReadBlockSize = 4194304;  // one read per call
constexpr size_t kMaxDigestBytes = 128;     // SHAKE256-1024

struct TWorkArea {
  struct TAlignedDelete {
    void operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{64}); }
  };
  // Where the worker shows how far it has read its file; none outside a run's workers.
  TFileProgress* Progress = nullptr;
  // Where the worker borrows threads to help with a large file; none outside a run's workers.
  THelperThreads* Helpers = nullptr;
  // Where the reads take the time that paces them (a test's makes every step slow), and where
  // they report the storage's speed.
  TReadPacing Pacing;
  std::unique_ptr<uint8_t[], TAlignedDelete> Buffer{
      static_cast<uint8_t*>(::operator new[](kReadBlockSize, std::align_val_t{64}))};

  TAdler32Context Adler32;
  TBlake2bContext Blake2b;
  TBlake2bpContext Blake2bp;
  TBlake2sContext Blake2s;
  TBlake2spContext Blake2sp;
  TBlake3Context Blake3;
  TCrc16Context Crc16;
  TCrc32Context Crc32;
  TCrc32cContext Crc32c;
  TCrc64Context Crc64;
  // One sponge per rate: Keccak and SHA-3 of a width share theirs.
  TKeccak224Sponge Keccak224;
  TKeccak256Sponge Keccak256;
  TKeccak288Sponge Keccak288;
  TKeccak384Sponge Keccak384;
  TKeccak512Sponge Keccak512;
  TShake128Sponge Shake128;  // SHAKE256 shares Keccak256's rate
  TMd4Context Md4;
  TMd5Context Md5;
  TRipemd160Context Ripemd160;
  TSha1Context Sha1;
  TSha256Context Sha256;  // SHA-224 too
  TSha512Context Sha512;  // SHA-384, SHA-512/224 and SHA-512/256 too
  TTigerContext Tiger;    // Tiger2 too
  TWhirlpoolContext Whirlpool;
  TXxh32Context Xxh32;
  TXxh64Context Xxh64;
  TXxh3_64Context Xxh3_64;
  TXxh3_128Context Xxh3_128;
  TEntropyContext Entropy;
  TLz4RatioContext Lz4;
  TZstdRatioContext Zstd;

  alignas(64) uint8_t Output[kMaxDigestBytes];
};

}  // namespace velk
