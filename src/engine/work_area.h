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

namespace velk {

constexpr size_t kReadBlockSize = 4194304;  // one read per call
constexpr size_t kMaxDigestBytes = 128;     // SHAKE256-1024

struct TWorkArea {
  struct TAlignedDelete {
    void operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t{64}); }
  };
  std::unique_ptr<uint8_t[], TAlignedDelete> Buffer{
      static_cast<uint8_t*>(::operator new[](kReadBlockSize, std::align_val_t{64}))};

  TAdler32Context Adler32;
  TCrc16Context Crc16;
  TCrc32Context Crc32;
  TCrc32cContext Crc32c;
  TCrc64Context Crc64;

  alignas(64) uint8_t Output[kMaxDigestBytes];
};

}  // namespace velk
