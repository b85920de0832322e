#include "OutsideRateConverter.h"
#include "RateConverterState.h"
#include "VxWaveCore/RateConverter.h"

int wvFormatConverterCallbackFunc(FFC_CALLBACKINFO* info)
{
    if (const rateconv::OutsideConverter* outside = rateconv::GetOutsideConverter())
        return outside->command(info);
    return info != nullptr ? rateconv::BuiltInCommand(*info) : 0;
}

int wvGetIPPoints(int rate)
{
    if (const rateconv::OutsideConverter* outside = rateconv::GetOutsideConverter())
        return outside->points(rate);
    return 4 * wvGetBaseIPPoints(rate);
}

int wvGetBaseIPPoints(int rate)
{
    switch (rate) {
    case 4000:
    case 8000:
    case 11025:
        return 160;
    case 22050:
        return 80;
    case 32000:
        return 54;
    case 44100:
    case 96000:
    case 192000:
        return 40;
    default:
        return 42;
    }
}
