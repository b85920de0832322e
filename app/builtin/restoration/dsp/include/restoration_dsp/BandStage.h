// The band stage on each de-noiser channel. The de-noiser holds it in
// pass-through, where it contributes only its delay of 1.5 frames.
#pragma once

#include "restoration_dsp/SampleBuffer.h"

class BandStage {
public:
    // A cleared delay line of 1.5 n samples.
    bool Prepare(int n);
    void Clear();
    // In place: the frame becomes the input of 1.5 frames ago.
    void Process(double* frame, int n);
    void Stop() { processedShare_ = 0.0; }
    int Latency() const { return latency_; }

private:
    CDelay line_;
    int latency_ = 0;
    double processedShare_ = 0.0;
};
