// The optional outside converter module, looked up once per process.
#pragma once

#include "VxWaveCore/RateConverter.h"

namespace rateconv {

struct OutsideConverter {
    int (*command)(FFC_CALLBACKINFO*);
    int (*points)(int);
};

// The module's entry points, or null when the built-in converter serves.
// The first call loads it; later calls report that first result.
const OutsideConverter* GetOutsideConverter();

}  // namespace rateconv
