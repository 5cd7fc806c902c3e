#pragma once
// Every member of the MD4, MD5, RIPEMD-160, SHA-1 and SHA-2 families paired with each compress
// path this processor runs, all behind one shape so one table of tests covers every pairing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velk::test {

struct TDigestPath {
  std::string Member;   // the catalogue name, "SHA-512/224"
  std::string Variant;  // the compress path, "portable", "shani", ...
  std::string EvpName;  // OpenSSL's name for the member
  size_t BlockSize;
  size_t OutputBytes;
  std::function<void()> Init;
  std::function<void(const uint8_t*, size_t)> Update;
  std::function<void(uint64_t totalBytes, uint8_t* out)> Final;
};

std::vector<TDigestPath> AllDigestPaths();

}  // namespace velk::test
