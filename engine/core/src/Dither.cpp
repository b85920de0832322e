#include "VxWaveCore/Dither.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "SampleIo.h"

namespace {

// Fixed point: a step (2^-23) is 2^24 units, so a unit is 2^-47.
constexpr int kFractionBits = 24;
constexpr std::int64_t kStepUnits = std::int64_t{1} << kFractionBits;
constexpr std::int64_t kHalfStep = kStepUnits / 2;
constexpr std::int64_t kStepMask = ~(kStepUnits - 1);
constexpr double kUnitsPerFullScale = 140737488355328.0;  // 2^47
constexpr float kStep = 1.0f / 8388608.0f;                  // 2^-23
// Samples beyond this clip at any width; keeping them inside it keeps the
// fixed-point values far from overflow.
constexpr float kLimit = 32768.0f;

// Every dither starts from the same point so conversions are reproducible.
constexpr std::uint32_t kSeed = 1;

constexpr int kChunk = 256;

constexpr std::uint32_t kLcgMultiplier = 214013u;
constexpr std::uint32_t kLcgIncrement = 2531011u;

constexpr std::uint32_t LcgMultiplierPower(int n)
{
    std::uint32_t a = 1;
    for (int i = 0; i < n; ++i)
        a *= kLcgMultiplier;
    return a;
}

constexpr std::uint32_t LcgIncrementSum(int n)
{
    std::uint32_t c = 0;
    for (int i = 0; i < n; ++i)
        c = c * kLcgMultiplier + kLcgIncrement;
    return c;
}

constexpr std::uint32_t kLcgMultiplier16 = LcgMultiplierPower(16);
constexpr std::uint32_t kLcgIncrement16 = LcgIncrementSum(16);

// Half a step plus the triangular dither, which spans one step for a
// full-range difference of two draws: 2^24 / 32767 units per unit of the
// difference, taken as 512 + 1/64 (short of it by under 0.02 units), so the
// whole offset is two integer operations.
inline std::int64_t DitherOffset(std::int32_t randomDelta)
{
    static_assert(kStepUnits / 32767 == 512);
    return kHalfStep + randomDelta * 512 + (randomDelta >> 6);
}

// Shapes the error through 1 - z^-1 + 0.5 z^-2, adds the dither offset and
// rounds down to the step. Returns the quantised value in steps.
inline std::int64_t Quantise(std::int64_t sample, std::int64_t offset, CDither::Channel& c, std::int64_t& shaped)
{
    shaped = sample + c.last - (c.before >> 1);
    const std::int64_t q = (shaped + offset) >> kFractionBits;
    c.before = c.last;
    c.last = shaped - q * kStepUnits;
    return q;
}

// NaN and infinities pass through unshaped and clear the feedback (they would
// otherwise poison the rest of the stream); huge values are held at the
// limit.
float QuantiseOne(float& sample, std::int64_t offset, CDither::Channel& c)
{
    if (!std::isfinite(sample)) {
        c.last = c.before = 0;
        return sample;
    }
    const float held = std::clamp(sample, -kLimit, kLimit);
    std::int64_t shaped;
    const std::int64_t q = Quantise(static_cast<std::int64_t>(held * kUnitsPerFullScale), offset, c, shaped);
    sample = static_cast<float>(static_cast<double>(shaped) / kUnitsPerFullScale);
    return static_cast<float>(q) * kStep;
}

struct Draws {
    std::int64_t first[kChunk];
    std::int64_t second[kChunk];
};

// The dither offsets of n frames and the generator state after them: a draw
// per frame, its low bits serving the second channel.
QA_VECTOR_KERNEL void Draw(Draws& draws, int n, std::uint32_t& seed, std::int32_t& lastFirst,
                           std::int32_t& lastSecond)
{
    std::int32_t r[kChunk + 1], q[kChunk + 1];
    r[0] = lastFirst;
    q[0] = lastSecond;
    // Sixteen interleaved generators, each stepping sixteen draws at a time
    // (x' = a^16 x + c (a^15 + ... + 1)), give the same sequence as one
    // stepping once, with no chain from draw to draw.
    std::uint32_t x[kChunk + 16];
    x[0] = seed;
    for (int i = 1; i < 16; ++i)
        x[i] = x[i - 1] * kLcgMultiplier + kLcgIncrement;
    for (int i = 16; i <= n; ++i)
        x[i] = x[i - 16] * kLcgMultiplier16 + kLcgIncrement16;
    seed = x[n];
    for (int i = 1; i <= n; ++i)
        r[i] = static_cast<std::int32_t>((x[i] >> 16) & 0x7fff);
    for (int i = 1; i <= n; ++i)
        q[i] = (r[i] & 127) * 256;
    for (int i = 0; i < n; ++i) {
        draws.first[i] = DitherOffset(r[i + 1] - r[i]);
        draws.second[i] = DitherOffset(q[i + 1] - q[i]);
    }
    lastFirst = r[n];
    lastSecond = q[n];
}

QA_VECTOR_KERNEL void ToUnits(const float* in, std::int64_t* units, int n)
{
    for (int i = 0; i < n; ++i)
        units[i] = static_cast<std::int64_t>(in[i] * kUnitsPerFullScale);
}

QA_VECTOR_KERNEL void ToSamples(const std::int64_t* steps, float* out, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<float>(steps[i]) * kStep;
}

// The serial part: four integer operations per sample; two channels run
// side by side so their chains overlap.
void Feedback(std::int64_t* units, const std::int64_t* offsets, int n, CDither::Channel& c)
{
    std::int64_t last = c.last, before = c.before;
    for (int i = 0; i < n; ++i) {
        // Only `last` is on the chain: add, mask, subtract.
        const std::int64_t base = units[i] - (before >> 1);
        const std::int64_t shaped = base + last;
        const std::int64_t floored = (base + offsets[i] + last) & kStepMask;
        before = last;
        last = shaped - floored;
        units[i] = floored >> kFractionBits;
    }
    c.last = last;
    c.before = before;
}

void Feedback(std::int64_t* a, const std::int64_t* offsetsA, std::int64_t* b, const std::int64_t* offsetsB, int n,
              CDither::Channel& ca, CDither::Channel& cb)
{
    std::int64_t lastA = ca.last, beforeA = ca.before, lastB = cb.last, beforeB = cb.before;
    for (int i = 0; i < n; ++i) {
        const std::int64_t baseA = a[i] - (beforeA >> 1);
        const std::int64_t baseB = b[i] - (beforeB >> 1);
        const std::int64_t shapedA = baseA + lastA;
        const std::int64_t shapedB = baseB + lastB;
        const std::int64_t flooredA = (baseA + offsetsA[i] + lastA) & kStepMask;
        const std::int64_t flooredB = (baseB + offsetsB[i] + lastB) & kStepMask;
        beforeA = lastA;
        beforeB = lastB;
        lastA = shapedA - flooredA;
        lastB = shapedB - flooredB;
        a[i] = flooredA >> kFractionBits;
        b[i] = flooredB >> kFractionBits;
    }
    ca = {lastA, beforeA, ca.lastRandom};
    cb = {lastB, beforeB, cb.lastRandom};
}

// On the bit patterns: magnitudes order like unsigned integers, NaNs above
// the infinities, so one max reduction finds any unusual sample.
QA_VECTOR_KERNEL bool AnyUnusual(const float* in, int n)
{
    std::uint32_t largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::bit_cast<std::uint32_t>(in[i]) & 0x7fffffffu);
    return largest > std::bit_cast<std::uint32_t>(kLimit);
}

