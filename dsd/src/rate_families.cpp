#include "RateFamilies.h"

#include <cstdint>

namespace vxdsd {

bool IsMultipleOf(int rate, int base, int maxShift)
{
    for (int k = 0; k <= maxShift; ++k)
        if (static_cast<std::int64_t>(base) << k == rate)
            return true;
    return false;
}

int FamilyBase(int rate, int maxShift)
{
    if (IsMultipleOf(rate, 44100, maxShift))
        return 44100;
    return IsMultipleOf(rate, 48000, maxShift) ? 48000 : 44100;
}

} // namespace vxdsd
