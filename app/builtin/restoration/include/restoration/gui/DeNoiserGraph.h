// The de-noiser's graph: the signal's spectrum (split in two colours at the
// HF limit) and the noise fingerprint (the profile times the sensitivity)
// over a logarithmic frequency grid. Records arrive on the editor's timer
// thread; the layers copy what they need and rebuild their points there,
// and the shared background thread draws them under each layer's lock.
#pragma once

#include "builtin/gui/Display2D.h"
#include "builtin/gui/SpectrumDisplayGrid.h"
#include "restoration/DeNoiserDisplay.h"

#include <functional>
#include <vector>

// Asks the DSP object for the next record of a kind.
using DataRequest = std::function<void(int kind)>;

class DeNoiseFFTGraphicalComponent : public RestoreGraphicalComponentBase {
public:
    static constexpr int kMaxValues = 2048;

    DeNoiseFFTGraphicalComponent();
    void SetDataListener(DataRequest request) { request_ = std::move(request); }
    // Dropped while the points are being rebuilt.
    void SetSpectrum(const denoiser::SpectrumRecord& record);
    void RecomputePoints() override;
    void Draw(juce::Graphics& g) override;

    int LowerCount() const { return static_cast<int>(lower_.size()); }
    int UpperCount() const { return static_cast<int>(upper_.size()); }

private:
    std::vector<double> values_[2];
    std::vector<SamplePoint> lower_, upper_;
    double hfLimit_ = 22050.0;
    int n_ = 1024;
    std::atomic<bool> ready_{true};
    DataRequest request_;
};

class FingerprintGraphicalComponent : public RestoreGraphicalComponentBase {
public:
    static constexpr juce::uint32 kTrackColour = 0xff7cff97;
    static constexpr juce::uint32 kFreezeColour = 0xff7deefe;

    FingerprintGraphicalComponent();
    bool HasProfile() const { return hasProfile_; }
    void SetDataListener(DataRequest request) { request_ = std::move(request); }
    void SetFingerprint(const denoiser::FingerprintRecord& record);
    void SetScale(double sensitivityFactor);
    void SetCurveColour(juce::Colour colour);
    juce::Colour CurveColour() const;
    void RecomputePoints() override;
    void Draw(juce::Graphics& g) override;
    void Rebuild();

private:
    // Channel 0's profile, copied: the drawing thread may rebuild after the next fetch.
    std::vector<double> profile_;
    bool hasProfile_ = false;
    double scale_ = 6.0;
    juce::Colour colour_{juce::Colour::fromRGB(128, 128, 128)};
    DataRequest request_;
};

class GraphComponent : public juce::Component {
public:
    GraphComponent();
    ~GraphComponent() override;

    void SetDisplayData(int kind, const void* record);
    void SetSampleRate(double rate);
    void SetChannelMode(int mode);
    void SetDataListener(DataRequest request);
    void resized() override;

    Display2D& Display() { return display_; }
    DeNoiseFFTGraphicalComponent& Spectrum() { return spectrum_; }
    FingerprintGraphicalComponent& Fingerprint() { return fingerprint_; }

private:
    SpectrumDisplayGrid grid_;
    Display2D display_;
    DeNoiseFFTGraphicalComponent spectrum_;
    FingerprintGraphicalComponent fingerprint_;
    int lastN_ = 1024;
};
