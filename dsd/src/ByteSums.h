// The cascade's first stage: sums of table entries picked by the bytes of a
// sliding window, eight windows at a time where the processor gathers.
#pragma once

namespace vxdsd {

// out[i] = (sum over even k < groups of table[k x 256 + bytes[i x stride + k]])
//        + (the same sum over odd k), each in increasing k: every form gives
// the same bits for every window, wherever a block puts it.
using ByteSumsFn = void (*)(float* out, const float* table, const unsigned char* bytes, int stride, int groups,
                            int count);

void ByteSumsScalar(float* out, const float* table, const unsigned char* bytes, int stride, int groups, int count);
// Eight windows per gather; needs AVX2.
void ByteSumsAvx2(float* out, const float* table, const unsigned char* bytes, int stride, int groups, int count);
// The form for this processor.
ByteSumsFn ByteSums();

// The same windows summed by multiplying: each byte unpacked to eight +-1
// samples in time order (bit 0 first where lsbFirst, else bit 7), and
// out[i] = the sum over the window's samples of sample x taps[j], each
// window in the same order wherever it falls (eight windows at once or one
// alone). tile holds TapSumsTile(stride, groups) floats on a 32-byte
// boundary. Needs AVX2 and FMA.
void TapSumsFma(float* out, const float* taps, const unsigned char* bytes, int stride, int groups, int count,
                bool lsbFirst, float* tile);
int TapSumsTile(int stride, int groups);

} // namespace vxdsd
