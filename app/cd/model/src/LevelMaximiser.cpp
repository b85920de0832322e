#include "cdmodel/LevelMaximiser.h"

#include "cdmodel/CdWaveFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <unistd.h>
#include <vector>

CMixmizeFastEnvelope::CMixmizeFastEnvelope(double timeMs, double sampleRate) : sampleRate_(sampleRate), timeMs_(timeMs)
{
    UpdateCoefficient();
}

void CMixmizeFastEnvelope::SetTime(double ms)
{
    timeMs_ = ms;
    UpdateCoefficient();
}

void CMixmizeFastEnvelope::SetSampleRate(double hz)
{
    sampleRate_ = hz;
    UpdateCoefficient();
}

void CMixmizeFastEnvelope::UpdateCoefficient()
{
    coefficient_ = std::pow(0.02, 1000.0 / (timeMs_ * sampleRate_));
}

CMixmize::CMixmize()
    : attack_{{1.0, 44100.0}, {1.0, 44100.0}}, release_{{10.0, 44100.0}, {10.0, 44100.0}}
{
}

void CMixmize::SetThreshold(double db)
{
    std::lock_guard<std::mutex> hold(lock_);
    thresholdDb_ = db;
    threshold_ = std::exp(db * 0.11512925464970228);
}

void CMixmize::SetAttack(double ms)
{
    std::lock_guard<std::mutex> hold(lock_);
    attack_[0].SetTime(ms);
    attack_[1].SetTime(ms);
}

void CMixmize::SetRelease(double ms)
{
    std::lock_guard<std::mutex> hold(lock_);
    release_[0].SetTime(ms);
    release_[1].SetTime(ms);
}

void CMixmize::SetOutputGain(float gain)
{
    std::lock_guard<std::mutex> hold(lock_);
    outputGain_ = gain;
}

void CMixmize::ProcessSample(double& left, double& right)
{
    const double t = threshold_;
    double* values[2] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
        const double a = std::max(std::fabs(*values[c]), t);
        const double k = a > envelope_[c] ? attack_[c].Coefficient() : release_[c].Coefficient();
        envelope_[c] = a + (envelope_[c] - a) * k;
        const double gain = t / envelope_[c];
        const float delayed = ring_[c][writeIndex_];
        ring_[c][writeIndex_] = static_cast<float>(*values[c]);
        *values[c] = std::clamp(static_cast<double>(delayed) * gain, -t, t);
    }
    writeIndex_ = (writeIndex_ + 1) % kLookAhead;
}

void CMixmize::Process(const float* inLeft, const float* inRight, float* outLeft, float* outRight, int frames)
{
    std::lock_guard<std::mutex> hold(lock_);
    const double scale = outputGain_ / threshold_;
    // A ring's length at a time: the whole chunk is read before any of it is
    // written, so in and out may be the same arrays.
    for (int base = 0; base < frames; base += kLookAhead) {
        const int n = std::min(kLookAhead, frames - base);
        float input[2][kLookAhead];
        for (int i = 0; i < n; ++i) {
            input[0][i] = inLeft[base + i] * inputGain_;
            input[1][i] = inRight[base + i] * inputGain_;
        }
        double gain[2][kLookAhead];
        FollowEnvelopes(input, gain, n);
        float frame[2][kLookAhead];
        for (int c = 0; c < 2; ++c)
            DelayAndLimit(c, input[c], gain[c], scale, frame[c], n);
        writeIndex_ = (writeIndex_ + n) % kLookAhead;
        dither_.ProcessBlock(frame[0], frame[1], outLeft + base, outRight + base, n, 2);
    }
}

// The one serial part: each envelope depends on the one before. Both
// channels run in one loop so their chains overlap.
void CMixmize::FollowEnvelopes(const float (&input)[2][kLookAhead], double (&gain)[2][kLookAhead], int n)
{
    const double t = threshold_;
    const double attackL = attack_[0].Coefficient(), attackR = attack_[1].Coefficient();
    const double releaseL = release_[0].Coefficient(), releaseR = release_[1].Coefficient();
    double envelopeL = envelope_[0], envelopeR = envelope_[1];
    for (int i = 0; i < n; ++i) {
        const double aL = std::max(std::fabs(static_cast<double>(input[0][i])), t);
        const double aR = std::max(std::fabs(static_cast<double>(input[1][i])), t);
        const double kL = aL > envelopeL ? attackL : releaseL;
        const double kR = aR > envelopeR ? attackR : releaseR;
        envelopeL = aL + (envelopeL - aL) * kL;
        envelopeR = aR + (envelopeR - aR) * kR;
        gain[0][i] = envelopeL;
        gain[1][i] = envelopeR;
    }
    envelope_[0] = envelopeL;
    envelope_[1] = envelopeR;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
            gain[c][i] = t / gain[c][i];
}

