#include "analyser/PeakHold.h"

#include "winui/WinTypes.h"

#include <algorithm>

void PeakHold::Reset()
{
    std::fill(held_.begin(), held_.end(), kReset);
    std::fill(falling_.begin(), falling_.end(), kReset);
    std::fill(ages_.begin(), ages_.end(), 0);
}

void PeakHold::Take(int bin, double level)
{
    const std::size_t k = static_cast<std::size_t>(bin);
    if (level < falling_[k]) {
        falling_[k] = level;
        ages_[k] = 0;
    }
    if (level < held_[k])
        held_[k] = level;
}

void PeakHold::Sink(int bins)
{
    for (int i = 0; i < bins && i < static_cast<int>(falling_.size()); ++i) {
        falling_[static_cast<std::size_t>(i)] += 0.4;
        ++ages_[static_cast<std::size_t>(i)];
    }
}

unsigned long PeakHold::ActionColour(int age)
{
    const int g = std::min(10 * age, 255);
    const int b = 10 * age <= 510 ? 0 : 255;
    return RGB(255, g, b);
}
