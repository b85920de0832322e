#include "Kernels.h"

namespace fft {

// Required features: 0x40 SSE2, 0x80 SSE3, 0x100000 aligned buffers.
const FftKernelSet kFftKernelSets[] = {
    {kNormalTable, "normal", 0, 1, &kNormalForward4, &kNormalForward8, &kNormalBackward4, &kNormalBackward8},
    {kNormalTable, "SSE2 (1)", 0x100040, 1, &kSse2aForward4, &kSimdForward8, &kSse2aBackward4, &kSimdBackward8},
    {kNormalTable, "SSE2 (2)", 0x100040, 1, &kSse2bForward4, &kSimdForward8, &kSse2bBackward4, &kSimdBackward8},
    {kNormalTable, "SSE3", 0x1000c0, 1, &kSse3Forward4, &kSimdForward8, &kSse3Backward4, &kSimdBackward8},
    {kNormalTable, "SSE3 (H)", 0x1000c0, 1, &kSse3hForward4, &kSimdForward8, &kSse3hBackward4, &kSimdBackward8},
    {kFmaTable, "FMA", 0, 1, &kFmaForward4, &kFmaForward8, &kFmaBackward4, &kFmaBackward8},
    {-1, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace fft
