// The fast stages in the baseline instruction set.
#define REVERBB_FAST_ISA sse2
#include "fast_stages_impl.h"
