#include "eqreverb_dsp/EqProcess.h"

#include <algorithm>
#include <cmath>

CTorvelEqProcess::CTorvelEqProcess(CFilterSection* const sections[5], CSlopeFilter* const slopeFilters[2])
    : highPass_(slopeFilters[0]), lowPass_(slopeFilters[1])
{
    std::copy(sections, sections + 5, sections_);
    ditherOff = true;
}

double CTorvelEqProcess::RunChainGliding(double x)
{
    x = highPass_->ProcessSampleGlide(x);
    x = lowPass_->ProcessSampleGlide(x);
    for (int k = 0; k < 5; ++k)
        x = sections_[k]->ProcessSampleGlide(x, k + 1);
    return x;
}

void CTorvelEqProcess::ProcessStereoSample(double inL, double inR, double* outL, double* outR)
{
    const double d = denormalOffset;
    const double g = inGain_;
    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    double l = (inL + d) * g;
    double r = (inR + d) * g;
    inPeakL_ = std::max(inPeakL_, std::fabs(static_cast<float>(l)));
    inPeakR_ = std::max(inPeakR_, std::fabs(static_cast<float>(r)));

    // The left channel runs on the coefficients of the previous glide step;
    // the right one then advances every glide once.
    l = highPass_->ProcessSample(l);
    l = lowPass_->ProcessSample(l);
    l += d;
    for (int k = 0; k < 5; ++k)
        l = sections_[k]->ProcessSample(l, k + 1);
    const float yL = static_cast<float>(l * outGain_);
    outPeakL_ = std::max(outPeakL_, std::fabs(yL));
    *outL = yL;

    r = highPass_->ProcessSampleGlide(r);
    r = lowPass_->ProcessSampleGlide(r);
    r += d;
    for (int k = 0; k < 5; ++k)
        r = sections_[k]->ProcessSampleGlide(r, k + 1);
    const float yR = static_cast<float>(r * outGain_);
    outPeakR_ = std::max(outPeakR_, std::fabs(yR));
    *outR = yR;
}

void CTorvelEqProcess::ProcessMonoSample(double in, double* out)
{
    if (in == 0.0)
        in = denormalOffset;
    const double g = inGain_;
    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    double v = in * g;
    inPeakL_ = std::max(inPeakL_, std::fabs(static_cast<float>(v)));
    v = RunChainGliding(v);
    const float y = static_cast<float>(v * outGain_);
    outPeakL_ = std::max(outPeakL_, std::fabs(y));
    *out = y;
}

CTorvelEqProcess::Meters CTorvelEqProcess::ReadMeters()
{
    const Meters m{inPeakL_, inPeakR_, outPeakL_, outPeakR_};
    inPeakL_ = inPeakR_ = outPeakL_ = outPeakR_ = 0.0f;
    return m;
}
