// An instrument beside the gain: no audio input, MIDI in, two main stereo
// outputs and an auxiliary one, so the host's pins and bus choice show.
#pragma once

#include "public.sdk/source/vst/vstcomponent.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace testsynth3 {

constexpr char kClassName[] = "QA Synth3";
// Every block fills bus b, channel c with: bus 0: level x (c + 1), where the
// level is the last note-on's velocity (0 after a note-off); bus 1: -1;
// bus 2: -2.
constexpr float kSecondBusValue = -1.0f;
constexpr float kAuxBusValue = -2.0f;

} // namespace testsynth3

class TestSynth3Processor : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor {
public:
    static Steinberg::FUnknown* Create(void*);
    static const Steinberg::FUID kId;

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement*, Steinberg::int32,
                                                     Steinberg::Vst::SpeakerArrangement*, Steinberg::int32) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection, Steinberg::int32,
                                                    Steinberg::Vst::SpeakerArrangement& arr) override
    {
        arr = Steinberg::Vst::SpeakerArr::kStereo;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 size) override
    {
        return size == Steinberg::Vst::kSample32 ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup&) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    // A synth rings on: its tail has no end.
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return Steinberg::Vst::kInfiniteTail; }

    OBJ_METHODS(TestSynth3Processor, Component)
    DEFINE_INTERFACES
    DEF_INTERFACE(IAudioProcessor)
    END_DEFINE_INTERFACES(Component)
    REFCOUNT_METHODS(Component)

private:
    float level_ = 0.0f;
};
