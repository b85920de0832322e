// Interleaved PCM to interleaved PCM between 1/2 channels and 8/16/24/32 bits.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "SampleIo.h"
#include "VxWaveCore/SampleConversion.h"

namespace {

using namespace samples;

enum class Kind { U8, S16, S24, S32, F32 };
constexpr int kKindCount = 5;

template <Kind K>
constexpr int kBytes = K == Kind::U8 ? 1 : K == Kind::S16 ? 2 : K == Kind::S24 ? 3 : 4;
template <Kind K>
constexpr int kBits = 8 * kBytes<K>;
template <Kind K>
constexpr bool kFloat = K == Kind::F32;

template <Kind K>
auto Load(const unsigned char* p)
{
    if constexpr (kFloat<K>)
        return LoadF32(p);
    else
        return LoadInt<kBytes<K>>(p);
}

template <Kind K, class V>
void Store(unsigned char* p, V v)
{
    if constexpr (kFloat<K>)
        StoreF32(p, v);
    else
        StoreInt<kBytes<K>>(p, static_cast<std::int32_t>(v));
}

// Widening fills the low bits with zero; narrowing keeps the top bits (floor).
template <int By>
std::int64_t Shift(std::int64_t v)
{
    if constexpr (By >= 0)
        return v * (std::int64_t{1} << By);
    else
        return v >> -By;
}

std::int32_t FloatToInt32(float v)
{
    return TruncClip(v, INT32_MIN, INT32_MAX);
}

// Narrowing to 8 bits rounds in these cases and truncates in all others;
// kept so that conversions match what this converter has always produced.
template <Kind S, int SC, Kind D, int DC>
constexpr bool kRoundsTo8 =
    D == Kind::U8 && DC == 2 && !kFloat<S> && ((SC == 2 && S != Kind::U8) || (SC == 1 && S == Kind::S24));

template <Kind S, Kind D, bool Round>
auto ConvertSample(decltype(Load<S>(nullptr)) v)
{
    if constexpr (!kFloat<S> && !kFloat<D>) {
        if constexpr (Round) {
            std::int64_t top16 = Shift<16 - kBits<S>>(v);
            if (top16 < 32640)
                top16 += 128;
            return static_cast<std::int32_t>(top16 >> 8);
        } else {
            return static_cast<std::int32_t>(Shift<kBits<D> - kBits<S>>(v));
        }
    } else if constexpr (kFloat<D> && !kFloat<S>) {
        return static_cast<float>(Shift<32 - kBits<S>>(v));
    } else if constexpr (kFloat<S> && !kFloat<D>) {
        return static_cast<std::int32_t>(Shift<kBits<D> - 32>(FloatToInt32(v)));
    } else {
        return v;
    }
}

// Mean of a stereo pair, computed at the wider of the two widths.
template <Kind S, Kind D>
auto Downmix(decltype(Load<S>(nullptr)) a, decltype(Load<S>(nullptr)) b)
{
    if constexpr (kFloat<S>) {
        return ConvertSample<S, D, false>((a + b) * 0.5f);
    } else {
        constexpr int wide = kFloat<D> ? 32 : std::max(kBits<S>, kBits<D>);
        const std::int64_t mean = (Shift<wide - kBits<S>>(a) + Shift<wide - kBits<S>>(b)) >> 1;
        if constexpr (kFloat<D>)
            return static_cast<float>(mean);
        else
            return static_cast<std::int32_t>(Shift<kBits<D> - wide>(mean));
    }
}

template <Kind S, int SC, Kind D, int DC>
void ConvertFrames(unsigned char* dst, const unsigned char* src, int frames)
{
    constexpr int inFrame = SC * kBytes<S>;
    constexpr int outFrame = DC * kBytes<D>;
    if constexpr (S == D && SC == DC) {
        if (dst != src)
            std::memmove(dst, src, static_cast<std::size_t>(frames) * inFrame);
    } else {
        constexpr bool round = kRoundsTo8<S, SC, D, DC>;
        for (int i = 0; i < frames; ++i) {
            const unsigned char* in = src + static_cast<std::ptrdiff_t>(i) * inFrame;
            unsigned char* out = dst + static_cast<std::ptrdiff_t>(i) * outFrame;
            if constexpr (SC == 2 && DC == 1) {
                Store<D>(out, Downmix<S, D>(Load<S>(in), Load<S>(in + kBytes<S>)));
            } else if constexpr (SC == 1 && DC == 2) {
                const auto v = ConvertSample<S, D, round>(Load<S>(in));
                Store<D>(out, v);
                Store<D>(out + kBytes<D>, v);
            } else {
                // Both samples are read before either is written, for in-place use.
                const auto first = ConvertSample<S, D, round>(Load<S>(in));
                if constexpr (SC == 2) {
                    const auto second = ConvertSample<S, D, round>(Load<S>(in + kBytes<S>));
                    Store<D>(out, first);
                    Store<D>(out + kBytes<D>, second);
                } else {
                    Store<D>(out, first);
                }
            }
        }
    }
}

using ConvertFn = void (*)(unsigned char*, const unsigned char*, int);

// Index: source kind + 5 x (source channels - 1) + 10 x destination kind + 50 x (destination channels - 1).
template <int I>
constexpr ConvertFn kEntry = &ConvertFrames<static_cast<Kind>(I % 5), I / 5 % 2 + 1, static_cast<Kind>(I / 10 % 5),
                                            I / 50 + 1>;

template <int... I>
constexpr std::array<ConvertFn, sizeof...(I)> MakeTable(std::integer_sequence<int, I...>)
{
    return {kEntry<I>...};
}

constexpr auto kTable = MakeTable(std::make_integer_sequence<int, 4 * kKindCount * kKindCount>{});

// -1 for widths outside 8/16/24/32 bits.
int KindOf(int bits, int isFloat)
{
    switch (bits) {
    case 8:
        return static_cast<int>(Kind::U8);
    case 16:
        return static_cast<int>(Kind::S16);
    case 24:
        return static_cast<int>(Kind::S24);
    case 32:
        return static_cast<int>(isFloat ? Kind::F32 : Kind::S32);
    default:
        return -1;
    }
}

}  // namespace

int ChangeBitSizeAndChannels(unsigned char* destination, int destinationChannels, int destinationBits,
                             int destinationFloat, const unsigned char* source, int sourceChannels, int sourceBits,
                             int sourceFloat, int frames)
{
    const int sourceKind = KindOf(sourceBits, sourceFloat);
    const int destinationKind = KindOf(destinationBits, destinationFloat);
    const auto validChannels = [](int channels) { return channels == 1 || channels == 2; };
    if (sourceKind < 0 || destinationKind < 0 || !validChannels(sourceChannels) ||
        !validChannels(destinationChannels) || frames <= 0 || !destination || !source)
        return 0;
    const int index = sourceKind + kKindCount * (sourceChannels - 1) + 2 * kKindCount * destinationKind +
                      2 * kKindCount * kKindCount * (destinationChannels - 1);
    kTable[static_cast<std::size_t>(index)](destination, source, frames);
    return frames * destinationChannels * (destinationBits / 8);
}
