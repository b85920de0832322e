// The stored form of a biquad both filter units share: denominator terms
// negated and halved, numerator terms prescaled by the design, state at half
// scale; and the coefficient glide from a current towards a target set.
#pragma once

namespace eqreverb_dsp {

struct BiquadState {
    double z1 = 0.0;
    double z2 = 0.0;
};

// One sample through (b0s, b1s, b2s, a1s, a2s).
inline double RunStoredBiquad(const double* c, BiquadState& s, double x)
{
    const double y = 2.0 * (c[0] * x + s.z1);
    s.z1 = c[3] * y + s.z2 + c[1] * x;
    s.z2 = c[2] * x + c[4] * y;
    return y;
}

// One stored biquad of a stereo cascade and the gain after it: both
// channels run on the same coefficients, each with its own state.
struct StereoStage {
    const double* c;
    BiquadState* left;
    BiquadState* right;
    double gain;
};

// One glide step over count coefficients; glideCount -1 is idle.
void GlideStep(double* current, const double* target, int count, int& glideCount, double step,
               double& denormalOffset);

} // namespace eqreverb_dsp
