// Built with AVX2 and FMA; runs only when the processor has them.
#include <immintrin.h>

#include <cstddef>

#include "SpectrumKernels.h"

namespace midside {
namespace wide {
#include "SpectrumKernelLoops.inc"
}  // namespace wide

const SpectrumKernels detail::kWideSpectrumKernels = {wide::Split, wide::Join, wide::MultiplyAccumulate,
                                                      wide::SumOfProducts};

}  // namespace midside
