#include "transport/MeterScale.h"

#include <algorithm>
#include <cmath>

int MeterWidthForLevel(double level)
{
    if (!(level > 0.0))
        return 0;
    const double db = kLnToDb * std::log(level);
    if (db < -68.0)
        return 0;
    return std::min(kMeterWidth, static_cast<int>((db + 68.0) * kMeterPixelsPerDb));
}

int PeakMarkLeft(int width)
{
    const int k = (width - 1) / 4;
    if (k == 0)
        return -1;
    const int x = 4 * k;
    return x + 3 > kMeterWidth ? kMeterWidth - 4 : x;
}
