// The display records the de-noiser's DSP object hands to its editor. The
// arrays they point to belong to the DSP object, not the engine: they are
// copies sized for the largest frame, so a re-preparation (a new rate while
// the editor is open) never frees what a record points to. A record stays
// valid until the next fetch of its kind.
#pragma once

namespace denoiser {

inline constexpr int kMaxDisplayBins = 2049;

enum DataKind : int { kSpectrumData = 0, kStatusData = 1, kFingerprintData = 2 };

struct SpectrumRecord {
    const double* spectra[2];  // channel 0, channel 1 or null; N + 1 bins from 0 Hz to half the rate
    double hfLimitHz;          // channel 0's
    int frameLength;           // N
};

struct StatusRecord {
    int valid;
    int track;
    int frameLength;
    double sensitivityFactor;
    double attenuationGain;
};

struct FingerprintRecord {
    const double* profiles[2];  // channel 0, channel 1 or null
    const double* thresholdWeights;
    const double* floorShape;
};

} // namespace denoiser
