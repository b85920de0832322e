#include "document/PeakFormat.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define QA_SCAN16_AVX2 1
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

// Folds the running maxima and minima into the pair(s) and scans the
// samples from i on one by one; sample i belongs to the left channel when i
// is even or the data is mono.
void FinishScan16(const unsigned char* p, std::int64_t i, std::int64_t samples, int channels, int lhi, int llo,
                  int rhi, int rlo, PeakPair* left, PeakPair* right)
{
    for (; i < samples; ++i) {
        std::int16_t v;
        std::memcpy(&v, p + 2 * i, 2);
        if (channels == 2 && (i & 1)) {
            rhi = std::max<int>(rhi, v);
            rlo = std::min<int>(rlo, v);
        } else {
            lhi = std::max<int>(lhi, v);
            llo = std::min<int>(llo, v);
        }
    }
    left->max = static_cast<std::int16_t>(std::max<int>(left->max, lhi));
    left->min = static_cast<std::int16_t>(std::min<int>(left->min, llo));
    if (channels == 2) {
        right->max = static_cast<std::int16_t>(std::max<int>(right->max, rhi));
        right->min = static_cast<std::int16_t>(std::min<int>(right->min, rlo));
    }
}

#if defined(__SSE2__)
// Lanes 0 and 1 of the folded vectors hold the left and right values of
// 16-bit data whose even lanes are left samples (mono: lane 0 holds all).
inline void FoldLanes(__m128i hi, __m128i lo, int channels, int* lhi, int* llo, int* rhi, int* rlo)
{
    hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 8));
    lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 8));
    hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 4));
    lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 4));
    if (channels == 1) {
        hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 2));
        lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 2));
    }
    *lhi = static_cast<std::int16_t>(_mm_extract_epi16(hi, 0));
    *llo = static_cast<std::int16_t>(_mm_extract_epi16(lo, 0));
    *rhi = static_cast<std::int16_t>(_mm_extract_epi16(hi, 1));
    *rlo = static_cast<std::int16_t>(_mm_extract_epi16(lo, 1));
}

// 16 samples a step: each vector starts at an even sample, so its even
// lanes hold the left channel of stereo data and no shuffles are needed.
void Scan16Sse2(const unsigned char* p, std::int64_t samples, int channels, PeakPair* left, PeakPair* right)
{
    __m128i hi0 = _mm_set1_epi16(-32768), hi1 = hi0;
    __m128i lo0 = _mm_set1_epi16(32767), lo1 = lo0;
    std::int64_t i = 0;
    for (; i + 16 <= samples; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i + 16));
        hi0 = _mm_max_epi16(hi0, a);
        hi1 = _mm_max_epi16(hi1, b);
        lo0 = _mm_min_epi16(lo0, a);
        lo1 = _mm_min_epi16(lo1, b);
    }
    int lhi, llo, rhi, rlo;
    FoldLanes(_mm_max_epi16(hi0, hi1), _mm_min_epi16(lo0, lo1), channels, &lhi, &llo, &rhi, &rlo);
    FinishScan16(p, i, samples, channels, lhi, llo, rhi, rlo, left, right);
}
#endif

#if defined(QA_SCAN16_AVX2)
// The same 32 samples a step, on processors that have AVX2.
__attribute__((target("avx2"))) void Scan16Avx2(const unsigned char* p, std::int64_t samples, int channels,
                                                 PeakPair* left, PeakPair* right)
{
    __m256i hi0 = _mm256_set1_epi16(-32768), hi1 = hi0;
    __m256i lo0 = _mm256_set1_epi16(32767), lo1 = lo0;
    std::int64_t i = 0;
    for (; i + 32 <= samples; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2 * i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2 * i + 32));
        hi0 = _mm256_max_epi16(hi0, a);
        hi1 = _mm256_max_epi16(hi1, b);
        lo0 = _mm256_min_epi16(lo0, a);
        lo1 = _mm256_min_epi16(lo1, b);
    }
    const __m256i hi = _mm256_max_epi16(hi0, hi1);
    const __m256i lo = _mm256_min_epi16(lo0, lo1);
    int lhi, llo, rhi, rlo;
    FoldLanes(_mm_max_epi16(_mm256_castsi256_si128(hi), _mm256_extracti128_si256(hi, 1)),
              _mm_min_epi16(_mm256_castsi256_si128(lo), _mm256_extracti128_si256(lo, 1)), channels, &lhi, &llo,
              &rhi, &rlo);
    FinishScan16(p, i, samples, channels, lhi, llo, rhi, rlo, left, right);
}
#endif

void Scan16(const unsigned char* p, std::int64_t frames, int channels, PeakPair* left, PeakPair* right)
{
    const std::int64_t samples = frames * channels;
#if defined(QA_SCAN16_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        Scan16Avx2(p, samples, channels, left, right);
        return;
    }
#endif
#if defined(__SSE2__)
    Scan16Sse2(p, samples, channels, left, right);
#else
    FinishScan16(p, 0, samples, channels, -32768, 32767, -32768, 32767, left, right);
#endif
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
