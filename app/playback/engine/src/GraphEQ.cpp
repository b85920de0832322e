#include "playback/GraphEQ.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

const float CGraphEQ::kCentres[kBands] = {24.8f,   39.4f,   62.5f,   99.2f,   157.5f,  250.0f,  396.9f,  630.0f,
                                          1000.0f, 1587.4f, 2519.8f, 4000.0f, 6349.6f, 10079.3f, 15999.9f};

void CEqualizerUnit::SetParams(float T, float f, float Q, float gain)
{
    std::lock_guard<std::mutex> hold(lock_);
    T_ = T;
    f_ = f;
    Q_ = Q;
    gain_ = gain;
    Design();
}

void CEqualizerUnit::Design()
{
    const float w = f_ * 6.2831854820251465f;
    const double h = 1.0 / (2.0 * Q_);
    float dz, dp;
    if (gain_ >= 1.0f) {
        dz = static_cast<float>(gain_ * h);
        dp = static_cast<float>(h);
    } else {
        dz = static_cast<float>(h);
        dp = static_cast<float>(h / gain_);
    }
    const float wT = w * T_;
    const float rz = std::pow(2.718282f, -(wT * dz));
    const float rp = std::pow(2.718282f, -(wT * dp));
    // Past critical damping the angle is imaginary and its cosine hyperbolic.
    const std::complex<float> tz = wT * std::sqrt(std::complex<float>(1.0f - dz * dz, 0.0f));
    const std::complex<float> tp = wT * std::sqrt(std::complex<float>(1.0f - dp * dp, 0.0f));
    b1 = -2.0f * rz * std::cos(tz).real();
    b2 = rz * rz;
    a1 = -2.0f * rp * std::cos(tp).real();
    a2 = rp * rp;
    const float c = std::cos(wT);
    const float s = std::sin(wT);
    const float magA = std::sqrt(((a2 + 1.0f) * c + a1) * ((a2 + 1.0f) * c + a1) + ((a2 - 1.0f) * s) * ((a2 - 1.0f) * s));
    const float magB = std::sqrt(((b2 + 1.0f) * c + b1) * ((b2 + 1.0f) * c + b1) + ((b2 - 1.0f) * s) * ((b2 - 1.0f) * s));
    b0 = gain_ * magA / magB;
}

void CEqualizerUnit::Process(const float* in, float* out, int n)
{
    std::lock_guard<std::mutex> hold(lock_);
    for (int k = 0; k < n; ++k) {
        const float x = in[k];
        const float y = b0 * (b1 * x1_ + x + b2 * x2_) - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        out[k] = y;
    }
}

CGraphEQ::CGraphEQ()
{
    format_.wFormatTag = WAVE_FORMAT_PCM;
    format_.nChannels = 2;
    format_.nSamplesPerSec = 44100;
    format_.wBitsPerSample = 16;
    format_.nBlockAlign = 4;
    format_.nAvgBytesPerSec = 176400;
    std::fill(std::begin(gainLeft_), std::end(gainLeft_), 1.0f);
    std::fill(std::begin(gainRight_), std::end(gainRight_), 1.0f);
    std::fill(std::begin(qLeft_), std::end(qLeft_), 3.0f);
    std::fill(std::begin(qRight_), std::end(qRight_), 3.0f);
}

bool CGraphEQ::Usable(int band) const
{
    return kCentres[band] <= format_.nSamplesPerSec / 2.0f;
}

void CGraphEQ::Configure(int band)
{
    if (!built_)
        return;
    const float T = 1.0f / static_cast<float>(format_.nSamplesPerSec);
    if (format_.nChannels == 1) {
        units_[band].SetParams(T, kCentres[band], qLeft_[band], gainLeft_[band]);
    } else if (format_.nChannels == 2) {
        units_[2 * band].SetParams(T, kCentres[band], qLeft_[band], gainLeft_[band]);
        units_[2 * band + 1].SetParams(T, kCentres[band], qRight_[band], gainRight_[band]);
    }
}

