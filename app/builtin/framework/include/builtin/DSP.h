// The signal processing of a built-in effect, apart from JUCE, the host and
// programs. GruelDSP gives every operation a default, so an effect's DSP
// overrides only what it needs.
#pragma once

namespace Soup {

class IDSP_v1 {
public:
    virtual ~IDSP_v1() = default;
    virtual int GetInterfaceVersion() const { return 1; }
    virtual void Prepare(double sampleRate, int numChannels, int maxBlockSize) = 0;
    virtual void Reset() = 0;
    // numSamples of every channel given to Prepare, in place.
    virtual void Process(float* const* channels, int numSamples) = 0;
    virtual void SetHostBypass(bool bypassed) = 0;
    virtual bool GetHostBypass() const = 0;
    // A parameter's value in units.
    virtual void SetParameter(int index, float value) = 0;
    // The effect's meter values; a null buffer is ignored.
    virtual void GetMeterData(float* values) = 0;
    virtual int GetNumDataKinds() const = 0;
    // 0: the kind is polled; 1: delivered on request; else not offered.
    virtual int GetDataDelivery(int kind) const = 0;
    virtual const void* FetchPolledData(int kind) = 0;
    // The requested record once it is ready (the request is then used up).
    virtual const void* FetchRequestedData(int kind) = 0;
    // A request for a record; the editor's integer commands also come here.
    virtual void RequestData(int kind) = 0;
    virtual double GetMaxSampleRate() const = 0;
    virtual int GetMaxChannels() const = 0;
    virtual int GetLatency() const = 0;
    virtual void SetSearchMode(int mode) = 0;
};

class IDSP : public IDSP_v1 {};

} // namespace Soup

class IGruelDSP : public Soup::IDSP {};

class GruelDSP : public IGruelDSP {
public:
    void Prepare(double, int, int) override {}
    void Reset() override {}
    void Process(float* const*, int) override {}
    void SetHostBypass(bool bypassed) override { hostBypass_ = bypassed; }
    bool GetHostBypass() const override { return hostBypass_; }
    void SetParameter(int, float) override {}
    void GetMeterData(float*) override {}
    int GetNumDataKinds() const override { return 0; }
    int GetDataDelivery(int) const override { return 0; }
    const void* FetchPolledData(int) override { return nullptr; }
    const void* FetchRequestedData(int) override { return nullptr; }
    void RequestData(int) override {}
    double GetMaxSampleRate() const override { return 384000.0; }
    int GetMaxChannels() const override { return 2; }
    int GetLatency() const override { return 0; }
    void SetSearchMode(int) override {}

private:
    bool hostBypass_ = false;
};
