#include "ByteSums.h"

#include "ProcessorFeatures.h"

#include <immintrin.h>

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

ByteSumsFn ByteSums()
{
    static const ByteSumsFn form = DetectProcessorFeatures().avx2 ? &ByteSumsAvx2 : &ByteSumsScalar;
    return form;
}

} // namespace vxdsd
