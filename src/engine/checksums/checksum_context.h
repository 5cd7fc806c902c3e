#pragma once
// The one shape every checksum shares: a register, an absorb routine chosen once from the
// family's variants, and a finish that writes the value most significant byte first.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/byte_order.h"
#include "engine/kernel_variant.h"

namespace velk {

// Family must provide: TRegister, TOutput (the stored width), InitialValue, FinalXor,
// TFn = TRegister (*)(TRegister, const uint8_t*, size_t), and Variants().
template <class Family>
struct TChecksumContext {
  using TRegister = typename Family::TRegister;
  static constexpr size_t OutputSize = sizeof(typename Family::TOutput);

  TRegister Reg;

  void Init() { Reg = Family::InitialValue; }
  void Update(const uint8_t* data, size_t n) { Reg = Active()(Reg, data, n); }
  void Final(uint8_t* out) const {
    StoreBE(out, static_cast<typename Family::TOutput>(Reg ^ Family::FinalXor));
  }

  static typename Family::TFn Active() {
    static const typename Family::TFn fn = Family::Variants().front().Function;
    return fn;
  }
};

}  // namespace velk
