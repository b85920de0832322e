// Events between the host's VST 2 records and the plug-in's VST 3 events:
// notes, pressure, controllers and pitch bend (as mapped parameters),
// program changes and SysEx in; notes out.
#include "vst3host/VSTHandle.h"

#include <cstring>

using namespace Steinberg;

namespace {

constexpr int32_t kRealtimeFlag = 1; // the VST 2 event's realtime bit
constexpr double kControllerScale = 0.007874015718698502; // 1/127 in single precision
constexpr double kPitchBendScale = 6.103888176768602e-05; // 1/16383

// What follows every host event, byteSize + 8 bytes from its start.
struct HostEventExtension {
    int32_t bus;
    int32_t unused;
    double position;
};

HostEventExtension ExtensionOf(const VstEvent* event)
{
    HostEventExtension extension{};
    std::memcpy(&extension, reinterpret_cast<const uint8_t*>(event) + event->byteSize + 8, sizeof extension);
    return extension;
}

struct OutputSlotExtension {
    int32_t bus;
    int32_t sampleOffset;
    double position;
};

uint8_t VelocityByte(float velocity)
{
    return static_cast<uint8_t>(static_cast<int32_t>(velocity * 127 + 0.4999999) & 0x7F);
}

} // namespace

intptr_t VSTHandle::ProcessEvents(const VstEvents* events)
{
    if (!hasEventInput_ || !events)
        return 0;
    // The record declares two pointers; the host hands numEvents of them.
    VstEvent* const* list = events->events;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const VstEvent* event = list[i];
        if (!event)
            continue;
        const HostEventExtension extension = ExtensionOf(event);
        if (event->type == kVstMidiType) {
            ConvertMidiEvent(*reinterpret_cast<const VstMidiEvent*>(event), extension.bus, extension.position);
        } else if (event->type == kVstSysExType && event->byteSize >= 8) {
            Vst::Event out{};
            out.busIndex = extension.bus;
            out.sampleOffset = event->deltaFrames;
            out.ppqPosition = extension.position;
            out.type = Vst::Event::kDataEvent;
            out.data.type = Vst::DataEvent::kMidiSysEx;
            out.data.size = static_cast<uint32>(event->byteSize - 8);
            out.data.bytes = reinterpret_cast<const uint8*>(event) + 16;
            inputEvents_.addEvent(out);
        }
    }
    return 0;
}

void VSTHandle::ConvertMidiEvent(const VstMidiEvent& event, int32_t bus, double position)
{
    const auto status = static_cast<uint8_t>(event.midiData[0]);
    const int16 channel = status & 0x0F;
    const auto data1 = static_cast<uint8_t>(event.midiData[1]);
    const auto data2 = static_cast<uint8_t>(event.midiData[2]);
    Vst::Event out{};
    out.busIndex = bus;
    out.sampleOffset = event.deltaFrames;
    out.ppqPosition = position;
    out.flags = (event.flags & kRealtimeFlag) ? Vst::Event::kIsLive : 0;

    const auto mapped = [&](int controller, double value) {
        if (bus < 0 || bus >= static_cast<int32_t>(midiTables_.size()))
            return;
        const Vst::ParamID id = midiTables_[static_cast<size_t>(bus)][static_cast<size_t>(channel * 130 + controller)];
        if (id == Vst::kNoParamId)
            return;
        int32 index = 0;
        if (Vst::IParamValueQueue* queue = inputChanges_.addParameterData(id, index))
            queue->addPoint(event.deltaFrames, value, index);
        toController_.Add(id, value, event.deltaFrames);
    };

    switch (status & 0xF0) {
    case 0x80:
        out.type = Vst::Event::kNoteOffEvent;
        out.noteOff = {channel, static_cast<int16>(data1), static_cast<uint8_t>(event.noteOffVelocity) / 127.0f, -1, 0};
        inputEvents_.addEvent(out);
        break;
    case 0x90:
        if (data2 > 0) {
            out.type = Vst::Event::kNoteOnEvent;
            out.noteOn = {channel, static_cast<int16>(data1), static_cast<float>(event.detune), data2 / 127.0f,
                          event.noteLength, -1};
        } else {
            out.type = Vst::Event::kNoteOffEvent;
            out.noteOff = {channel, static_cast<int16>(data1), 0.0f, -1, 0};
        }
        inputEvents_.addEvent(out);
        break;
    case 0xA0:
        out.type = Vst::Event::kPolyPressureEvent;
        out.polyPressure = {channel, static_cast<int16>(data1 & 0x7F), (data2 & 0x7F) / 127.0f, -1};
        inputEvents_.addEvent(out);
        break;
    case 0xB0:
        mapped(data1 & 0x7F, data2 * kControllerScale);
        break;
    case 0xD0:
        mapped(Vst::kAfterTouch, (data1 & 0x7F) * kControllerScale);
        break;
    case 0xE0:
        mapped(Vst::kPitchBend, (((data2 << 7) & 0x3FFF) | (data1 & 0x7F)) * kPitchBendScale);
        break;
    case 0xC0: {
        if (bus < 0 || bus >= static_cast<int32_t>(channelProgramParams_.size()))
            break;
        const int64_t id = channelProgramParams_[static_cast<size_t>(bus)][static_cast<size_t>(channel)];
        const auto info = programParamInfo_.find(static_cast<Vst::ParamID>(id));
        if (id == -1 || info == programParamInfo_.end())
            break;
        const int32 steps = info->second.stepCount;
        if (steps < 1 || data1 > steps)
            break;
        QueueParameterChange(static_cast<Vst::ParamID>(id), static_cast<double>(data1) / steps, event.deltaFrames);
        std::lock_guard<std::mutex> hold(programLock_);
        const size_t entry = static_cast<size_t>(bus * 16 + channel);
        if (entry < programCache_.size())
            programCache_[entry] = data1;
        break;
    }
    default:
        break;
    }
}

