#include "playback/RateScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.141592f;

float BesselI0(float x)
{
    float sum = 1.0f;
    float factorial = 1.0f;
    for (int k = 1; k <= 20; ++k) {
        factorial *= static_cast<float>(k);
        const float term = std::pow(x / 2.0f, static_cast<float>(k)) / factorial;
        sum += term * term;
    }
    return sum;
}

} // namespace

void CFIRFilter::Init(float fs, float passEdge, float stopEdge)
{
    halfRate_ = fs * 0.5f;
    pass_ = passEdge;
    stop_ = stopEdge;
    Design();
}

void CFIRFilter::Design()
{
    const int n = order_;
    taps_.assign(static_cast<std::size_t>(n + 1), 0.0f);
    const float wc = (stop_ / halfRate_ * kPi + pass_ / halfRate_ * kPi) * 0.5f;
    // Kaiser beta for 40 dB of attenuation.
    const float beta = static_cast<float>(0.5842 * std::pow(19.0, 0.4) + 1.49834);
    const int m = n / 2;
    const float i0beta = BesselI0(beta);
    for (int i = -m; i <= m; ++i) {
        const float s = i == 0 ? wc / kPi : std::sin(static_cast<float>(i) * wc) / (static_cast<float>(i) * kPi);
        const float r = static_cast<float>(i) / static_cast<float>(m);
        const float w = BesselI0(beta * std::sqrt(std::max(0.0f, 1.0f - r * r))) / i0beta;
        taps_[static_cast<std::size_t>(i + m)] = w * s;
    }
}

void CFIRFilter::CopyCoefficients(float* destination) const
{
    std::copy(taps_.begin(), taps_.end(), destination);
}

void CRateScalerUnit::Design()
{
    const float fs = factor_ * 44100.0f;
    const float b = std::min(fs, 44100.0f);
    filter_.Init(fs, 0.35f * b, 0.5f * b);
    taps_ = filter_.GetTapCount();
    h_.assign(static_cast<std::size_t>(taps_), 0.0f);
    filter_.CopyCoefficients(h_.data());
    d_.assign(static_cast<std::size_t>(taps_ - 1), 0.0f);
    for (int k = 0; k + 1 < taps_; ++k)
        d_[static_cast<std::size_t>(k)] = h_[static_cast<std::size_t>(k + 1)] - h_[static_cast<std::size_t>(k)];
    if (history_.empty())
        history_.assign(static_cast<std::size_t>(taps_), 0.0f);
    phase_ = 0.0f;
}

void CRateScalerUnit::SetFactor(float factor)
{
    if (factor == factor_ && taps_ > 0)
        return;
    factor_ = factor;
    Design();
}

void CRateScalerUnit::SetQuality(int quality)
{
    if (quality == quality_)
        return;
    if (quality == 0 || quality == 1)
        filter_.SetOrder(9);
    Design();
    quality_ = quality;
}

int CRateScalerUnit::Process(float factor, const float* input, int n, float* output)
{
    SetFactor(factor);
    const int c = taps_;
    if (static_cast<int>(work_.size()) != c + n)
        work_.assign(static_cast<std::size_t>(c + n), 0.0f);
    std::copy(history_.begin(), history_.end(), work_.begin());
    std::copy(input, input + n, work_.begin() + c);
    int produced = 0;
    double pos = phase_;
    const double step = 1.0 / factor;
    while (pos < n) {
        const int o = static_cast<int>(std::floor(pos));
        const float p = static_cast<float>(pos - o);
        float y = 0.0f;
        for (int k = 0; k <= c - 2; ++k)
            y += (h_[static_cast<std::size_t>(k)] + p * d_[static_cast<std::size_t>(k)]) *
                 work_[static_cast<std::size_t>(o + c - 2 - k)];
        output[produced++] = y;
        pos += step;
    }
    // Carry the whole overshoot past the block as well as the fraction, so no
    // input sample is skipped at a block boundary.
    phase_ = static_cast<float>(pos - n);
    std::copy(work_.end() - c, work_.end(), history_.begin());
    return produced;
}

void CRateScaler::SetFormat(const WAVEFORMATEX& format)
{
    std::lock_guard<std::mutex> hold(lock_);
    format_ = format;
    enabled_ = 1;
    quality_ = 1;
    scratch_[0].clear();
    scratch_[1].clear();
}

int CRateScaler::Process(float factor, float* const* in, int n, float* const* out, int* produced)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!enabled_ || factor == 1.0f) {
        for (int c = 0; c < 2; ++c)
            if (in[c] != out[c])
                std::memmove(out[c], in[c], sizeof(float) * static_cast<std::size_t>(std::max(n, 0)));
        *produced = n;
        return 1;
    }
    if (format_.nChannels == 1) {
        *produced = units_[0].Process(factor, in[0], n, out[0]);
        return 1;
    }
    if (format_.nChannels != 2) {
        *produced = 0;
        return 1;
    }
    for (int c = 0; c < 2; ++c) {
        scratch_[c].assign(in[c], in[c] + n);
        *produced = units_[c].Process(factor, scratch_[c].data(), n, out[c]);
    }
    return 1;
}

void CRateScaler::SetEnabled(int on)
{
    std::lock_guard<std::mutex> hold(lock_);
    enabled_ = on;
}

int CRateScaler::GetEnabled()
{
    std::lock_guard<std::mutex> hold(lock_);
    return enabled_;
}

void CRateScaler::SetQuality(int quality)
{
    std::lock_guard<std::mutex> hold(lock_);
    quality_ = quality;
    units_[0].SetQuality(quality);
    units_[1].SetQuality(quality);
}

int CRateScaler::GetQuality()
{
    std::lock_guard<std::mutex> hold(lock_);
    return quality_;
}

void CTimeScaler::SetFormat(const WAVEFORMATEX& format)
{
    std::lock_guard<std::mutex> hold(lock_);
    format_ = format;
    enabled_ = 1;
    mode_ = 1;
    const int channels = std::max<int>(format.nChannels, 1);
    const int frames = blockBytes_ < 0 ? 0 : blockBytes_ / (channels * 4);
    bufferLength_ = 4 * std::max(frames, 4000);
    for (auto& buffer : buffers_)
        buffer.assign(static_cast<std::size_t>(bufferLength_), 0.0f);
}

void CTimeScaler::SetEnabled(int on)
{
    std::lock_guard<std::mutex> hold(lock_);
    enabled_ = on;
}

int CTimeScaler::GetEnabled()
{
    std::lock_guard<std::mutex> hold(lock_);
    return enabled_;
}

void CTimeScaler::SetMode(int mode)
{
    std::lock_guard<std::mutex> hold(lock_);
    mode_ = mode;
    if (mode == 0)
        window_ = 50;
    else if (mode == 1)
        window_ = 200;
    else if (mode == 2)
        window_ = 400;
}

int CTimeScaler::GetMode()
{
    std::lock_guard<std::mutex> hold(lock_);
    return mode_;
}

void CTimeScaler::SetBlockBytes(int bytes)
{
    std::lock_guard<std::mutex> hold(lock_);
    blockBytes_ = bytes;
}
