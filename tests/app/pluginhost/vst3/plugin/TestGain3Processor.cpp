// Gain with a side-chain input that is ignored, MIDI in (counted, and each
// note echoed to the event output) and a state the tests can read.
#include "TestGain3Processor.h"

#include "TestGain3Controller.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

const FUID TestGain3Processor::kId(0x51A70001, 0x11112222, 0x33334444, 0x55556666);
const FUID TestGain3Processor::kLowerCaseId(0x51A70004, 0x11112222, 0x33334444, 0x55556666);
const FUID TestGain3NoProcessor::kId(0x51A70003, 0x11112222, 0x33334444, 0x55556666);

FUnknown* TestGain3Processor::Create(void*)
{
    return static_cast<IAudioProcessor*>(new TestGain3Processor);
}

FUnknown* TestGain3NoProcessor::Create(void*)
{
    return static_cast<IComponent*>(new TestGain3NoProcessor);
}

tresult PLUGIN_API TestGain3Processor::initialize(FUnknown* context)
{
    const tresult result = Component::initialize(context);
    if (result != kResultOk)
        return result;
    setControllerClass(TestGain3Controller::kId);
    audioInputs.push_back(owned(new AudioBus(STR16("Main In"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
    audioInputs.push_back(owned(new AudioBus(STR16("Side Chain"), kAux, 0, SpeakerArr::kStereo)));
    audioOutputs.push_back(owned(new AudioBus(STR16("Main Out"), kMain, BusInfo::kDefaultActive, SpeakerArr::kStereo)));
    eventInputs.push_back(owned(new EventBus(STR16("MIDI In"), kMain, BusInfo::kDefaultActive, 16)));
    eventOutputs.push_back(owned(new EventBus(STR16("MIDI Out"), kMain, BusInfo::kDefaultActive, 16)));
    return kResultOk;
}

tresult PLUGIN_API TestGain3Processor::setState(IBStream* state)
{
    testgain3::ComponentState read{};
    int32 got = 0;
    if (!state || state->read(&read, sizeof read, &got) != kResultOk || got != sizeof read ||
        read.magic != testgain3::kStateMagic)
        return kResultFalse;
    state_ = read;
    return kResultOk;
}

tresult PLUGIN_API TestGain3Processor::getState(IBStream* state)
{
    int32 written = 0;
    return state && state->write(&state_, sizeof state_, &written) == kResultOk && written == sizeof state_ ? kResultOk
                                                                                                          : kResultFalse;
}

tresult PLUGIN_API TestGain3Processor::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                          SpeakerArrangement* outputs, int32 numOuts)
{
    for (int32 i = 0; i < numIns; ++i)
        if (inputs[i] != SpeakerArr::kStereo)
            return kResultFalse;
    for (int32 i = 0; i < numOuts; ++i)
        if (outputs[i] != SpeakerArr::kStereo)
            return kResultFalse;
    return kResultOk;
}

tresult PLUGIN_API TestGain3Processor::getBusArrangement(BusDirection, int32, SpeakerArrangement& arr)
{
    arr = SpeakerArr::kStereo;
    return kResultOk;
}

tresult PLUGIN_API TestGain3Processor::canProcessSampleSize(int32 size)
{
    return size == kSample32 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API TestGain3Processor::setupProcessing(ProcessSetup& setup)
{
    return setup.symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

void TestGain3Processor::ReadEvents(IEventList* events, IEventList* out)
{
    if (!events)
        return;
    for (int32 i = 0; i < events->getEventCount(); ++i) {
        Event e{};
        if (events->getEvent(i, e) != kResultOk)
            continue;
        if (e.type == Event::kNoteOnEvent) {
            ++state_.notes;
            state_.lastPitch = e.noteOn.pitch;
            state_.lastVelocityMilli = static_cast<int>(e.noteOn.velocity * 1000.0f + 0.5f);
            if (out)
                out->addEvent(e);
        } else if (e.type == Event::kNoteOffEvent) {
            state_.lastPitch = e.noteOff.pitch;
            state_.lastVelocityMilli = -static_cast<int>(e.noteOff.velocity * 1000.0f + 0.5f);
            if (out)
                out->addEvent(e);
        } else if (e.type == Event::kDataEvent) {
            state_.sysexBytes += static_cast<int>(e.data.size);
        }
    }
}

tresult PLUGIN_API TestGain3Processor::process(ProcessData& data)
{
    if (IParameterChanges* changes = data.inputParameterChanges) {
        for (int32 i = 0; i < changes->getParameterCount(); ++i) {
            IParamValueQueue* queue = changes->getParameterData(i);
            int32 offset = 0;
            ParamValue value = 0;
            if (!queue || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
                continue;
            if (queue->getParameterId() == testgain3::kGain)
                state_.gain = value;
            else if (queue->getParameterId() == testgain3::kMode)
                state_.mode = static_cast<int>(value * 2 + 0.5);
            else if (queue->getParameterId() == testgain3::kBypass)
                state_.bypass = value >= 0.5 ? 1 : 0;
        }
    }
    ReadEvents(data.inputEvents, data.outputEvents);
    if (data.numInputs < 1 || data.numOutputs < 1)
        return kResultOk;
    const float factor = state_.bypass ? 1.0f : static_cast<float>(state_.gain * 2.0);
    AudioBusBuffers& in = data.inputs[0];
    AudioBusBuffers& out = data.outputs[0];
    for (int32 c = 0; c < out.numChannels && c < in.numChannels; ++c)
        for (int32 s = 0; s < data.numSamples; ++s)
            out.channelBuffers32[c][s] = in.channelBuffers32[c][s] * factor;
    if (IParameterChanges* outChanges = data.outputParameterChanges) {
        int32 index = 0;
        if (IParamValueQueue* queue = outChanges->addParameterData(testgain3::kMeter, index))
            queue->addPoint(0, factor / 2.0, index);
    }
    return kResultOk;
}
