#pragma once
// What every worker of a run receives, fixed for the worker's life.

#include <cstdint>

#include "core/algorithm_catalogue.h"

namespace velk {

struct TWorkerParams {
  int32_t Algorithm = kDefaultAlgorithm;
  int32_t Encoding = 0;    // 0 hex, 1 Base32, 2 Base64, 3 Base64url
  bool CaseApplies = true;  // letter case carries no meaning: comparisons ignore it
  bool Lowercase = false;   // the result is lowered before it is stored
};

}  // namespace velk
