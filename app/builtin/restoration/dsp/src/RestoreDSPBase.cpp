#include "restoration_dsp/RestoreDSPBase.h"

#include <algorithm>
#include <cmath>

int RestoreDSPBase::RateMultiplier(double sampleRate)
{
    // Above 204 kHz the effects are never prepared; the top family serves.
    if (sampleRate <= 51000.0)
        return 1;
    if (sampleRate <= 102000.0)
        return 2;
    return 4;
}

double RestoreDSPBase::RateFamilyBase(double sampleRate) { return 48000.0 * RateMultiplier(sampleRate); }

int RestoreDSPBase::GetLevels(float* levels)
{
    levels[0] = inputPeak_[0];
    levels[1] = inputPeak_[1];
    levels[2] = outputPeak_[0];
    levels[3] = outputPeak_[1];
    return 4;
}

void RestoreDSPBase::ClearLevels()
{
    inputPeak_[0] = inputPeak_[1] = 0.0f;
    outputPeak_[0] = outputPeak_[1] = 0.0f;
}

void RestoreDSPBase::PrepareChannels(double, int, int) {}

void RestoreDSPBase::ProcessBlock(float* const*) {}

void RestoreDSPBase::Configure(double sampleRate, int channels, int hostBlockSize)
{
    channels = std::clamp(channels, 1, 2);
    hostBlockSize = std::max(hostBlockSize, 1);
    const int frame = sampleRate < 50000.0 ? 1024 : 2048;
    if (channels == channels_ && sampleRate == sampleRate_ && frame == frameLength_ &&
        hostBlockSize == hostBlockSize_)
        return;
    resetPending_ = true;
    if (frame != frameLength_ || channels != channels_ || sampleRate != sampleRate_) {
        frameLength_ = frame;
        channels_ = channels;
        sampleRate_ = sampleRate;
        PrepareChannels(sampleRate, channels, frame);
    }
    hostBlockSize_ = hostBlockSize;
    hop_ = frame;
    smoothing_ = 1.0 / (RateMultiplier(sampleRate) * smoothingBase_);

    const int span = std::max(frame, hostBlockSize);
    inputFifo_.Allocate(8 * span, channels);
    outputFifo_.Allocate(8 * span, channels);
    for (int c = 0; c < outputFifo_.NumChannels(); ++c)
        outputFifo_.AddZeros(hop_, c);
    reportedLatency_ = GetLatency() + hop_;
    Reset();
    dryDelay_.Allocate(8 * std::max(span + hop_, reportedLatency_), channels);
    dryDelay_.SetDelay(reportedLatency_);
}

void RestoreDSPBase::ProcessStereo(float* inLeft, float* inRight, float* outLeft, float* outRight, int n,
                                   bool bypass)
{
    if (channels_ < 2) {
        ProcessMono(inLeft, outLeft, n, bypass);
        return;
    }
    // A host block longer than announced goes through in announced-size
    // pieces, so no FIFO can overflow its storage.
    for (int done = 0; done < n; done += hostBlockSize_) {
        const int m = std::min(hostBlockSize_, n - done);
        float* in[2] = {inLeft + done, inRight + done};
        float* out[2] = {outLeft + done, outRight + done};
        ProcessChunk(in, out, 2, m, bypass);
    }
    resetPending_ = false;
}

void RestoreDSPBase::ProcessMono(float* in, float* out, int n, bool bypass)
{
    for (int done = 0; done < n; done += hostBlockSize_) {
        const int m = std::min(hostBlockSize_, n - done);
        float* ins[2] = {in + done, nullptr};
        float* outs[2] = {out + done, nullptr};
        ProcessChunk(ins, outs, 1, m, bypass);
    }
    resetPending_ = false;
}

void RestoreDSPBase::ProcessChunk(float* const* in, float* const* out, int channels, int n, bool bypass)
{
    const double* dry[2] = {};
    for (int c = 0; c < channels; ++c)
        dry[c] = dryDelay_.Process(in[c], n, c);
    if (bypass) {
        for (int c = 0; c < channels; ++c)
            if (dry[c])
                for (int i = 0; i < n; ++i)
                    out[c][i] = static_cast<float>(dry[c][i]);
        return;
    }
    if (resetPending_) {
        muteGain_ = muteGainTarget_ = 1.0;
        muteCountdown_ = 0;
    }

    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float x = in[c][i] * inputGain_;
            in[c][i] = x;
            inputPeak_[c] = std::max(inputPeak_[c], std::fabs(x));
        }
        inputGain_ = static_cast<float>(inputGain_ + (inputGainTarget_ - inputGain_ + floatOffset_) * smoothing_);
    }
    for (int c = 0; c < channels; ++c)
        inputFifo_.AddSamples(in[c], n, c);

    while (inputFifo_.NumSamples(0) >= hop_) {
        float* frames[2] = {};
        for (int c = 0; c < channels; ++c)
            frames[c] = inputFifo_.GetSamples(hop_, c);
        ProcessBlock(frames);
        double* const* outputs = GetOutputs();
        for (int c = 0; c < channels; ++c) {
            // An engine without outputs keeps the timing with silence.
            if (outputs && outputs[c])
                outputFifo_.AddSamples(outputs[c], hop_, c);
            else
                outputFifo_.AddZeros(hop_, c);
        }
    }

    const double* y[2] = {};
    for (int c = 0; c < channels; ++c) {
        y[c] = outputFifo_.GetSamples(n, c);
        if (!y[c])
            return;
    }
    if (channels == 1) {
        for (int i = 0; i < n; ++i)
            ProcessOutputMono(y[0][i], out[0] + i);
    } else {
        for (int i = 0; i < n; ++i)
            ProcessOutputStereo(y[0][i], y[1][i], out[0] + i, out[1] + i);
    }
}

void RestoreDSPBase::ProcessOutputStereo(double left, double right, float* outLeft, float* outRight)
{
    const double gain = static_cast<double>(outputGain_) * muteGain_;
    outputGain_ = static_cast<float>(outputGain_ + (outputGainTarget_ - outputGain_ + floatOffset_) * smoothing_);
    muteGain_ += (muteGainTarget_ - muteGain_ + doubleOffset_) * smoothing_;
    if (muteCountdown_ > 0 && --muteCountdown_ == 0)
        muteGainTarget_ = 1.0;
    const float l = static_cast<float>(left * gain);
    const float r = static_cast<float>(right * gain);
    outputPeak_[0] = std::max(outputPeak_[0], std::fabs(l));
    outputPeak_[1] = std::max(outputPeak_[1], std::fabs(r));
    *outLeft = l;
    *outRight = r;
}

void RestoreDSPBase::ProcessOutputMono(double sample, float* out)
{
    const double gain = static_cast<double>(outputGain_) * muteGain_;
    outputGain_ = static_cast<float>(outputGain_ + (outputGainTarget_ - outputGain_ + floatOffset_) * smoothing_);
    muteGain_ += (muteGainTarget_ - muteGain_ + doubleOffset_) * smoothing_;
    if (muteCountdown_ > 0 && --muteCountdown_ == 0)
        muteGainTarget_ = 1.0;
    const float y = static_cast<float>(sample * gain);
    outputPeak_[0] = std::max(outputPeak_[0], std::fabs(y));
    *out = y;
}
