#pragma once
// The implementations of Keccak-f[1600] behind TKeccakSponge, each with its whole-block loop
// instantiated for every sponge rate (144, 136, 128, 104, 72 and 168 bytes).

#include <cstddef>
#include <cstdint>

#include "engine/digests/keccak.h"

namespace velk {

// Portable reference: the step mappings of FIPS 202 written as loops.
void KeccakPermuteReference(TKeccakState& state);
template <size_t Rate>
void KeccakAbsorbReference(TKeccakState& state, const uint8_t* blocks, size_t count);

// Rounds written out lane by lane, compiled for BMI1 and BMI2 (andn, rorx).
void KeccakPermuteBmi2(TKeccakState& state);
template <size_t Rate>
void KeccakAbsorbBmi2(TKeccakState& state, const uint8_t* blocks, size_t count);

}  // namespace velk
