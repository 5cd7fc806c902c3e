// Checksums beside zlib and ISA-L.
#include <isa-l/crc.h>
#include <isa-l/crc64.h>
#include <zlib.h>

#include "bench_support.h"
#include "engine/checksums/adler32.h"
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"

namespace velk::bench {
namespace {

// Builds a fresh context on the stack for every call, so each timed call also pays for
// construction and Init.
template <class Context>
uint64_t Run(const uint8_t* p, size_t n) {
  Context ctx;
  ctx.Init();
  ctx.Update(p, n);
  // Eight bytes hold the widest result registered here, the 64 bits of CRC-64; only the first byte
  // is handed back.
  uint8_t out[8];
  ctx.Final(out);
  return out[0];
}

// The immediately invoked lambda runs once, when this file's statics are initialized, and
// registers every entry then.
const bool kRegistered = [] {
  RegisterVelk("Adler-32", Run<TAdler32Context>);
  RegisterVelk("CRC-16", Run<TCrc16Context>);
  RegisterVelk("CRC-32", Run<TCrc32Context>);
  RegisterVelk("CRC-32C", Run<TCrc32cContext>);
  RegisterVelk("CRC-64", Run<TCrc64Context>);
  // Each reference starts from its library's own seed: 1 for Adler-32, 0 for the zlib and
  // reflected ISA-L CRCs.
  RegisterReference("Adler-32", "zlib", [](const uint8_t* p, size_t n) { return uint64_t(adler32_z(1, p, n)); });
  RegisterReference("CRC-32", "zlib", [](const uint8_t* p, size_t n) { return uint64_t(crc32_z(0, p, n)); });
  RegisterReference("CRC-32", "isa-l", [](const uint8_t* p, size_t n) { return uint64_t(crc32_gzip_refl(0, p, n)); });
  RegisterReference("CRC-32C", "isa-l", [](const uint8_t* p, size_t n) {
    // crc32_iscsi takes a non-const pointer and an int length, hence the casts, and is seeded with
    // all ones.
    return uint64_t(crc32_iscsi(const_cast<uint8_t*>(p), int(n), 0xFFFFFFFF));
  });
  RegisterReference("CRC-64", "isa-l", [](const uint8_t* p, size_t n) { return uint64_t(crc64_ecma_refl(0, p, n)); });
  return true;
}();

}  // namespace
}  // namespace velk::bench
