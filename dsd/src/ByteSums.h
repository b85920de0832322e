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

} // namespace vxdsd
