#pragma once
// What every worker of a run receives, fixed for the worker's life.

#include "core/digest_choice.h"

namespace velk {

struct TWorkerParams {
  TDigestChoice Choice;  // what each row's digest is computed with, and how it is written
};

}  // namespace velk
