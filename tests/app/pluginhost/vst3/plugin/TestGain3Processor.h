// The test plug-in's processing side on the SDK's component class.
#pragma once

#include "TestGain3Ids.h"

#include "public.sdk/source/vst/vstcomponent.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

class TestGain3Processor : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor {
public:
    static Steinberg::FUnknown* Create(void*);
    static const Steinberg::FUID kId;
    static const Steinberg::FUID kLowerCaseId;

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                    Steinberg::Vst::SpeakerArrangement& arr) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 size) override;
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return testgain3::kLatency; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return 0; }

    OBJ_METHODS(TestGain3Processor, Component)
    DEFINE_INTERFACES
    DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(Component)
    REFCOUNT_METHODS(Component)

private:
    void ReadEvents(Steinberg::Vst::IEventList* events, Steinberg::Vst::IEventList* out);
    testgain3::ComponentState state_{testgain3::kStateMagic, 0.5, 0, 0, -1, 0, 0, 0};
};

// A class of the same name that cannot process: hosts must pass over it.
class TestGain3NoProcessor : public Steinberg::Vst::Component {
public:
    static Steinberg::FUnknown* Create(void*);
    static const Steinberg::FUID kId;
};