void VSTHandle::SendOutputEvents()
{
    if (!outputBuffer_ || outputEvents_.size() == 0)
        return;
    outputBuffer_->numEvents = 0;
    for (int32 i = 0; i < outputEvents_.getEventCount() && outputBuffer_->numEvents < Vst3OutputEventBuffer::kSlots;
         ++i) {
        Vst::Event event{};
        if (outputEvents_.getEvent(i, event) != kResultOk)
            break;
        if (event.type == Vst::Event::kDataEvent && event.data.type == Vst::DataEvent::kMidiSysEx)
            continue;
        uint8_t* slot = outputSlots_[static_cast<size_t>(outputBuffer_->numEvents)].data();
        std::memset(slot, 0, 64);
        auto* midi = reinterpret_cast<VstMidiEvent*>(slot);
        midi->type = kVstMidiType;
        midi->byteSize = 24;
        midi->deltaFrames = event.sampleOffset;
        midi->flags = (event.flags & Vst::Event::kIsLive) ? kRealtimeFlag : 0;
        const OutputSlotExtension extension{event.busIndex, event.sampleOffset, event.ppqPosition};
        std::memcpy(slot + 32, &extension, sizeof extension);
        if (event.type == Vst::Event::kNoteOnEvent) {
            const uint8_t velocity = VelocityByte(event.noteOn.velocity);
            midi->midiData[0] = static_cast<char>((velocity == 0 ? 0x80 : 0x90) | (event.noteOn.channel & 0x0F));
            midi->midiData[1] = static_cast<char>(event.noteOn.pitch & 0x7F);
            midi->midiData[2] = static_cast<char>(velocity);
            midi->detune = static_cast<char>(static_cast<int32_t>(event.noteOn.tuning));
            midi->noteLength = event.noteOn.length;
        } else if (event.type == Vst::Event::kNoteOffEvent) {
            const uint8_t velocity = VelocityByte(event.noteOff.velocity);
            midi->midiData[0] = static_cast<char>(0x80 | (event.noteOff.channel & 0x0F));
            midi->midiData[1] = static_cast<char>(event.noteOff.pitch & 0x7F);
            midi->midiData[2] = static_cast<char>(velocity);
            midi->noteOffVelocity = static_cast<char>(velocity);
        }
        ++outputBuffer_->numEvents;
    }
    outputEvents_.Clear();
    Notify(audioMasterProcessEvents, 0, 0, outputBuffer_.get());
}