void CMixmize::DelayAndLimit(int c, const float* input, const double* gain, double scale, float* out, int n)
{
    const double t = threshold_;
    // The ring hands out what entered kLookAhead frames ago and keeps the new input.
    float delayed[kLookAhead];
    const int first = std::min(n, kLookAhead - writeIndex_);
    float* ring = ring_[c];
    std::copy(ring + writeIndex_, ring + writeIndex_ + first, delayed);
    std::copy(input, input + first, ring + writeIndex_);
    std::copy(ring, ring + (n - first), delayed + first);
    std::copy(input + first, input + n, ring);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<float>(std::clamp(static_cast<double>(delayed[i]) * gain[i], -t, t) * scale);
}

namespace {

// 6 dB per doubling, as the program's gain dialogs count it.
double PercentToDecibels(double percent)
{
    return percent <= 0.0 ? -2147483648.0 : 6.0 * std::log2(percent / 100.0);
}

constexpr std::int64_t kBlock = 256;

// Cut toward zero and held to the width's range. The conversion cuts toward
// zero itself, and a value clamped to integer bounds first cuts to the same
// integer, so no separate rounding call is needed per sample.
std::int32_t ClampToBits(double value, double bottom, double top)
{
    return static_cast<std::int32_t>(std::clamp(value, bottom, top));
}

struct SampleRange {
    double bottom, top;
    explicit SampleRange(int bits) : bottom(SampleBottom(bits)), top(SampleTop(bits)) {}
};

} // namespace

std::string MaximiseJob::NewWorkPath(const char* suffix)
{
    static std::atomic<unsigned> counter{0};
    char name[64];
    std::snprintf(name, sizeof name, "/QR_MX%05d_%04u%s", static_cast<int>(getpid() % 100000), counter++ % 10000,
                  suffix);
    return workFolder_ + name;
}

bool MaximiseJob::Report(long long done, long long total, int step)
{
    return !progress_ || progress_(done, total, step) != 0;
}

MaximiseAnalyser::MaximiseAnalyser(int bits) : scale_(std::ldexp(1.0, -(bits - 1))) {}

void MaximiseAnalyser::Add(const std::int32_t* samples, std::int64_t frames, int channels)
{
    // The running maximum in sample units: |sample| x scale is exact, so it
    // orders the same way, and the level changes only when the maximum does.
    for (std::int64_t i = 0; i < frames; ++i) {
        std::int64_t largest = 0;
        for (int c = 0; c < channels; ++c)
            largest = std::max<std::int64_t>(largest, std::llabs(samples[i * channels + c]));
        if (largest > peakUnits_) {
            peakUnits_ = largest;
            peak_ = static_cast<double>(largest) * scale_;
        }
        accumulator_ += peak_;
        if (++inSecond_ == 44100) {
            sum_ += accumulator_ / 44100.0;
            ++seconds_;
            accumulator_ = 0.0;
            inSecond_ = 0;
        }
    }
}

MaximiseAnalysis MaximiseAnalyser::Result() const
{
    double sum = sum_;
    std::int64_t seconds = seconds_;
    if (inSecond_ > 0) {
        sum += accumulator_ / static_cast<double>(inSecond_);
        ++seconds;
    }
    MaximiseAnalysis analysis;
    if (peak_ <= 0.0) {
        analysis.silent = true;
        return analysis;
    }
    analysis.normaliseGain = (1.0 / peak_) * 98.0 / 100.0;
    const double db = PercentToDecibels(sum / static_cast<double>(seconds) * 0.8 * 100.0);
    analysis.thresholdDb = std::clamp(db, -5.5, 0.0);
    return analysis;
}

bool MaximiseJob::Analyse(const std::string& path)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return false;
    const int channels = reader.Channels();
    const std::int64_t total = reader.Frames();
    MaximiseAnalyser analyser(reader.Bits());
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    std::int64_t done = 0;
    for (std::int64_t got; (got = reader.Read(samples.data(), kBlock)) > 0;) {
        analyser.Add(samples.data(), got, channels);
        done += got;
        if (!Report(done, total, 1))
            return false;
    }
    analysis_ = analyser.Result();
    return true;
}

