// The one-bit input ring hands out steps: per step the left channel's one or
// two bytes, then the right channel's. Recording and metering want each
// channel's bytes in a run of their own.
#pragma once

// The first `bytes` bytes of each channel into `left` and `right`, in time order.
void SplitDsdSteps(const unsigned char* steps, int bytesPerStep, int bytes, unsigned char* left,
                   unsigned char* right);
