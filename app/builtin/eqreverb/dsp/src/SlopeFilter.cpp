#include "eqreverb_dsp/SlopeFilter.h"

#include <algorithm>
#include <cmath>

namespace {

void Pass(double* c)
{
    c[0] = 0.5;
    c[1] = c[2] = c[3] = c[4] = 0.0;
}

void SecondOrder(double* c, double K, double k, bool lowPass)
{
    const double K2 = K * K;
    const double n = 0.5 / (k * K + 1.0 + K2);
    if (lowPass) {
        c[0] = c[2] = n * K2;
        c[1] = 2.0 * n * K2;
    } else {
        c[0] = c[2] = n;
        c[1] = -2.0 * n;
    }
    c[3] = -2.0 * (K2 - 1.0) * n;
    c[4] = -(1.0 - k * K + K2) * n;
}

void FirstOrder(double* c, double K, bool lowPass)
{
    if (lowPass) {
        c[0] = c[1] = 0.5 * K / (K + 1.0);
    } else {
        c[0] = 0.5 / (K + 1.0);
        c[1] = -c[0];
    }
    c[3] = 0.5 * (1.0 - K * K) / (2.0 * K + 1.0 + K * K);
    c[2] = c[4] = 0.0;
}

} // namespace

CSlopeFilter::CSlopeFilter()
{
    Design();
    std::copy(target_, target_ + 15, current_);
    glideCount_ = -1;
}

void CSlopeFilter::Design()
{
    const bool lowPass = mode == kLowPass;
    double* c = target_;
    if (!enabled || sampleRate <= 0.0) {
        Pass(c);
        Pass(c + 5);
        Pass(c + 10);
        if (!lowPass)
            c[0] = 0.125;
    } else {
        const double K = std::tan(frequency * 3.1415927 / sampleRate);
        if (slope < 9.0) {
            FirstOrder(c, K, lowPass);
            Pass(c + 5);
            Pass(c + 10);
        } else if (slope < 15.0) {
            SecondOrder(c, K, 1.4142136, lowPass);
            Pass(c + 5);
            Pass(c + 10);
        } else if (slope < 21.0) {
            SecondOrder(c, K, 1.0, lowPass);
            FirstOrder(c + 5, K, lowPass);
            Pass(c + 10);
        } else if (slope < 27.0) {
            SecondOrder(c, K, 0.76536686, lowPass);
            SecondOrder(c + 5, K, 1.8477591, lowPass);
            Pass(c + 10);
        } else if (slope < 33.0) {
            SecondOrder(c, K, 0.61803399, lowPass);
            SecondOrder(c + 5, K, 1.618034, lowPass);
            FirstOrder(c + 10, K, lowPass);
        } else {
            SecondOrder(c, K, 0.51763809, lowPass);
            SecondOrder(c + 5, K, 1.4142136, lowPass);
            SecondOrder(c + 10, K, 1.9318517, lowPass);
        }
        // The process doubles the first stage and the output in high-pass mode.
        if (!lowPass)
            for (int i = 0; i < 3; ++i)
                c[i] *= 0.25;
    }
    const int base = sampleRate > 100000.0 ? 2048 : sampleRate > 50000.0 ? 1024 : 512;
    // Switching off or dropping from the steepest to the gentlest slope is the
    // largest change of all: it glides six times slower.
    if ((slopeAtDesign_ > 35.0 && slope < 7.0) || (enabledAtDesign_ && enabledAtDesign_ != enabled)) {
        glideLength_ = 24 * base;
        glideCount_ = 384 * base;
    } else {
        glideLength_ = 4 * base;
        glideCount_ = 64 * base;
    }
    slopeAtDesign_ = slope;
    enabledAtDesign_ = enabled;
    glideStep_ = 1.0 / glideLength_;
}

void CSlopeFilter::Reset()
{
    for (int i = 0; i < 3; ++i)
        plain_[i] = gliding_[i] = {};
    std::copy(target_, target_ + 15, current_);
    glideCount_ = -1;
}

int CSlopeFilter::AppendStereoStages(eqreverb_dsp::StereoStage* stages)
{
    if (!enabled)
        return 0;
    // Multiplying by 1 leaves a sample as it is, so the low-pass stages keep
    // their result bit for bit.
    const bool highPass = mode != kLowPass;
    const double gains[3] = {highPass ? 2.0 : 1.0, 1.0, highPass ? 2.0 : 1.0};
    for (int i = 0; i < 3; ++i)
        stages[i] = {current_ + 5 * i, &plain_[i], &gliding_[i], gains[i]};
    return 3;
}
