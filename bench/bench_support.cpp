/*
 * Builds the shared benchmark input once and registers each run with Google Benchmark under a
 * prefixed name. RegisterVelk and RegisterReference only form that name and pass the run to
 * Register, which hashes the whole block per iteration and reports throughput in bytes.
 */
#include "bench_support.h"

#include <memory>
#include <random>

namespace velk::bench {
namespace {

void Register(const std::string& fullName, std::function<uint64_t(const uint8_t*, size_t)> run) {
  benchmark::RegisterBenchmark(fullName.c_str(), [run](benchmark::State& state) {
    const uint8_t* block = Block();
    for (auto _ : state) benchmark::DoNotOptimize(run(block, kBlockSize));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBlockSize));
  })->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

}  // namespace

const uint8_t* Block() {
  static const std::unique_ptr<uint8_t[]> block = [] {
    auto b = std::make_unique<uint8_t[]>(kBlockSize);
    std::mt19937_64 gen(0x56454C4B);
    // A fixed seed gives the same bytes in every run; the top eight bits of each 64-bit draw
    // become one byte.
    for (size_t i = 0; i < kBlockSize; ++i) b[i] = uint8_t(gen() >> 56);
    return b;
  }();
  return block.get();
}

void RegisterVelk(const std::string& name, std::function<uint64_t(const uint8_t*, size_t)> run) {
  Register("velk/" + name, std::move(run));
}

void RegisterReference(const std::string& name, const std::string& who,
                       std::function<uint64_t(const uint8_t*, size_t)> run) {
  Register("ref/" + name + "/" + who, std::move(run));
}

}  // namespace velk::bench
