#include "mixerwindow/MixerValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int RoundHalfAway(double v)
{
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

double Decibels(float gain)
{
    return 6.0 * std::log(static_cast<double>(gain)) / std::log(2.0);
}

std::string OneDecimal(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

} // namespace

int GainToDecibelTenths(float gain)
{
    return gain <= 0 ? -600 : RoundHalfAway(Decibels(gain) * 10.0);
}

float DecibelTenthsToGain(int tenths)
{
    const double v = tenths / 10.0;
    return static_cast<float>(std::min(std::pow(2.0, v / 6.0), 2.0));
}

int PanToTenths(float pan)
{
    return RoundHalfAway((static_cast<double>(pan) - 0.5) * 2000.0);
}

float TenthsToPan(int tenths)
{
    const double v = std::clamp(tenths / 10.0, -100.0, 100.0);
    return static_cast<float>(v / 200.0 + 0.5);
}

std::string GainText(float gain)
{
    return gain <= 0 ? std::string() : OneDecimal(Decibels(gain));
}

std::string PanText(float pan)
{
    return OneDecimal((static_cast<double>(pan) - 0.5) * 200.0);
}

int InputMeterValue(float level)
{
    if (!(level > 0))
        return 0;
    const double db = std::clamp(6.0 * std::log(static_cast<double>(level)) / std::log(2.0), -38.0, 6.0);
    return static_cast<int>((db + 38.0) * 255.0 / 44.0);
}

int OutputMeterValue(float level)
{
    if (!(level > 0))
        return 0;
    const double db = std::clamp(6.0 * std::log(static_cast<double>(level)) / std::log(2.0), -37.0, 6.0);
    return static_cast<int>((db + 37.0) * 255.0 / 43.0);
}
