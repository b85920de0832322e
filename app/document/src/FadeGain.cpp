#include "document/FadeGain.h"

#include <cmath>
#include <cstdlib>

double FadeGainPercent(std::int64_t index, std::int64_t count, double curve, bool fadeOut, int startLevel, int endLevel,
                       double constantGain)
{
    if (curve == 0.0 || count <= 0)
        return constantGain;
    const double x = static_cast<double>(fadeOut ? count - index : index) / static_cast<double>(count);
    const double gain = std::pow(x, 1.0 / curve) * 100.0;
    if (startLevel == -1 || endLevel == -1)
        return gain;
    return std::abs(endLevel - startLevel) * gain / 100.0 + (fadeOut ? endLevel : startLevel);
}
