#pragma once
// Kernel benchmarks run on one 4 MiB block of fixed pseudo-random bytes (the size the worker
// reads). Each algorithm is registered as "velk/NAME" and each reference as "ref/NAME/WHO";
// scripts/bench pairs them by NAME and prints the ratio.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace velk::bench {

constexpr size_t kBlockSize = 4194304;

// The block, made once.
const uint8_t* Block();

// Registers `run` (which hashes the whole block once and returns something derived from the
// result, so the work cannot be optimised away) under "velk/NAME".
void RegisterVelk(const std::string& name, std::function<uint64_t(const uint8_t*, size_t)> run);
// The same for a reference implementation named `who`.
void RegisterReference(const std::string& name, const std::string& who,
                       std::function<uint64_t(const uint8_t*, size_t)> run);

}  // namespace velk::bench