void CGraphEQ::SetFormat(const WAVEFORMATEX& format)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    format_ = format;
    units_ = std::vector<CEqualizerUnit>(static_cast<std::size_t>(std::max<int>(format.nChannels, 0)) * kBands);
    built_ = true;
    for (int band = 0; band < kBands; ++band)
        Configure(band);
}

int CGraphEQ::Process(float* const* in, int n, float* const* out, int* produced)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (produced)
        *produced = n;
    if (!enabled_) {
        if (in[0] != out[0])
            std::memmove(out[0], in[0], sizeof(float) * static_cast<std::size_t>(std::max(n, 0)));
        if (in[1] != out[1])
            std::memmove(out[1], in[1], sizeof(float) * static_cast<std::size_t>(std::max(n, 0)));
        return 1;
    }
    const int channels = format_.nChannels;
    if (n <= 0 || !built_ || (channels != 1 && channels != 2))
        return 1;
    const float gi = std::pow(10.0f, inputDb_ / 20.0f);
    const float go = std::pow(10.0f, outputDb_ / 20.0f);
    for (auto& w : work_)
        if (static_cast<int>(w.size()) < n)
            w.assign(static_cast<std::size_t>(n), 0.0f);
    for (int c = 0; c < channels; ++c) {
        float* a = work_[2 * c].data();
        float* b = work_[2 * c + 1].data();
        for (int i = 0; i < n; ++i)
            a[i] = gi * in[c][i];
        // Ping-pong through the bands: even steps A to B, odd steps B to A.
        for (int band = 0; band < kBands; ++band) {
            CEqualizerUnit& unit = units_[static_cast<std::size_t>(channels == 1 ? band : 2 * band + c)];
            if (band % 2 == 0)
                unit.Process(a, b, n);
            else
                unit.Process(b, a, n);
        }
        for (int i = 0; i < n; ++i) {
            const float y = go * b[i];
            if (std::fabs(static_cast<double>(y)) > clipThreshold_)
                clip_ = 1;
            out[c][i] = y;
        }
    }
    return 1;
}

void CGraphEQ::SetEnabled(int on)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    enabled_ = on;
}

int CGraphEQ::GetEnabled()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return enabled_;
}

void CGraphEQ::SetInputGain(int value)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    inputDb_ = static_cast<float>(value / 65536.0);
}

int CGraphEQ::GetInputGain()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return static_cast<int>(inputDb_ * 65536.0);
}

void CGraphEQ::SetOutputGain(int value)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    outputDb_ = static_cast<float>(value / 65536.0);
}

int CGraphEQ::GetOutputGain()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return static_cast<int>(outputDb_ * 65536.0);
}

void CGraphEQ::SetBandGain(int band, int value)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (band < 0 || band >= kBands)
        return;
    value = std::clamp(value, -0xC0000, 0xC0000);
    if (!Usable(band))
        value = 0;
    const float gain = static_cast<float>(std::pow(10.0, value / 65536.0 / 20.0));
    if (format_.nChannels != 1 && format_.nChannels != 2)
        return;
    gainLeft_[band] = gain;
    gainRight_[band] = gain;
    Configure(band);
}

int CGraphEQ::GetBandGain(int band)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (band < 0 || band >= kBands)
        return 0;
    // Rounded: the gain went through a float, and truncating would give back
    // one less than was set.
    return static_cast<int>(std::lround(20.0 * std::log10(gainLeft_[band]) * 65536.0));
}

void CGraphEQ::SetBandQ(int band, int value)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (band < 0 || band >= kBands)
        return;
    value = std::clamp(value, 0x10000, 0x140000);
    if (!Usable(band))
        value = 0x50000;
    qLeft_[band] = static_cast<float>(value / 65536.0);
    qRight_[band] = qLeft_[band];
    Configure(band);
}

int CGraphEQ::GetBandQ(int band)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (band < 0 || band >= kBands)
        return 0;
    return static_cast<int>(qLeft_[band] * 65536.0);
}

int CGraphEQ::ReadClipFlag()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const int flag = clip_;
    clip_ = 0;
    return flag;
}

int CGraphEQ::GetClipThreshold()
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return static_cast<int>(clipThreshold_);
}
