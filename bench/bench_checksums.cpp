// Checksums beside zlib.
#include <zlib.h>

#include "bench_support.h"
#include "engine/checksums/adler32.h"
#include "engine/checksums/crc16.h"
#include "engine/checksums/crc32.h"
#include "engine/checksums/crc32c.h"
#include "engine/checksums/crc64.h"

namespace velk::bench {
namespace {

template <class Context>
uint64_t Run(const uint8_t* p, size_t n) {
  Context ctx;
  ctx.Init();
  ctx.Update(p, n);
  uint8_t out[8];
  ctx.Final(out);
  return out[0];
}

const bool kRegistered = [] {
  RegisterVelk("Adler-32", Run<TAdler32Context>);
  RegisterVelk("CRC-16", Run<TCrc16Context>);
  RegisterVelk("CRC-32", Run<TCrc32Context>);
  RegisterVelk("CRC-32C", Run<TCrc32cContext>);
  RegisterVelk("CRC-64", Run<TCrc64Context>);
  RegisterReference("Adler-32", "zlib", [](const uint8_t* p, size_t n) { return uint64_t(adler32_z(1, p, n)); });
  RegisterReference("CRC-32", "zlib", [](const uint8_t* p, size_t n) { return uint64_t(crc32_z(0, p, n)); });
  return true;
}();

}  // namespace
}  // namespace velk::bench
