#pragma once
// The commands of velk-cli: hash paths (printing lines, or writing a list or CSV), or verify
// a checksum list.

#include <cstdio>

#include "cli/cli_options.h"

namespace velk {

// Runs velk-cli with parsed options; returns the exit status.
int RunCli(const TCliOptions& options, FILE* out, FILE* err);

}  // namespace velk
