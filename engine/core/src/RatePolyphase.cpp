#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "RateConverterState.h"
#include "RateDot.h"

namespace rateconv {
namespace {

// Past these the tables would outgrow the caches they are meant to stay in.
constexpr int kMostFractions = 1024;
constexpr std::size_t kMostColumnFloats = 256 * 1024;

}  // namespace

void BuildPolyphase(ConverterState& state, int sourceRate, int destinationRate)
{
    Polyphase& p = state.polyphase;
    p = Polyphase{};
    state.cyclePosition = 0;
    if (sourceRate <= 0 || destinationRate <= 0 || sourceRate == destinationRate)
        return;
    const int common = std::gcd(sourceRate, destinationRate);
    const std::int64_t inputs = sourceRate / common;  // input frames per `base` outputs
    const int base = destinationRate / common;
    if (base > kMostFractions)
        return;
    // A short cycle is repeated until its groups are whole.
    const int cycle = base < 4 * kGroupOutputs ? std::lcm(base, kGroupOutputs) : base;
    auto frameOf = [&](std::int64_t c) { return c * inputs / base; };

    const int groups = (cycle + kGroupOutputs - 1) / kGroupOutputs;
    std::vector<int> width(static_cast<std::size_t>(groups));
    std::vector<std::size_t> offset(static_cast<std::size_t>(groups));
    std::size_t floats = 0;
    for (int g = 0; g < groups; ++g) {
        const int first = g * kGroupOutputs;
        const int last = std::min(cycle, first + kGroupOutputs) - 1;
        const std::int64_t span = frameOf(last) - frameOf(first);
        if (span + state.taps > kRingFrames)
            return;
        width[static_cast<std::size_t>(g)] = static_cast<int>(span) + state.taps;
        offset[static_cast<std::size_t>(g)] = floats;
        floats += static_cast<std::size_t>(width[static_cast<std::size_t>(g)]) * kGroupOutputs;
    }
    if (floats > kMostColumnFloats)
        return;

    p.advance.resize(static_cast<std::size_t>(cycle));
    p.phase.resize(static_cast<std::size_t>(cycle));
    p.numerator.resize(static_cast<std::size_t>(cycle));
    for (int c = 0; c < cycle; ++c) {
        const auto at = static_cast<std::size_t>(c);
        p.advance[at] = static_cast<int>(frameOf(c + 1) - frameOf(c));
        p.numerator[at] = static_cast<int>(c * inputs % base);
        p.phase[at] = static_cast<int>(static_cast<std::int64_t>(p.numerator[at]) * kPhases / base);
    }
    // Column t of group g, lane n: the coefficient output first + n gives
    // frame t counted from the first output's first frame.
    p.columns.assign(floats, 0.0f);
    for (int g = 0; g < groups; ++g) {
        const int first = g * kGroupOutputs;
        float* columns = p.columns.data() + offset[static_cast<std::size_t>(g)];
        for (int n = 0; n < kGroupOutputs && first + n < cycle; ++n) {
            const auto shift = static_cast<int>(frameOf(first + n) - frameOf(first));
            const float* row =
                state.kernelFloat.data() + static_cast<std::size_t>(p.phase[static_cast<std::size_t>(first + n)]) * state.stride;
            for (int tap = 0; tap < state.taps; ++tap)
                columns[static_cast<std::size_t>(shift + tap) * kGroupOutputs + n] = row[tap];
        }
    }
    p.width = std::move(width);
    p.offset = std::move(offset);
    p.base = base;
    p.cycle = cycle;
}

}  // namespace rateconv
