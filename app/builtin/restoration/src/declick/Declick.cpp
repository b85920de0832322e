#include "restoration/declick/Declick.h"

#include <algorithm>
#include <cmath>

namespace {

double RatioLaw(double s)
{
    return std::pow(10.0, (96.0 * (1.0 - s / 100.0) - 48.0) / 10.0);
}

double Attenuate(double s)
{
    return std::pow(10.0, -(100.0 - s) / 20.0);
}

double Clamp2(double x)
{
    return std::clamp(x, -2.0, 2.0);
}

} // namespace

CDeclick::CDeclick()
{
    Configure(44800, 1, 1024);
}

void CDeclick::SetBypass(bool bypassed)
{
    if (bypassed)
        Reset();
}

void CDeclick::PrepareChannels(double sampleRate, int, int frameLength)
{
    block_ = frameLength;
    for (int c = 0; c < 2; ++c) {
        units_[c].Prepare(sampleRate, frameLength);
        outputs_[c] = units_[c].Output();
    }
    Reset();
}

void CDeclick::Reset()
{
    for (auto& unit : units_)
        unit.Reset();
}

void CDeclick::ProcessBlock(float* const* frames)
{
    const int channels = std::clamp(GetNumChannels(), 1, 2);
    for (int c = 0; c < channels; ++c)
        units_[c].Process(frames[c]);
}

// Clamped so a repair that rings cannot reach the host far beyond full scale.
void CDeclick::ProcessOutputStereo(double left, double right, float* outLeft, float* outRight)
{
    RestoreDSPBase::ProcessOutputStereo(Clamp2(left), Clamp2(right), outLeft, outRight);
}

void CDeclick::ProcessOutputMono(double sample, float* out)
{
    RestoreDSPBase::ProcessOutputMono(Clamp2(sample), out);
}

void CDeclick::ReadActivityMeters(float* pop, float* click, float* crackle)
{
    const int n = std::clamp(GetNumChannels(), 1, 2);
    int clicks = 0, crackles = 0;
    double pops = 0.0;
    for (int c = 0; c < n; ++c) {
        clicks += units_[c].clickCount;
        crackles += units_[c].crackleCount;
        pops += units_[c].popActivity;
    }
    for (auto& unit : units_) {
        unit.clickCount = 0;
        unit.crackleCount = 0;
        unit.popActivity = 0.0;
    }
    clicks /= n;
    crackles /= n;
    const float popMean = static_cast<float>(pops / n);
    *click = std::min(1.0f, static_cast<float>(clicks > 0 ? clicks + 2 : clicks) / 50.0f);
    *crackle = std::min(1.0f, static_cast<float>(crackles > 0 ? crackles + 2 : crackles) / 50.0f);
    *pop = std::min(1.0f, (popMean > 0.0f ? popMean + 0.0002f : popMean) / 0.01f);
}

void CDeclick::SetPopRatio(double s)
{
    for (auto& unit : units_)
        unit.popRatio = RatioLaw(s);
}

void CDeclick::SetClickRatio(double s)
{
    for (auto& unit : units_)
        unit.clickRatio = RatioLaw(s);
}

void CDeclick::SetCrackleRatio(double s)
{
    for (auto& unit : units_)
        unit.crackleRatio = RatioLaw(s);
}

void CDeclick::SetPopThreshold(double s)
{
    for (auto& unit : units_)
        unit.popThreshold = 1e6 * Attenuate(s);
}

void CDeclick::SetClickThreshold(double s)
{
    for (auto& unit : units_)
        unit.clickThreshold = 3.0 + (1e6 - 3.0) * Attenuate(s);
}

void CDeclick::SetCrackleThreshold(double s)
{
    for (auto& unit : units_)
        unit.crackleThreshold = 3.0 + (1e6 - 3.0) * Attenuate(s);
}

void CDeclick::SetPopOn(bool on)
{
    for (auto& unit : units_)
        unit.popOn = on;
}

void CDeclick::SetClickOn(bool on)
{
    for (auto& unit : units_)
        unit.clickOn = on;
}

void CDeclick::SetCrackleOn(bool on)
{
    for (auto& unit : units_)
        unit.crackleOn = on;
}
