#include "dialogs/LevelConversions.h"

#include <cmath>

double DecibelsToPercent(double decibels)
{
    const double percent = 100.0 * std::pow(2.0, decibels / 6.0);
    return percent == 0.0 ? 1.0 : percent;
}

double PercentToDecibels(double percent)
{
    static const double ln2 = std::log(2.0);
    if (!(percent > 0.0))
        return -2147483648.0;
    return 6.0 * std::log(percent / 100.0) / ln2;
}
