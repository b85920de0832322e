#include "InterpolationPlan.h"

#include "DecimationPlan.h"
#include "KaiserDesign.h"
#include "RateFamilies.h"

namespace vxdsd {
namespace {

struct Cell {
    int l, m, b;
};

// DSD of the 44.1 kHz family from PCM of the 48 kHz family.
bool From48Family(int a, int b, Cell& cell)
{
    static const int dsd[] = {2822400, 5644800, 11289600};
    static const int pcm[] = {48000, 96000, 192000, 384000, 768000};
    static const Cell cells[3][5] = {
        {{294, 5, 80}, {147, 5, 160}, {147, 10, 160}, {147, 20, 160}, {147, 40, 320}},
        {{588, 5, 80}, {294, 5, 320}, {147, 5, 160}, {147, 10, 160}, {147, 20, 320}},
        {{1176, 5, 80}, {588, 5, 160}, {294, 5, 160}, {147, 5, 160}, {147, 10, 320}},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (dsd[r] == a && pcm[c] == b) {
                cell = cells[r][c];
                return true;
            }
    return false;
}

// DSD of the 48 kHz family from PCM of the 44.1 kHz family: M is 147.
bool From44Family(int a, int b, int& l)
{
    static const int dsd[] = {3072000, 6144000, 12288000};
    static const int pcm[] = {44100, 88200, 176400, 352800, 705600};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (dsd[r] == a && pcm[c] == b) {
                l = 10240 * (1 << r) >> c;
                return true;
            }
    return false;
}

void Configure(InterpolationPlan& p)
{
    const int a = p.dsdRate, b = p.pcmRate;
    const int n = a / b;
    p.l = n;
    p.m = 1;
    p.blockFrames = 160;
    p.integral = false;
    const int dsdBase = FamilyBase(a, 11), pcmBase = FamilyBase(b, 5);
    if (dsdBase == pcmBase) {
        p.integral = a % b == 0;
        p.blockFrames = 320;
        if (a != b) {
            p.l = 8 * n;
            p.m = 8;
        }
        if (b == 705600 || b == 768000) {
            p.l *= 2;
            p.m *= 2;
            p.blockFrames = 620;
        }
        return;
    }
    Cell cell{};
    int l = 0;
    if (dsdBase == 44100 && From48Family(a, b, cell)) {
        p.l = cell.l;
        p.m = cell.m;
        p.blockFrames = cell.b;
        p.integral = true;
    } else if (dsdBase == 48000 && From44Family(a, b, l)) {
        p.l = l;
        p.m = 147;
        p.blockFrames = 1176;
        p.integral = true;
    }
}

} // namespace

int InterpolationPlan::ZeroTailFrames() const
{
    if (path != InterpolationPath::Polyphase)
        return 0;
    return static_cast<int>(static_cast<float>(tapCount) * 0.5f / static_cast<float>(l) + 0.5f);
}

int InterpolationPlan::SkipBytes() const
{
    if (path != InterpolationPath::Polyphase)
        return 0;
    return static_cast<int>(static_cast<float>(tapCount * 0.5 / m * 0.125) + 0.5f);
}

std::uint64_t DsdBytesPerChannel(std::uint64_t frames, int dsdRate, int pcmRate)
{
    const auto samples = static_cast<std::uint64_t>(static_cast<unsigned __int128>(frames) *
                                                    static_cast<unsigned>(dsdRate) / static_cast<unsigned>(pcmRate));
    return (samples + 7) / 8;
}

InterpolationPlan MakeInterpolationPlan(int dsdRate, int pcmRate)
{
    InterpolationPlan p;
    p.dsdRate = dsdRate;
    p.pcmRate = pcmRate;
    Configure(p);
    if (dsdRate == pcmRate) {
        p.path = InterpolationPath::Unity;
        return p;
    }
    if (!p.integral) {
        p.path = InterpolationPath::Multistage;
        return p;
    }
    const KaiserLowpass design =
        DesignInterpolatorPrototype(dsdRate, static_cast<double>(p.l) * pcmRate, 0.5 * pcmRate, 8 * p.l);
    p.tapCount = design.tapCount;
    p.prototype.assign(static_cast<std::size_t>(p.tapCount + p.l), 0.0f);
    double sum = 0;
    for (std::size_t i = 0; i < design.taps.size(); ++i) {
        p.prototype[i] = static_cast<float>(p.l * design.taps[i]);
        sum += p.prototype[i];
    }
    // Full-scale PCM enters as +-0.5 and leaves at half modulation, whatever
    // the design's window did to the taps' sum.
    p.phaseGain = static_cast<float>(p.l / sum);
    const int perPhase = p.tapCount / p.l;
    p.tables.assign(static_cast<std::size_t>(p.l), AlignedFloats(static_cast<std::size_t>(perPhase + 1)));
    for (int ph = 0; ph < p.l; ++ph) {
        AlignedFloats& t = p.tables[static_cast<std::size_t>(ph)];
        for (int j = 0; j <= perPhase; ++j) {
            const int index = ph == 0 ? j * p.l : (j + 1) * p.l - ph;
            t[static_cast<std::size_t>(j)] = p.prototype[static_cast<std::size_t>(index)] * p.phaseGain;
        }
        p.tablePointers.push_back(t.data());
    }
    p.entries = BuildEntryTable(p.blockFrames, p.l, p.m);
    return p;
}

} // namespace vxdsd
