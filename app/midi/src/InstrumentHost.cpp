#include "midi/InstrumentHost.h"

#include "midi/MidiRender.h"
#include "midi/SongContainer.h"
#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"
#include "shell/AppFolders.h"

#include <algorithm>
#include <cmath>

InstrumentHost::InstrumentHost(SongContainer& song) : song_(song), portChannel_(song.portChannelTable()) {}

InstrumentHost::~InstrumentHost() = default;

std::string InstrumentHost::InstrumentPath()
{
    return GetProgramFolderFilePath("VSTPlugins/VxSynth_M.so");
}

int InstrumentHost::LoadMidiInstrument(int rate)
{
    instance_ = std::make_unique<PluginInstance>(GetPluginHost());
    if (instance_->LoadForSlot(InstrumentPath(), -1, 0) != 0 || !instance_->effect() ||
        !instance_->effect()->processReplacing || instance_->effect()->numOutputs < 2) {
        instance_.reset();
        return kMidiRenderNoInstrument;
    }
    rate_ = rate;
    frames_ = MidiBlockFrames(rate);
    instance_->SetRateAndBlock(static_cast<uint32_t>(rate), frames_);
    blockEndMs = 0;
    blockCounter = 0;
    endFlag = false;
    if (left_.empty()) {
        left_.assign(static_cast<size_t>(frames_) * 2, 0.0f);
        right_.assign(static_cast<size_t>(frames_) * 2, 0.0f);
    }
    return 0;
}

void InstrumentHost::FreeBuffers()
{
    left_.clear();
    right_.clear();
}

int32_t InstrumentHost::FrameOf(const PlayerMessage& message) const
{
    // Where the event falls within the block about to be rendered.
    const double blockStart = (blockCounter - 1) * 250000.0 / 22050.0;
    const long long frame = std::llround((message.milliseconds - blockStart) * rate_ / 1000.0);
    return static_cast<int32_t>(std::clamp<long long>(frame, 0, std::max(frames_ - 1, 0)));
}

void InstrumentHost::SendShort(uint8_t status, uint8_t data1, uint8_t data2, int32_t frame)
{
    if (!instance_)
        return;
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = frame;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    instance_->Dispatch(effProcessEvents, 0, 0, &events, 0.0f);
}

void InstrumentHost::SendExclusive(const std::vector<uint8_t>& message, int32_t frame)
{
    if (!instance_ || message.empty())
        return;
    // The standard SysEx record: the instrument reads the bytes through the pointer.
    std::vector<char> bytes(message.begin(), message.end());
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = sizeof(VstMidiSysexEvent);
    event.deltaFrames = frame;
    event.dumpBytes = static_cast<int32_t>(bytes.size());
    event.sysexDump = bytes.data();
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<VstEvent*>(&event);
    instance_->Dispatch(effProcessEvents, 0, 0, &events, 0.0f);
}

void InstrumentHost::Send(const PlayerMessage& message)
{
    const int code = message.trackCode;
    if (code == kCodeSongEnd) {
        endFlag = true;
        return;
    }
    if (code >= 276)
        return; // tempo reaches the player's clock in the player; measures and chords go nowhere
    if (message.status == kEventUserExclusive) {
        SendExclusive(song_.ReadUserExclusive(message.value16), FrameOf(message));
        return;
    }
    if (message.status == kEventExclusiveData) {
        SendExclusive(ReadExclusiveData(song_, message.value16), FrameOf(message));
        return;
    }
    if (code < 8 || code > 263 || message.status < 0x80)
        return;
    const uint8_t route = portChannel_[code - 8];
    if (route >> 4 != 0)
        return;
    SendShort(static_cast<uint8_t>((message.status & 0xF0) | (route & 0x0F)), message.data1, message.data2,
              FrameOf(message));
}

void InstrumentHost::Process()
{
    if (!instance_)
        return;
    float* outputs[2] = {left_.data(), right_.data()};
    AEffect* effect = instance_->effect();
    effect->processReplacing(effect, nullptr, outputs, frames_);
}
