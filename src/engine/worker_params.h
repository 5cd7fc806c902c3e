#pragma once
// What every worker of a run receives, fixed for the worker's life.

#include <QString>

#include "core/digest_choice.h"

namespace velk {

struct TWorkerParams {
  TDigestChoice Choice;  // what each row's digest is computed with, and how it is written
  // The folder a row's relative Path is opened from: the loaded list's, or the one the names
  // were given in. Empty leaves it to the process's current folder.
  QString Folder = {};
};

}  // namespace velk
