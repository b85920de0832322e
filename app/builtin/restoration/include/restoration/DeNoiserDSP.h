// The de-noiser's DSP object: it owns the de-noise engine, maps the seven
// parameters onto it and hands spectra, noise profiles and status to the
// editor. The audio thread copies the display data into its own arrays
// under a lock it only tries (it never waits for the editor); the editor's
// timer copies them again into the record it is given.
#pragma once

#include "builtin/DSP.h"
#include "restoration/DeNoiserDisplay.h"
#include "restoration_dsp/Denoise.h"

#include <atomic>
#include <mutex>
#include <vector>

class DeNoiser_DSP : public GruelDSP {
public:
    DeNoiser_DSP();

    void Prepare(double sampleRate, int numChannels, int maxBlockSize) override;
    void Reset() override;
    void Process(float* const* channels, int numSamples) override;
    void SetHostBypass(bool bypassed) override;
    void SetParameter(int index, float value) override;
    void GetMeterData(float* values) override;
    int GetLatency() const override { return engine_.GetReportedLatency(); }
    int GetNumDataKinds() const override { return 3; }
    int GetDataDelivery(int kind) const override;
    const void* FetchPolledData(int kind) override;
    const void* FetchRequestedData(int kind) override;
    void RequestData(int kind) override;
    double GetMaxSampleRate() const override { return 192000.0; }

    const CDenoise& Engine() const { return engine_; }

private:
    struct DisplayCopy {
        std::vector<double> spectra[2];
        std::vector<double> profiles[2];
        std::vector<double> thresholdWeights;
        std::vector<double> floorShape;
        bool stereo = false;
        int bins = 0;
        double hfLimitHz = 0.0;
        denoiser::StatusRecord status{};
    };
    static void SizeCopy(DisplayCopy& copy);
    // False when the editor held the lock (nothing copied).
    bool Snapshot(bool arrays);
    void CopyArrays(const DisplayCopy& from, DisplayCopy& to) const;

    CDenoise engine_;
    int channels_ = 1;
    std::atomic<bool> spectrumWanted_{true};
    std::atomic<bool> fingerprintWanted_{true};
    // The engine frame whose arrays were copied last (audio thread only).
    long long copiedFrame_ = -1;
    std::mutex displayLock_;
    DisplayCopy live_;
    DisplayCopy shown_;
    denoiser::SpectrumRecord spectrumRecord_{};
    denoiser::StatusRecord statusRecord_{};
    denoiser::FingerprintRecord fingerprintRecord_{};
};
