#include "document/PeakFormat.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

PeakLevels ComputePeakLevels(std::int64_t frames)
{
    PeakLevels levels;
    std::int64_t block = kPeakSmallestBlock;
    while (block <= kPeakLargestBlock && block <= frames) {
        block *= 4;
        ++levels.count;
    }
    levels.largest = levels.count > 0 ? block / 4 : 0;
    return levels;
}

std::int64_t PeakLevelBlock(const PeakLevels& levels, int index)
{
    return levels.largest >> (2 * index);
}

std::int64_t PeakFileSize(std::int64_t frames, int channels)
{
    const PeakLevels levels = ComputePeakLevels(frames);
    if (levels.count == 0)
        return kPeakHeaderSize;
    const std::int64_t entriesPerCoarse = ((std::int64_t{1} << (2 * levels.count)) - 1) / 3;
    const std::int64_t coarse = (frames + levels.largest - 1) / levels.largest;
    return kPeakHeaderSize + 16 * levels.count + 4 * channels * entriesPerCoarse * coarse;
}

std::int64_t FramesFittingWithPeakData(std::int64_t budget, int channels, int bits)
{
    const std::int64_t bytesPerFrame = std::int64_t{channels} * bits / 8;
    if (bytesPerFrame <= 0)
        return budget;
    std::int64_t low = budget - PeakFileSize(budget, channels) / bytesPerFrame;
    if (low < 0)
        return budget;
    std::int64_t high = budget;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (middle + PeakFileSize(middle, channels) / bytesPerFrame >= budget)
            high = middle;
        else
            low = middle;
    }
    return low;
}

bool IsPeakFormatSupported(int channels, int bits)
{
    return (channels == 1 || channels == 2) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

namespace {

// One scaled sample of the given byte width at p (little-endian).
template <int Bytes>
inline int Scaled(const unsigned char* p)
{
    if constexpr (Bytes == 1) {
        return (static_cast<int>(p[0]) - 128) * 256;
    } else if constexpr (Bytes == 3) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[1] | (p[2] << 8)));
    } else {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[2] | (p[3] << 8)));
    }
}

template <int Bytes>
void ScanMono(const unsigned char* p, std::int64_t frames, PeakPair* left)
{
    int hi = left->max;
    int lo = left->min;
    for (std::int64_t i = 0; i < frames; ++i, p += Bytes) {
        const int v = Scaled<Bytes>(p);
        hi = std::max(hi, v);
        lo = std::min(lo, v);
    }
    left->max = static_cast<std::int16_t>(hi);
    left->min = static_cast<std::int16_t>(lo);
}

template <int Bytes>
void ScanStereo(const unsigned char* p, std::int64_t frames, PeakPair* left, PeakPair* right)
{
    int lhi = left->max, llo = left->min, rhi = right->max, rlo = right->min;
    for (std::int64_t i = 0; i < frames; ++i, p += 2 * Bytes) {
        const int l = Scaled<Bytes>(p);
        const int r = Scaled<Bytes>(p + Bytes);
        lhi = std::max(lhi, l);
        llo = std::min(llo, l);
        rhi = std::max(rhi, r);
        rlo = std::min(rlo, r);
    }
    left->max = static_cast<std::int16_t>(lhi);
    left->min = static_cast<std::int16_t>(llo);
    right->max = static_cast<std::int16_t>(rhi);
    right->min = static_cast<std::int16_t>(rlo);
}

// 16-bit data in lanes of 16 samples: even lanes hold the left channel of
// stereo data, so the loop needs no shuffles.
void Scan16(const unsigned char* p, std::int64_t frames, int channels, PeakPair* left, PeakPair* right)
{
    constexpr int kLanes = 16;
    const std::int64_t samples = frames * channels;
    alignas(16) std::int16_t hi[kLanes];
    alignas(16) std::int16_t lo[kLanes];
    std::int64_t i = 0;
#if defined(__SSE2__)
    __m128i hi0 = _mm_set1_epi16(-32768), hi1 = hi0;
    __m128i lo0 = _mm_set1_epi16(32767), lo1 = lo0;
    for (; i + kLanes <= samples; i += kLanes) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i + 16));
        hi0 = _mm_max_epi16(hi0, a);
        hi1 = _mm_max_epi16(hi1, b);
        lo0 = _mm_min_epi16(lo0, a);
        lo1 = _mm_min_epi16(lo1, b);
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(hi), hi0);
    _mm_store_si128(reinterpret_cast<__m128i*>(hi + 8), hi1);
    _mm_store_si128(reinterpret_cast<__m128i*>(lo), lo0);
    _mm_store_si128(reinterpret_cast<__m128i*>(lo + 8), lo1);
#else
    for (int k = 0; k < kLanes; ++k) {
        hi[k] = -32768;
        lo[k] = 32767;
    }
#endif
    for (int k = 0; i < samples; ++i, ++k) {
        std::int16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        hi[k] = std::max(hi[k], v);
        lo[k] = std::min(lo[k], v);
    }
    for (int k = 0; k < kLanes; ++k) {
        PeakPair* pair = channels == 2 && (k & 1) ? right : left;
        pair->max = std::max(pair->max, hi[k]);
        pair->min = std::min(pair->min, lo[k]);
    }
}

template <int Bytes>
void Scan(const unsigned char* p, std::int64_t frames, int channels, PeakPair* left, PeakPair* right)
{
    if (channels == 1)
        ScanMono<Bytes>(p, frames, left);
    else
        ScanStereo<Bytes>(p, frames, left, right);
}

} // namespace

void ScanSampleMinMax(const void* samples, std::int64_t frames, int channels, int bits, PeakPair* left,
                      PeakPair* right)
{
    if (!IsPeakFormatSupported(channels, bits) || frames <= 0)
        return;
    const auto* p = static_cast<const unsigned char*>(samples);
    switch (bits) {
    case 8: Scan<1>(p, frames, channels, left, right); break;
    case 16: Scan16(p, frames, channels, left, right); break;
    case 24: Scan<3>(p, frames, channels, left, right); break;
    default: Scan<4>(p, frames, channels, left, right); break;
    }
}
