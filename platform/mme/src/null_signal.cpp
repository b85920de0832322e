#include "NullSignal.h"

#include "win32/nulldevice.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace mme {

namespace {

constexpr double kToneLevel = 0.5;

// One sample of level v (-1..1) in the format, little-endian.
void PutSample(const SampleFormat& format, double v, char* out)
{
    if (format.isFloat) {
        if (format.bits == 64) {
            std::memcpy(out, &v, 8);
        } else {
            const float f = static_cast<float>(v);
            std::memcpy(out, &f, 4);
        }
        return;
    }
    const double scale = std::ldexp(1.0, format.validBits - 1) - 1.0;
    std::int64_t value = std::llround(v * scale);
    value *= std::int64_t{1} << (format.bits - format.validBits);
    if (format.bits == 8)
        value += 128;
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < format.bits / 8; ++i)
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

} // namespace

void FillSignal(const SampleFormat& format, UINT signal, DWORD frequency, std::uint64_t first, DWORD frames,
                char* out)
{
    const std::size_t sampleBytes = format.bits / 8;
    for (DWORD i = 0; i < frames; ++i) {
        double v = 0.0;
        if (signal == NULLSIGNAL_TONE) {
            // The phase from the cycle position keeps it exact over long runs.
            const std::uint64_t n = first + i;
            const double cycle = static_cast<double>((n * frequency) % format.rate) / format.rate;
            v = kToneLevel * std::sin(2.0 * std::numbers::pi * cycle);
        }
        for (WORD c = 0; c < format.channels; ++c) {
            PutSample(format, v, out);
            out += sampleBytes;
        }
    }
}

} // namespace mme
