// The fast stages built with AVX2 and FMA, run only where the processor has
// both.
#define REVERBB_FAST_ISA avx2
#include "fast_stages_impl.h"
