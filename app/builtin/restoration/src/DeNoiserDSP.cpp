#include "restoration/DeNoiserDSP.h"

#include "restoration/DeNoiserDefs.h"

#include <algorithm>
#include <cmath>

using namespace denoiser;

DeNoiser_DSP::DeNoiser_DSP()
{
    SizeCopy(live_);
    SizeCopy(shown_);
    Snapshot(true);
}

void DeNoiser_DSP::SizeCopy(DisplayCopy& copy)
{
    for (int c = 0; c < 2; ++c) {
        copy.spectra[c].assign(kMaxDisplayBins, 0.0);
        copy.profiles[c].assign(kMaxDisplayBins, 0.0);
    }
    copy.thresholdWeights.assign(kMaxDisplayBins, 0.0);
    copy.floorShape.assign(kMaxDisplayBins, 0.0);
}

void DeNoiser_DSP::Prepare(double sampleRate, int numChannels, int maxBlockSize)
{
    channels_ = std::clamp(numChannels, 1, 2);
    engine_.Configure(sampleRate, channels_, maxBlockSize);
    engine_.StopBandStage();
    engine_.SetSmoothing(50.0);
    engine_.SetGainCurve(6.0);
    engine_.SetWeightExponents(0.5, 1.0);
    engine_.SetProfilesValid();
    engine_.Reset();
    engine_.ClearLinkDisplay();
    copiedFrame_ = -1;
    Snapshot(true);
}

void DeNoiser_DSP::Reset()
{
    engine_.Reset();
    engine_.ClearLevels();
}

void DeNoiser_DSP::Process(float* const* channels, int numSamples)
{
    if (numSamples <= 0)
        return;
    if (channels_ == 1)
        engine_.ProcessMono(channels[0], channels[0], numSamples, GetHostBypass());
    else
        engine_.ProcessStereo(channels[0], channels[1], channels[0], channels[1], numSamples, GetHostBypass());
    // While a request waits, each new engine frame is copied for it.
    const long long frame = engine_.FramesProcessed();
    const bool arraysWanted = (spectrumWanted_ || fingerprintWanted_) && frame != copiedFrame_;
    if (Snapshot(arraysWanted) && arraysWanted)
        copiedFrame_ = frame;
}

