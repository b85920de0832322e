#include <climits>
#include <cmath>

#include "VxWaveCore/RateConverter.h"

double ConvertSamplingRate(double count, double fromRate, double toRate)
{
    return std::ceil(count * toRate / fromRate);
}

int ConvertSamplingRate(std::uint32_t count, std::uint32_t fromRate, std::uint32_t toRate)
{
    const double frames = ConvertSamplingRate(static_cast<double>(count), static_cast<double>(fromRate),
                                              static_cast<double>(toRate));
    // A zero rate or a result beyond int saturates instead of overflowing.
    if (std::isnan(frames))
        return 0;
    return frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames);
}

std::int64_t ConvertSamplingRate(std::int64_t count, std::uint32_t multiplier, std::uint32_t divisor)
{
    if (divisor == 0)
        return 0;
    const __int128 result = static_cast<__int128>(count) * multiplier / divisor;
    return result > INT64_MAX ? INT64_MAX : result < INT64_MIN ? INT64_MIN : static_cast<std::int64_t>(result);
}