bool MaximiseJob::Normalise(const std::string& source, const std::string& target)
{
    CdWaveReader reader;
    if (!reader.Open(source))
        return false;
    CdWaveWriter writer;
    if (!writer.Create(target, reader.Rate(), reader.Channels(), reader.Bits()))
        return false;
    const int channels = reader.Channels(), bits = reader.Bits();
    const double gain = analysis_.silent ? 1.0 : analysis_.normaliseGain;
    const SampleRange range(bits);
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    std::int64_t done = 0;
    for (std::int64_t got; (got = reader.Read(samples.data(), kBlock)) > 0;) {
        for (std::int64_t i = 0; i < got * channels; ++i) {
            const double s = samples[static_cast<std::size_t>(i)] * gain;
            samples[static_cast<std::size_t>(i)] = ClampToBits(s + 0.5, range.bottom, range.top);
        }
        if (!writer.Write(samples.data(), got))
            return false;
        done += got;
        if (!Report(done, reader.Frames(), 2))
            return false;
    }
    return writer.Finish();
}

bool MaximiseJob::Limit(const std::string& source, const std::string& target)
{
    CdWaveReader reader;
    if (!reader.Open(source))
        return false;
    CdWaveWriter writer;
    if (!writer.Create(target, reader.Rate(), reader.Channels(), reader.Bits()))
        return false;
    const int channels = reader.Channels(), bits = reader.Bits();
    const double gain = analysis_.normaliseGain;
    const double toFloat = std::ldexp(1.0, -(bits - 1));
    const double fromFloat = std::ldexp(1.0, bits - 1);
    CMixmize limiter;
    limiter.SetThreshold(analysis_.thresholdDb);
    limiter.SetOutputGain(0.98f);
    limiter.SetRelease(500.0);
    const SampleRange range(bits);
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    float left[kBlock], right[kBlock];
    const std::int64_t total = reader.Frames() + kBlock;
    std::int64_t processed = 0;
    bool flushed = false;
    while (!flushed) {
        std::int64_t got = reader.Read(samples.data(), kBlock);
        if (got <= 0) {
            got = kBlock;
            std::fill(left, left + kBlock, 0.0f);
            std::fill(right, right + kBlock, 0.0f);
            flushed = true;
        } else {
            // Normalised as the separate pass would have written it, then as floats.
            const auto normalised = [&](std::int64_t i) {
                const double s = samples[static_cast<std::size_t>(i)] * gain;
                return static_cast<float>(ClampToBits(s + 0.5, range.bottom, range.top) * toFloat);
            };
            if (channels == 2) {
                for (std::int64_t i = 0; i < got; ++i) {
                    left[i] = normalised(i * 2);
                    right[i] = normalised(i * 2 + 1);
                }
            } else {
                for (std::int64_t i = 0; i < got; ++i)
                    left[i] = right[i] = normalised(i);
            }
        }
        limiter.Process(left, right, left, right, static_cast<int>(got));
        // The look-ahead delays everything by one block: its first frames are dropped.
        std::int64_t first = std::max<std::int64_t>(0, kBlock - processed);
        first = std::min(first, got);
        if (channels == 2) {
            for (std::int64_t i = first; i < got; ++i) {
                samples[static_cast<std::size_t>((i - first) * 2)] = ClampToBits(fromFloat * left[i], range.bottom, range.top);
                samples[static_cast<std::size_t>((i - first) * 2 + 1)] =
                    ClampToBits(fromFloat * right[i], range.bottom, range.top);
            }
        } else {
            for (std::int64_t i = first; i < got; ++i)
                samples[static_cast<std::size_t>(i - first)] = ClampToBits(fromFloat * left[i], range.bottom, range.top);
        }
        if (got > first && !writer.Write(samples.data(), got - first))
            return false;
        processed += got;
        if (!Report(processed, total, 3))
            return false;
    }
    return writer.Finish();
}

int MaximiseJob::Run(const std::string& sourcePath, const MaximiseAnalysis* known)
{
    outputPath_.clear();
    if (known != nullptr)
        analysis_ = *known;
    else if (!Analyse(sourcePath))
        return 0;
    const std::string output = NewWorkPath(".wav");
    if (analysis_.silent) {
        // A silent track has no level to raise; it is carried over untouched.
        if (!Normalise(sourcePath, output)) {
            std::remove(output.c_str());
            return 0;
        }
        outputPath_ = output;
        return 1;
    }
    if (!Limit(sourcePath, output)) {
        std::remove(output.c_str());
        return 0;
    }
    outputPath_ = output;
    return 1;
}
