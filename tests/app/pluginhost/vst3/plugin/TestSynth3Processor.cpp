#include "TestSynth3Processor.h"

#include "pluginterfaces/vst/ivstevents.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

const FUID TestSynth3Processor::kId(0x51A70005, 0x11112222, 0x33334444, 0x55556666);

FUnknown* TestSynth3Processor::Create(void*)
{
    return static_cast<IAudioProcessor*>(new TestSynth3Processor);
}

tresult PLUGIN_API TestSynth3Processor::initialize(FUnknown* context)
{
    const tresult result = Component::initialize(context);
    if (result != kResultOk)
        return result;
    audioOutputs.push_back(owned(new AudioBus(STR16("Main Out"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
    audioOutputs.push_back(owned(new AudioBus(STR16("Second Out"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
    audioOutputs.push_back(owned(new AudioBus(STR16("Aux Out"), kAux, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
    eventInputs.push_back(owned(new EventBus(STR16("MIDI In"), kMain, BusInfo::kDefaultActive, 16)));
    return kResultOk;
}

tresult PLUGIN_API TestSynth3Processor::process(ProcessData& data)
{
    if (IEventList* events = data.inputEvents)
        for (int32 i = 0; i < events->getEventCount(); ++i) {
            Event e{};
            if (events->getEvent(i, e) != kResultOk)
                continue;
            if (e.type == Event::kNoteOnEvent)
                level_ = e.noteOn.velocity;
            else if (e.type == Event::kNoteOffEvent)
                level_ = 0.0f;
        }
    for (int32 b = 0; b < data.numOutputs; ++b) {
        AudioBusBuffers& bus = data.outputs[b];
        for (int32 c = 0; c < bus.numChannels; ++c) {
            const float value = b == 0 ? level_ * static_cast<float>(c + 1)
                                       : (b == 1 ? testsynth3::kSecondBusValue : testsynth3::kAuxBusValue);
            for (int32 s = 0; s < data.numSamples; ++s)
                bus.channelBuffers32[c][s] = value;
        }
    }
    return kResultOk;
}