bool DeNoiser_DSP::Snapshot(bool arrays)
{
    std::unique_lock<std::mutex> lock(displayLock_, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    const DenoiseChannel& first = engine_.Channel(0);
    live_.status.valid = first.Profile().IsValid() ? 1 : 0;
    live_.status.track = first.Profile().IsTracking() ? 1 : 0;
    live_.status.frameLength = engine_.FrameLength();
    live_.status.sensitivityFactor = first.Profile().SensitivityFactor();
    live_.status.attenuationGain = first.AttenuationGain();
    live_.hfLimitHz = first.HFLimit();
    if (!arrays)
        return true;
    const int bins = std::min(engine_.Bins(), kMaxDisplayBins);
    live_.bins = engine_.IsPrepared() ? bins : 0;
    live_.stereo = channels_ == 2;
    const double* spectra[2];
    const double* profiles[2];
    engine_.GetDisplaySpectra(&spectra[0], &spectra[1]);
    engine_.GetDisplayProfiles(&profiles[0], &profiles[1]);
    for (int c = 0; c < 2; ++c) {
        if (spectra[c])
            std::copy(spectra[c], spectra[c] + live_.bins, live_.spectra[c].begin());
        if (profiles[c])
            std::copy(profiles[c], profiles[c] + live_.bins, live_.profiles[c].begin());
    }
    if (engine_.IsPrepared()) {
        std::copy(first.ThresholdWeights(), first.ThresholdWeights() + live_.bins, live_.thresholdWeights.begin());
        std::copy(first.FloorShape(), first.FloorShape() + live_.bins, live_.floorShape.begin());
    }
    return true;
}

void DeNoiser_DSP::CopyArrays(const DisplayCopy& from, DisplayCopy& to) const
{
    const auto n = static_cast<std::ptrdiff_t>(from.bins);
    for (int c = 0; c < 2; ++c) {
        std::copy(from.spectra[c].begin(), from.spectra[c].begin() + n, to.spectra[c].begin());
        std::copy(from.profiles[c].begin(), from.profiles[c].begin() + n, to.profiles[c].begin());
    }
    std::copy(from.thresholdWeights.begin(), from.thresholdWeights.begin() + n, to.thresholdWeights.begin());
    std::copy(from.floorShape.begin(), from.floorShape.begin() + n, to.floorShape.begin());
    to.bins = from.bins;
    to.stereo = from.stereo;
}

void DeNoiser_DSP::SetHostBypass(bool bypassed)
{
    GruelDSP::SetHostBypass(bypassed);
    engine_.SetBypass(bypassed);
}

void DeNoiser_DSP::SetParameter(int index, float value)
{
    const double v = value;
    switch (index) {
    case kDeNoiserInputTrim: engine_.SetInputGain(static_cast<float>(std::pow(10.0, v / 20.0))); break;
    case kDeNoiserOutputTrim: engine_.SetOutputGain(static_cast<float>(std::pow(10.0, v / 20.0))); break;
    case kDeNoiserEffectIn: engine_.SetEffectIn(v >= 0.5); break;
    case kDeNoiserSensitivity: engine_.SetSensitivity(v); break;
    case kDeNoiserAttenuation: engine_.SetAttenuation(v); break;
    case kDeNoiserHFLimit: engine_.SetHFLimit(v * 1000.0); break;
    case kDeNoiserMode: engine_.SetTrack(v < 0.5); break;
    default: break;
    }
}

void DeNoiser_DSP::GetMeterData(float* values)
{
    if (!values)
        return;
    engine_.GetLevels(values);
    engine_.ClearLevels();
}

int DeNoiser_DSP::GetDataDelivery(int kind) const
{
    switch (kind) {
    case kStatusData: return 0;
    case kSpectrumData:
    case kFingerprintData: return 1;
    default: return -1;
    }
}

const void* DeNoiser_DSP::FetchPolledData(int kind)
{
    if (kind != kStatusData)
        return nullptr;
    std::lock_guard<std::mutex> lock(displayLock_);
    statusRecord_ = live_.status;
    return &statusRecord_;
}

const void* DeNoiser_DSP::FetchRequestedData(int kind)
{
    if (kind == kSpectrumData) {
        if (!spectrumWanted_.exchange(false))
            return nullptr;
        std::lock_guard<std::mutex> lock(displayLock_);
        CopyArrays(live_, shown_);
        spectrumRecord_.spectra[0] = shown_.bins ? shown_.spectra[0].data() : nullptr;
        spectrumRecord_.spectra[1] = shown_.bins && shown_.stereo ? shown_.spectra[1].data() : nullptr;
        spectrumRecord_.hfLimitHz = live_.hfLimitHz;
        spectrumRecord_.frameLength = live_.status.frameLength;
        return &spectrumRecord_;
    }
    if (kind == kFingerprintData) {
        if (!fingerprintWanted_.exchange(false))
            return nullptr;
        std::lock_guard<std::mutex> lock(displayLock_);
        CopyArrays(live_, shown_);
        fingerprintRecord_.profiles[0] = shown_.bins ? shown_.profiles[0].data() : nullptr;
        fingerprintRecord_.profiles[1] = shown_.bins && shown_.stereo ? shown_.profiles[1].data() : nullptr;
        fingerprintRecord_.thresholdWeights = shown_.thresholdWeights.data();
        fingerprintRecord_.floorShape = shown_.floorShape.data();
        return &fingerprintRecord_;
    }
    return nullptr;
}

void DeNoiser_DSP::RequestData(int kind)
{
    if (kind == kSpectrumData)
        spectrumWanted_ = true;
    else if (kind == kFingerprintData)
        fingerprintWanted_ = true;
}
