// Conversions of doubles read from files into narrower types, clamped to
// the target's range (NaN becomes 0), so no value from outside is undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

template <typename T>
T ClampedCast(double value)
{
    if (std::isnan(value))
        return T{};
    const double low = static_cast<double>(std::numeric_limits<T>::lowest());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    if (value <= low)
        return std::numeric_limits<T>::lowest();
    if (value >= high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
