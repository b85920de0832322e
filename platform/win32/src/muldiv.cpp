#include "win32/timeapi.h"

#include <climits>
#include <cstdint>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    // Half away from zero: round the magnitude, then give the sign back.
    std::int64_t result = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0))
        result = -result;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}
