#include "engine/checksums/crc32c.h"

namespace velk {
namespace {

constexpr TKernelVariant<TCrc32cFamily::TFn> kAll[] = {
    {"sse4.2", cfSSE42, Crc32cSse42},
};

}  // namespace

std::span<const TKernelVariant<TCrc32cFamily::TFn>> TCrc32cFamily::Variants() {
  static const auto supported = SupportedVariants<TFn>(kAll);  // one list per family
  return supported;
}

}  // namespace velk
