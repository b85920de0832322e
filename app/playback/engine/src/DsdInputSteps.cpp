#include "DsdInputSteps.h"

#include <cstring>

void SplitDsdSteps(const unsigned char* steps, int bytesPerStep, int bytes, unsigned char* left,
                   unsigned char* right)
{
    if (bytesPerStep == 1) {
        for (int i = 0; i < bytes; ++i) {
            left[i] = steps[2 * i];
            right[i] = steps[2 * i + 1];
        }
        return;
    }
    for (int i = 0; i < bytes; ++i) {
        const int step = i / bytesPerStep;
        const int within = i % bytesPerStep;
        const unsigned char* at = steps + 2 * step * bytesPerStep + within;
        left[i] = at[0];
        right[i] = at[bytesPerStep];
    }
}
