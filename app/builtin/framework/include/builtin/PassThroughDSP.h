// The signal path of a built-in effect whose own DSP has not been written:
// the audio leaves as it came, with no latency, no meters and no display
// data. It is the one piece an effect swaps for its DSP object.
#pragma once

#include "builtin/DSP.h"

class PassThroughDSP : public GruelDSP {
public:
    void Process(float* const*, int) override {}
};
