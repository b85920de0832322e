// Moving one frame's pair of integer samples between bit depths and channel
// counts, as the document renders and writes them.
#pragma once

// The signed range of a sample depth: 8, 16, 24 or 32 bits (other depths are
// treated as 32 bits).
int SampleMinimum(int bits);
int SampleMaximum(int bits);
int ClampSample(long long value, int bits);

// Signed values (8-bit re-centred on 0) of the source depth in; target values
// out, 8-bit targets as unsigned storage (offset 128). Depths are scaled by
// 2^(target - 1) / 2^(source - 1), truncated toward zero and clamped (a
// 32-bit target is not clamped). When the channel counts differ, a stereo
// target takes the left value twice and a mono target the truncated average.
void ConvertSamplePairBits(int left, int right, int* outLeft, int* outRight, int sourceBits, int sourceChannels,
                           int targetBits, int targetChannels);
