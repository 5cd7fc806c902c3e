/*
 * Builds the Keccak-f[1600] variant table for each sponge rate, pairing a permutation with that
 * rate's absorb loop. Variants passes the table through SupportedVariants once per rate, with the
 * BMI2 entry listed before the reference.
 */
#include "engine/digests/keccak.h"

#include "engine/digests/keccak_kernels.h"

namespace velk {
namespace {

template <size_t Rate>
constexpr TKeccakKernel kBmi2 = {KeccakPermuteBmi2, KeccakAbsorbBmi2<Rate>};
template <size_t Rate>
constexpr TKeccakKernel kReference = {KeccakPermuteReference, KeccakAbsorbReference<Rate>};

template <size_t Rate>
constexpr TKernelVariant<TKeccakKernel> kAll[] = {
    {"bmi2", cfBMI2, kBmi2<Rate>},
    {"reference", 0, kReference<Rate>},
};

}  // namespace

template <size_t Rate>
std::span<const TKernelVariant<TKeccakKernel>> TKeccakSponge<Rate>::Variants() {
  static const auto supported = SupportedVariants<TKeccakKernel>(kAll<Rate>);  // one list per rate
  return supported;
}

// These match the extern declarations in keccak.h; Variants is defined only here, so a sponge of
// any other rate has no Variants to link against.
template struct TKeccakSponge<144>;
template struct TKeccakSponge<136>;
template struct TKeccakSponge<128>;
template struct TKeccakSponge<104>;
template struct TKeccakSponge<72>;
template struct TKeccakSponge<168>;

}  // namespace velk
