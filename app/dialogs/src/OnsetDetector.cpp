#include "dialogs/OnsetDetector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPreRoll = 1024; // stereo frames before a chunk
constexpr int kCurveLength = 1024;
constexpr double kMinimumPeak = 40.0;
constexpr double kPeakRatio = 1.5;
constexpr double kPi = 3.1415926535;

// Beyond full scale the product with the window would leave 32 bits.
int Quantise(float value)
{
    const double scaled = std::clamp(static_cast<double>(value), -1.0, 1.0) * 32768.0;
    return static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

} // namespace

void ComplexFFT(std::complex<double>* values, int count, bool forward)
{
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    for (int i = 0; i < count; ++i) {
        int reversed = 0;
        for (int b = 0; b < bits; ++b)
            reversed |= ((i >> b) & 1) << (bits - 1 - b);
        if (reversed > i)
            std::swap(values[i], values[reversed]);
    }
    for (int half = 1; half < count; half *= 2) {
        const double step = (forward ? -kPi : kPi) / half;
        for (int k = 0; k < half; ++k) {
            const std::complex<double> twiddle(std::cos(step * k), std::sin(step * k));
            for (int i = k; i < count; i += 2 * half) {
                const std::complex<double> odd = values[i + half] * twiddle;
                values[i + half] = values[i] - odd;
                values[i] += odd;
            }
        }
    }
    const double scale = 1.0 / std::sqrt(static_cast<double>(count));
    for (int i = 0; i < count; ++i)
        values[i] *= scale;
}

OnsetDetector::OnsetDetector()
    : flux_(kCurveLength), absoluteFlux_(kCurveLength), spectrum_(8192), previous_(8192), beforePrevious_(8192)
{
    SetSampleRate(44100);
}

void OnsetDetector::Reset()
{
    lastChunk_ = false;
    consumed_ = 0;
    length_ = 0;
    filled_ = 0;
    results_.clear();
}

void OnsetDetector::SetSampleRate(int rate)
{
    rate_ = std::max(rate, 1);
    window_ = std::clamp(rate_ * 20 / 1000, 2, 8192) & ~1;
    MakeHannTable();
    buffer_.assign(static_cast<std::size_t>(rate_) * 5 + 2 * kPreRoll, 0.0f);
    filled_ = 0;
}

void OnsetDetector::SetLength(int frames)
{
    length_ = frames;
}

void OnsetDetector::MakeHannTable()
{
    hann_.resize(static_cast<std::size_t>(window_));
    for (int i = 0; i < window_; ++i)
        hann_[static_cast<std::size_t>(i)] = static_cast<int>((1 - std::cos(i * 3.14159 * 2 / window_)) * 0.5 * 32767);
    fftSize_ = 1;
    while (fftSize_ < window_)
        fftSize_ *= 2;
}

int OnsetDetector::GetResultAdvanceSum(int index) const
{
    if (index < 0 || index >= GetResultCount())
        return -1;
    int sum = 0;
    for (int j = 0; j <= index; ++j)
        sum += results_[static_cast<std::size_t>(j)].advance;
    return sum;
}

void OnsetDetector::AnalyzeBlock(const float* left, const float* right, int frames)
{
    consumed_ += frames;
    const bool final = length_ > 0 && consumed_ >= length_;
    float* chunk = buffer_.data() + 2 * kPreRoll;
    for (;;) {
        if (!lastChunk_) {
            const int take = std::max(0, std::min(frames, rate_ - filled_));
            for (int i = 0; i < take; ++i) {
                chunk[2 * (filled_ + i)] = left[i];
                chunk[2 * (filled_ + i) + 1] = right[i];
            }
            filled_ += take;
            left += take;
            right += take;
            frames -= take;
            if (filled_ < rate_) {
                if (!final)
                    return;
                lastChunk_ = true;
            }
        }
        bool onset = false;
        const int used = Detect(filled_, &onset);
        if (used > 0)
            results_.push_back({used, onset});
        // The frames before the new chunk start become its pre-roll.
        const int keep = filled_ - used;
        std::copy(buffer_.begin() + 2 * used, buffer_.begin() + 2 * (used + kPreRoll + keep), buffer_.begin());
        filled_ = keep;
        if (filled_ <= 0)
            return;
    }
}

int OnsetDetector::Detect(int frames, bool* onset)
{
    *onset = false;
    const int h = window_ / 2;
    std::fill(previous_.begin(), previous_.begin() + fftSize_, 0.0);
    std::fill(beforePrevious_.begin(), beforePrevious_.begin() + fftSize_, 0.0);
    flux_[0] = absoluteFlux_[0] = 0.0;
    const float* chunk = buffer_.data() + 2 * kPreRoll;
    int i = 1;
    for (int d = h; h < frames - h && d < frames - h && i < kCurveLength; d += h, ++i) {
        std::fill(spectrum_.begin(), spectrum_.begin() + fftSize_, std::complex<double>());
        const int offset = (fftSize_ - window_) / 2;
        for (int j = 0; j < window_; ++j) {
            const float* frame = chunk + 2 * (d - h + j);
            const int g = ((Quantise(frame[0]) + Quantise(frame[1])) * hann_[static_cast<std::size_t>(j)]) >> 16;
            spectrum_[static_cast<std::size_t>(offset + j)] = std::complex<double>(g, 0.0);
        }
        ComplexFFT(spectrum_.data(), fftSize_, true);
        double sum = 0.0, total = 0.0;
        for (int k = 0; k <= fftSize_ / 2; ++k) {
            const double m = std::abs(spectrum_[static_cast<std::size_t>(k)]) / (fftSize_ / 2);
            const double diff = m - beforePrevious_[static_cast<std::size_t>(k)];
            beforePrevious_[static_cast<std::size_t>(k)] = previous_[static_cast<std::size_t>(k)];
            previous_[static_cast<std::size_t>(k)] = m;
            sum += diff;
            total += std::abs(diff);
        }
        flux_[static_cast<std::size_t>(i)] = std::max(sum, 0.0);
        absoluteFlux_[static_cast<std::size_t>(i)] = total;
        if (i > 2) {
            int c = PeakTest(flux_, i, d);
            if (c == 0)
                c = PeakTest(absoluteFlux_, i, d);
            if (c != 0) {
                *onset = true;
                return c + 1;
            }
        }
    }
    return lastChunk_ ? frames : static_cast<int>(frames * 0.9) + 1;
}

int OnsetDetector::PeakTest(const std::vector<double>& v, int i, int centre) const
{
    const auto at = [&v](int n) { return v[static_cast<std::size_t>(n)]; };
    const double p = at(i - 1);
    if (!(p > kMinimumPeak))
        return 0;
    if (at(i - 2) == 0 && at(i) == 0)
        return 0;
    if (!(p > kPeakRatio * at(i - 3) && p > kPeakRatio * at(i - 2)))
        return 0;
    const int half = window_ / 2;
    if (p > at(i))
        return centre - half - static_cast<int>(half * at(i - 2) / (at(i - 2) + p));
    if (at(i) <= kPeakRatio * p)
        return centre - static_cast<int>(half * p / (p + at(i)));
    return 0;
}
