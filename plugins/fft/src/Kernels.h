// The kernel tables of each set, per direction and radix.
#pragma once

#include "Engine.h"

namespace fft {

extern const FftKernelTable kNormalForward4, kNormalBackward4, kNormalForward8, kNormalBackward8;
extern FftKernelTable kFmaForward4, kFmaBackward4, kFmaForward8, kFmaBackward8;  // the widest the processor has
extern const FftKernelTable kFmaScalarForward4, kFmaScalarBackward4, kFmaScalarForward8, kFmaScalarBackward8;
extern const FftKernelTable kFmaWideForward4, kFmaWideBackward4, kFmaWideForward8, kFmaWideBackward8;        // AVX2
extern const FftKernelTable kFmaAvx512Forward4, kFmaAvx512Backward4, kFmaAvx512Forward8, kFmaAvx512Backward8;
// 128 points as the four-wide passes 4, 4, 8 give them, in one call.
extern const FftWholeKernel kFmaAvx512Whole128Forward, kFmaAvx512Whole128Backward;
extern const CodeletKernels kFmaCodeletsForward, kFmaCodeletsBackward;  // AVX2
extern const FftKernelTable kSse2aForward4, kSse2aBackward4;  // "SSE2 (1)"
extern const FftKernelTable kSse2bForward4, kSse2bBackward4;  // "SSE2 (2)"
extern const FftKernelTable kSse3Forward4, kSse3Backward4;
extern const FftKernelTable kSse3hForward4, kSse3hBackward4;  // "SSE3 (H)"
extern const FftKernelTable kSimdForward8, kSimdBackward8;    // shared by the four SSE sets

}  // namespace fft
