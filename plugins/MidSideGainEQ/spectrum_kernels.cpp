#include <atomic>

#include <cstddef>

#include "SpectrumKernels.h"

namespace midside {
namespace baseline {
#include "SpectrumKernelLoops.inc"
}  // namespace baseline

namespace {
std::atomic<bool> wideAllowed{true};
}  // namespace

const SpectrumKernels detail::kBaselineSpectrumKernels = {baseline::Split, baseline::Join,
                                                          baseline::MultiplyAccumulate, baseline::SumOfProducts};

void AllowWideSpectrumKernels(bool allowed) { wideAllowed.store(allowed); }

const SpectrumKernels& ActiveSpectrumKernels() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has && wideAllowed.load(std::memory_order_relaxed) ? detail::kWideSpectrumKernels
                                                            : detail::kBaselineSpectrumKernels;
}

}  // namespace midside
