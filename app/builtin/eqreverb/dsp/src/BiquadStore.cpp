#include "eqreverb_dsp/BiquadStore.h"

namespace eqreverb_dsp {

void GlideStep(double* current, const double* target, int count, int& glideCount, double step,
               double& denormalOffset)
{
    if (glideCount >= 2) {
        for (int i = 0; i < count; ++i)
            current[i] += (target[i] - current[i] + denormalOffset) * step;
        --glideCount;
        denormalOffset = -denormalOffset;
    } else if (glideCount == 1) {
        for (int i = 0; i < count; ++i)
            current[i] = target[i];
        glideCount = 0;
    } else {
        glideCount = -1;
    }
}

} // namespace eqreverb_dsp
