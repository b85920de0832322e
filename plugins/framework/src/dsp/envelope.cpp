#include <cmath>

#include "framework/dsp/Envelope.h"

namespace framework {

void EnvelopeDetector::UpdateCoef() { coefficient_ = std::exp(-1000.0 / (time_ * 1.44 * sampleRate_)); }

}  // namespace framework
