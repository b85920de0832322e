#include "ByteSums.h"

#include "ProcessorFeatures.h"

#include <immintrin.h>

#include <algorithm>

namespace vxdsd {
namespace {

float WindowSum(const float* table, const unsigned char* window, int groups)
{
    float even = 0, odd = 0;
    int k = 0;
    for (; k + 2 <= groups; k += 2) {
        even += table[k * 256 + window[k]];
        odd += table[(k + 1) * 256 + window[k + 1]];
    }
    if (k < groups)
        even += table[k * 256 + window[k]];
    return even + odd;
}

// The k-th byte of eight windows `stride` apart, as indices. The loads reach
// at most stride - 1 bytes past the eighth window's byte, which the caller
// keeps inside the next window.
__attribute__((target("avx2"))) inline __m256i WindowBytes(const unsigned char* at, int stride, __m256i strided)
{
    const __m256i low = _mm256_set1_epi32(0xFF);
    switch (stride) {
    case 1:
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
    case 2:
        return _mm256_and_si256(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at))), low);
    case 4:
        return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), low);
    default:
        return _mm256_and_si256(_mm256_i32gather_epi32(reinterpret_cast<const int*>(at), strided, 1), low);
    }
}

// The k-th group's entries for eight windows.
__attribute__((target("avx2"))) inline __m256 GroupEntries(const float* table, const unsigned char* at, int k,
                                                           int stride, __m256i strided)
{
    return _mm256_i32gather_ps(table + k * 256, WindowBytes(at + k, stride, strided), 4);
}

} // namespace

void ByteSumsScalar(float* out, const float* table, const unsigned char* bytes, int stride, int groups, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = WindowSum(table, bytes + static_cast<long>(i) * stride, groups);
}

__attribute__((target("avx2"))) void ByteSumsAvx2(float* out, const float* table, const unsigned char* bytes,
                                                  int stride, int groups, int count)
{
    const __m256i strided = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(stride));
    int i = 0;
    // A ninth window after the eight keeps the wide loads inside the bytes.
    for (; i + 8 < count; i += 8) {
        const unsigned char* at = bytes + static_cast<long>(i) * stride;
        __m256 even = _mm256_setzero_ps(), odd = _mm256_setzero_ps();
        int k = 0;
        for (; k + 2 <= groups; k += 2) {
            even = _mm256_add_ps(even, GroupEntries(table, at, k, stride, strided));
            odd = _mm256_add_ps(odd, GroupEntries(table, at, k + 1, stride, strided));
        }
        if (k < groups)
            even = _mm256_add_ps(even, GroupEntries(table, at, k, stride, strided));
        _mm256_storeu_ps(out + i, _mm256_add_ps(even, odd));
    }
    ByteSumsScalar(out + i, table, bytes + static_cast<long>(i) * stride, stride, groups, count - i);
}

namespace {

// Windows per tile: their samples stay in the first-level cache.
constexpr int kTileWindows = 64;

// Eight +-1 samples per byte, in time order.
__attribute__((target("avx2"))) void Unpack(float* x, const unsigned char* bytes, int count, bool lsbFirst)
{
    const __m256i bits =
        lsbFirst ? _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128) : _mm256_setr_epi32(128, 64, 32, 16, 8, 4, 2, 1);
    const __m256 one = _mm256_set1_ps(1.0f), sign = _mm256_set1_ps(-0.0f);
    for (int i = 0; i < count; ++i) {
        const __m256i clear =
            _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(bytes[i]), bits), _mm256_setzero_si256());
        _mm256_store_ps(x + 8 * i, _mm256_or_ps(one, _mm256_and_ps(_mm256_castsi256_ps(clear), sign)));
    }
}

// The lanes of v as ((0 + 1) + (2 + 3)) + ((4 + 5) + (6 + 7)).
__attribute__((target("avx2"))) float LaneSum(__m256 v)
{
    const __m256 pairs = _mm256_hadd_ps(v, v);
    const __m256 quads = _mm256_hadd_ps(pairs, pairs);
    return _mm_cvtss_f32(_mm256_castps256_ps128(quads)) + _mm_cvtss_f32(_mm256_extractf128_ps(quads, 1));
}

// Eight windows' lanes summed as LaneSum does, window j in lane j.
__attribute__((target("avx2"))) __m256 LaneSums(const __m256* v)
{
    const __m256 a = _mm256_hadd_ps(_mm256_hadd_ps(v[0], v[1]), _mm256_hadd_ps(v[2], v[3]));
    const __m256 b = _mm256_hadd_ps(_mm256_hadd_ps(v[4], v[5]), _mm256_hadd_ps(v[6], v[7]));
    return _mm256_add_ps(_mm256_permute2f128_ps(a, b, 0x20), _mm256_permute2f128_ps(a, b, 0x31));
}

// Windows of the tile x (their first at x, `step` floats apart).
__attribute__((target("avx2,fma"))) void TileSums(float* out, const float* taps, const float* x, int step,
                                                  int groups, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const float* w = x + static_cast<long>(i) * step;
        __m256 acc[8];
        for (__m256& a : acc)
            a = _mm256_setzero_ps();
        for (int k = 0; k < groups; ++k) {
            const __m256 t = _mm256_load_ps(taps + 8 * k);
            for (int j = 0; j < 8; ++j)
                acc[j] = _mm256_fmadd_ps(t, _mm256_load_ps(w + j * step + 8 * k), acc[j]);
        }
        _mm256_storeu_ps(out + i, LaneSums(acc));
    }
    for (; i < count; ++i) {
        const float* w = x + static_cast<long>(i) * step;
        __m256 acc = _mm256_setzero_ps();
        for (int k = 0; k < groups; ++k)
            acc = _mm256_fmadd_ps(_mm256_load_ps(taps + 8 * k), _mm256_load_ps(w + 8 * k), acc);
        out[i] = LaneSum(acc);
    }
}

} // namespace

int TapSumsTile(int stride, int groups)
{
    return 8 * ((kTileWindows - 1) * stride + groups);
}

__attribute__((target("avx2,fma"))) void TapSumsFma(float* out, const float* taps, const unsigned char* bytes,
                                                      int stride, int groups, int count, bool lsbFirst, float* tile)
{
    for (int i = 0; i < count; i += kTileWindows) {
        const int windows = std::min(kTileWindows, count - i);
        const unsigned char* at = bytes + static_cast<long>(i) * stride;
        Unpack(tile, at, (windows - 1) * stride + groups, lsbFirst);
        TileSums(out + i, taps, tile, 8 * stride, groups, windows);
    }
}

ByteSumsFn ByteSums()
{
    static const ByteSumsFn form = DetectProcessorFeatures().avx2 ? &ByteSumsAvx2 : &ByteSumsScalar;
    return form;
}

} // namespace vxdsd
