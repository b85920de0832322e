#include "playback/LevelCurves.h"

#include <cmath>

double FaderPositionToGain(int position)
{
    const double b = position / 255.0;
    double gain = std::pow(2.0, b / 0.2 - 4.0);
    // Below unity the curve bends down linearly so that position 0 is silent.
    if (b < 0.8)
        gain -= 0.0625 - b / 12.8;
    return gain;
}

double PanPositionToWeight(int position)
{
    if (position < kCentrePanPosition)
        return 1.0;
    return 1.0 - (position - kCentrePanPosition) / 63.0;
}
