#include "VxWaveCore/Dither.h"

#include <cmath>

namespace {

constexpr std::uint32_t kSteps = 1u << 23;
// Every dither starts from the same point so conversions are reproducible.
constexpr std::uint32_t kSeed = 1;

}  // namespace

CDither::CDither()
{
    Set_BitWidth(16);
}

void CDither::Set_BitWidth(int /*width*/)
{
    m_steps = kSteps;
    m_lastRandom = 0;
    m_lastRandomSecond = 0;
    m_halfStep = 0.5f / static_cast<float>(kSteps);
    m_ditherScale = 1.0f / static_cast<float>(kSteps) / 32767.0f;
    m_first = {0.0f, 0.0f};
    m_second = {0.0f, 0.0f};
    m_seed = kSeed;
}

void CDither::process(float* const input, float* const output, int channels, int /*mode*/)
{
    const std::int32_t r = NextRandom();
    output[0] = Quantise(input[0], m_first, r - m_lastRandom);
    m_lastRandom = r;
    if (channels == 2) {
        // The second channel reuses the low bits of the same draw.
        const std::int32_t q = (r & 127) * 256;
        output[1] = Quantise(input[1], m_second, q - m_lastRandomSecond);
        m_lastRandomSecond = q;
    }
}

// Shapes the error through 1 - z^-1 + 0.5 z^-2, adds triangular dither (the
// difference of two successive uniform draws) and rounds to the step.
float CDither::Quantise(float& sample, ErrorPair& errors, std::int32_t randomDelta) const
{
    const double shaped = static_cast<double>(sample) + errors.last - 0.5 * errors.before;
    sample = static_cast<float>(shaped);
    const double v = shaped + m_halfStep + randomDelta * static_cast<double>(m_ditherScale);
    const float out = static_cast<float>(std::floor(v * m_steps) / m_steps);
    errors.before = errors.last;
    errors.last = static_cast<float>(shaped - out);
    // A NaN or infinite sample would otherwise poison the feedback for the
    // rest of the stream.
    if (!std::isfinite(errors.last))
        errors = {0.0f, 0.0f};
    return out;
}

// A 32-bit linear congruential generator; its bits 16..30 give 0..32767.
std::int32_t CDither::NextRandom()
{
    m_seed = m_seed * 214013u + 2531011u;
    return static_cast<std::int32_t>((m_seed >> 16) & 0x7fff);
}
