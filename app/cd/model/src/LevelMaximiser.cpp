#include "cdmodel/LevelMaximiser.h"

#include "cdmodel/CdWaveFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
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
    for (int i = 0; i < frames; ++i) {
        double l = inLeft[i] * inputGain_;
        double r = inRight[i] * inputGain_;
        ProcessSample(l, r);
        float frame[2] = {static_cast<float>(l * scale), static_cast<float>(r * scale)};
        float quantised[2];
        dither_.process(frame, quantised, 2, 0);
        outLeft[i] = quantised[0];
        outRight[i] = quantised[1];
    }
}

namespace {

// 6 dB per doubling, as the program's gain dialogs count it.
double PercentToDecibels(double percent)
{
    return percent <= 0.0 ? -2147483648.0 : 6.0 * std::log2(percent / 100.0);
}

constexpr std::int64_t kBlock = 256;

std::int32_t ClampToBits(double value, int bits)
{
    const double v = std::trunc(value);
    return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(SampleBottom(bits)),
                                                static_cast<double>(SampleTop(bits))));
}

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

bool MaximiseJob::Analyse(const std::string& path)
{
    CdWaveReader reader;
    if (!reader.Open(path))
        return false;
    const int channels = reader.Channels();
    const double scale = std::ldexp(1.0, -(reader.Bits() - 1));
    const std::int64_t total = reader.Frames();
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    double peak = 0.0, accumulator = 0.0, sum = 0.0;
    std::int64_t inSecond = 0, seconds = 0, done = 0;
    for (std::int64_t got; (got = reader.Read(samples.data(), kBlock)) > 0;) {
        for (std::int64_t i = 0; i < got; ++i) {
            for (int c = 0; c < channels; ++c)
                peak = std::max(peak, std::fabs(samples[static_cast<std::size_t>(i * channels + c)] * scale));
            accumulator += peak;
            if (++inSecond == 44100) {
                sum += accumulator / 44100.0;
                ++seconds;
                accumulator = 0.0;
                inSecond = 0;
            }
        }
        done += got;
        if (!Report(done, total, 1))
            return false;
    }
    if (inSecond > 0) {
        sum += accumulator / static_cast<double>(inSecond);
        ++seconds;
    }
    analysis_ = MaximiseAnalysis{};
    if (peak <= 0.0) {
        analysis_.silent = true;
        return true;
    }
    analysis_.normaliseGain = (1.0 / peak) * 98.0 / 100.0;
    const double db = PercentToDecibels(sum / static_cast<double>(seconds) * 0.8 * 100.0);
    analysis_.thresholdDb = std::clamp(db, -5.5, 0.0);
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
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    std::int64_t done = 0;
    for (std::int64_t got; (got = reader.Read(samples.data(), kBlock)) > 0;) {
        for (std::int64_t i = 0; i < got * channels; ++i) {
            const double s = samples[static_cast<std::size_t>(i)] * gain;
            samples[static_cast<std::size_t>(i)] = ClampToBits(s + 0.5, bits);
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
    std::vector<std::int32_t> samples(static_cast<std::size_t>(kBlock * channels));
    float left[kBlock], right[kBlock];
    const std::int64_t total = reader.Frames() + kBlock;
    std::int64_t processed = 0;
    bool flushed = false;
    while (!flushed) {
        std::int64_t got = reader.Read(samples.data(), kBlock);
        if (got <= 0) {
            got = kBlock;
            std::fill(samples.begin(), samples.end(), 0);
            flushed = true;
        } else {
            for (std::int64_t i = 0; i < got * channels; ++i) {
                const double s = samples[static_cast<std::size_t>(i)] * gain;
                samples[static_cast<std::size_t>(i)] = ClampToBits(s + 0.5, bits);
            }
        }
        for (std::int64_t i = 0; i < got; ++i) {
            left[i] = static_cast<float>(samples[static_cast<std::size_t>(i * channels)] * toFloat);
            right[i] = channels == 2 ? static_cast<float>(samples[static_cast<std::size_t>(i * channels + 1)] * toFloat)
                                     : left[i];
        }
        limiter.Process(left, right, left, right, static_cast<int>(got));
        // The look-ahead delays everything by one block: its first frames are dropped.
        std::int64_t first = std::max<std::int64_t>(0, kBlock - processed);
        first = std::min(first, got);
        for (std::int64_t i = first; i < got; ++i) {
            samples[static_cast<std::size_t>((i - first) * channels)] = ClampToBits(fromFloat * left[i], bits);
            if (channels == 2)
                samples[static_cast<std::size_t>((i - first) * channels + 1)] = ClampToBits(fromFloat * right[i], bits);
        }
        if (got > first && !writer.Write(samples.data(), got - first))
            return false;
        processed += got;
        if (!Report(processed, total, 3))
            return false;
    }
    return writer.Finish();
}

int MaximiseJob::Run(const std::string& sourcePath)
{
    outputPath_.clear();
    if (!Analyse(sourcePath))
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
