#include "eqreverb/LimiterDSP.h"

#include "eqreverb/LimiterDefs.h"

#include <algorithm>
#include <cmath>
#include <new>

Limiter_DSP::Limiter_DSP()
{
    engine_.warmthTrim = 0.994276547;
}

void Limiter_DSP::Prepare(double sampleRate, int numChannels, int maxBlockSize)
{
    channels_ = numChannels;
    latencySamples_ = 20 * RateMultiple(static_cast<int>(sampleRate + 0.5));
    engine_.SetSampleRate(static_cast<float>(sampleRate));
    engine_.Reset();
    gainReduction_ = 0.0;
    averageLevel_[0] = averageLevel_[1] = 0.0f;
    scratch_.reset();
    scratchLength_ = 0;
    const int length = std::max(maxBlockSize, 1);
    scratch_.reset(new (std::nothrow) float[2 * static_cast<size_t>(length)]);
    scratchLength_ = scratch_ ? length : 0;
}

void Limiter_DSP::Reset()
{
    engine_.Reset();
    gainReduction_ = 0.0;
    averageLevel_[0] = averageLevel_[1] = 0.0f;
}

void Limiter_DSP::Process(float* const* channels, int numSamples)
{
    // Without the meter's scratch the block passes untouched rather than
    // the meter reading past a buffer that is not there.
    if (channels_ < 1 || channels_ > 2 || !scratch_ || numSamples <= 0)
        return;
    if (channels_ == 1)
        engine_.ProcessBlockMonoFloat(channels[0], channels[0], numSamples, true, GetHostBypass());
    else
        engine_.ProcessStereoFloat(channels[0], channels[1], channels[0], channels[1], numSamples, GetHostBypass());
    // The average meter is read only in its own mode, and starts again from 0
    // when the mode changes, so in the peak mode it is not kept.
    if (!engine_.meterModePeak)
        UpdateAverageLevels(channels, numSamples);
    gainReduction_ = engine_.ReadGainReduction();
}

void Limiter_DSP::UpdateAverageLevels(float* const* channels, int numSamples)
{
    // Squares of each channel, then their sums side by side: two running
    // sums in one pass instead of one after the other.
    double sum[2] = {};
    float* squares[2] = {scratch_.get(), scratch_.get() + scratchLength_};
    for (int start = 0; start < numSamples; start += scratchLength_) {
        const int n = std::min(scratchLength_, numSamples - start);
        for (int c = 0; c < channels_; ++c)
            for (int i = 0; i < n; ++i)
                squares[c][i] = channels[c][start + i] * channels[c][start + i];
        if (channels_ == 2) {
            for (int i = 0; i < n; ++i) {
                sum[0] += squares[0][i];
                sum[1] += squares[1][i];
            }
        } else {
            for (int i = 0; i < n; ++i)
                sum[0] += squares[0][i];
        }
    }
    for (int c = 0; c < channels_; ++c)
        averageLevel_[c] = static_cast<float>(0.5 * (sum[c] / numSamples + averageLevel_[c]));
}

void Limiter_DSP::SetParameter(int index, float value)
{
    const double x = value;
    const double invRate = engine_.InvRate();
    switch (index) {
    case kLimiterInputGain:
        inputGainDb_ = x;
        engine_.inGainTarget = std::pow(10.0, 0.05 * x);
        break;
    case kLimiterAttack: engine_.attackStep = invRate / (x * 0.01926591972) * 19.26591972; break;
    case kLimiterHold: engine_.holdStep = 0.5 / engine_.SampleRate() / x; break;
    case kLimiterRelease: engine_.releaseStep = -invRate / (x * 0.01926591972) * 19.26591972; break;
    case kLimiterThreshold:
        engine_.thresholdLog = (x - engine_.thresholdReference) * -CDynNative::kDbToLog;
        break;
    case kLimiterWarmth:
        engine_.warmthMix = x / 100.0;
        engine_.warmthDry = 1.0 - x / 100.0;
        break;
    case kLimiterOutputGain:
        outputGainDb_ = x;
        engine_.outGainTarget = std::pow(10.0, 0.05 * x);
        break;
    case kLimiterMeterMode:
        engine_.meterModePeak = x > 0.5;
        averageLevel_[0] = averageLevel_[1] = 0.0f;
        break;
    case kLimiterDitherBits: engine_.SetDitherWordLength(x > 0.5 ? 16 : 0); break;
    case kLimiterEffectIn: {
        const bool on = x > 0.5;
        engine_.SetEffectIn(on);
        engine_.warmthEnabled = on;
        engine_.ditherOff = !on;
        // Switched out, both gains go to 0 dB; switched in, they come back.
        engine_.inGainTarget = std::pow(10.0, 0.05 * (on ? inputGainDb_ : 0.0));
        engine_.outGainTarget = std::pow(10.0, 0.05 * (on ? outputGainDb_ : 0.0));
        break;
    }
    default: break;
    }
}

void Limiter_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    const bool stereo = channels_ == 2;
    values[0] = static_cast<float>(engine_.ReadMeter(0));
    values[1] = stereo ? static_cast<float>(engine_.ReadMeter(2)) : 0.0f;
    if (engine_.meterModePeak) {
        values[2] = static_cast<float>(engine_.ReadMeter(6));
        values[3] = stereo ? static_cast<float>(engine_.ReadMeter(8)) : 0.0f;
    } else {
        values[2] = std::sqrt(averageLevel_[0]);
        averageLevel_[0] = 0.0f;
        if (stereo) {
            values[3] = std::sqrt(averageLevel_[1]);
            averageLevel_[1] = 0.0f;
        }
    }
    values[4] = static_cast<float>(gainReduction_ / -CDynNative::kDbToLog);
}
