#pragma once
// Every member of the MD4, MD5, RIPEMD-160, SHA-1 and SHA-2 families paired with each compress
// path this processor runs, so one table of tests covers every pairing.

#include <vector>

#include "digest_feeding.h"

namespace velk::test {

std::vector<TDigestUnderTest> AllMdDigestPaths();

}  // namespace velk::test