void QuantiseOneByOne(const float* in, const std::int64_t* offsets, float* out, int n, CDither::Channel& c)
{
    for (int i = 0; i < n; ++i) {
        float sample = in[i];
        out[i] = QuantiseOne(sample, offsets[i], c);
    }
}

}  // namespace

CDither::CDither()
{
    Set_BitWidth(16);
}

void CDither::Set_BitWidth(int /*width*/)
{
    m_first = {0, 0, 0};
    m_second = {0, 0, 0};
    m_seed = kSeed;
}

void CDither::process(float* const input, float* const output, int channels, int /*mode*/)
{
    const std::int32_t r = NextRandom();
    output[0] = QuantiseOne(input[0], DitherOffset(r - m_first.lastRandom), m_first);
    m_first.lastRandom = r;
    if (channels == 2) {
        // The second channel reuses the low bits of the same draw.
        const std::int32_t q = (r & 127) * 256;
        output[1] = QuantiseOne(input[1], DitherOffset(q - m_second.lastRandom), m_second);
        m_second.lastRandom = q;
    }
}

void CDither::ProcessBlock(const float* first, const float* second, float* outFirst, float* outSecond, int frames,
                           int channels)
{
    const bool stereo = channels == 2;
    Draws draws;
    std::int64_t a[kChunk], b[kChunk];
    for (int base = 0; base < frames; base += kChunk) {
        const int n = std::min(kChunk, frames - base);
        std::int32_t lastSecond = m_second.lastRandom;
        Draw(draws, n, m_seed, m_first.lastRandom, lastSecond);
        if (stereo)
            m_second.lastRandom = lastSecond;
        const float* inA = first + base;
        const float* inB = stereo ? second + base : nullptr;
        if (AnyUnusual(inA, n) || (stereo && AnyUnusual(inB, n))) {
            QuantiseOneByOne(inA, draws.first, outFirst + base, n, m_first);
            if (stereo)
                QuantiseOneByOne(inB, draws.second, outSecond + base, n, m_second);
            continue;
        }
        ToUnits(inA, a, n);
        if (stereo) {
            ToUnits(inB, b, n);
            Feedback(a, draws.first, b, draws.second, n, m_first, m_second);
            ToSamples(b, outSecond + base, n);
        } else {
            Feedback(a, draws.first, n, m_first);
        }
        ToSamples(a, outFirst + base, n);
    }
}

// A 32-bit linear congruential generator; its bits 16..30 give 0..32767.
std::int32_t CDither::NextRandom()
{
    m_seed = m_seed * kLcgMultiplier + kLcgIncrement;
    return static_cast<std::int32_t>((m_seed >> 16) & 0x7fff);
}
