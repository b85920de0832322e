// The instrument's VST 2 face: one FluidSynth synthesizer with the chosen
// sound font, fed the host's MIDI and SysEx events at their frames within
// each block, rendering stereo floats.
#include "EventSchedule.h"
#include "SoundFontSetting.h"

#include "vst2/aeffect.h"

#include <algorithm>
#include <cstring>
#include <fluidsynth.h>
#include <string>

namespace {

struct Synth {
    AEffect effect{};
    std::string soundFont;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    double rate = 44100;
    EventSchedule schedule;
};

Synth* Of(AEffect* effect)
{
    return static_cast<Synth*>(effect->object);
}

void Release(Synth* s)
{
    if (s->synth)
        delete_fluid_synth(s->synth);
    if (s->settings)
        delete_fluid_settings(s->settings);
    s->synth = nullptr;
    s->settings = nullptr;
}

// The sound engine sets up its instrument-file layer with its first
// synthesizer and tears it down with its last, after which it cannot be set
// up again in the same process: one idle synthesizer lives for the whole run.
void KeepEngineAlive()
{
    static fluid_settings_t* settings = new_fluid_settings();
    static fluid_synth_t* keeper = settings ? new_fluid_synth(settings) : nullptr;
    (void)keeper;
}

// A synthesizer at the current rate with the sound font loaded; false when the font does not load.
bool Build(Synth* s)
{
    KeepEngineAlive();
    Release(s);
    s->settings = new_fluid_settings();
    if (!s->settings)
        return false;
    fluid_settings_setnum(s->settings, "synth.sample-rate", s->rate);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, s->soundFont.c_str(), 1) == FLUID_FAILED) {
        Release(s);
        return false;
    }
    return true;
}

void Apply(Synth* s, const std::vector<uint8_t>& m)
{
    if (m.empty() || !s->synth)
        return;
    if (m[0] == 0xF0) {
        // The synthesizer takes the message without its framing bytes.
        const size_t end = m.back() == 0xF7 ? m.size() - 1 : m.size();
        if (end > 1)
            fluid_synth_sysex(s->synth, reinterpret_cast<const char*>(m.data() + 1), static_cast<int>(end - 1), nullptr,
                              nullptr, nullptr, 0);
        return;
    }
    const int channel = m[0] & 0x0F, d1 = m.size() > 1 ? m[1] & 0x7F : 0, d2 = m.size() > 2 ? m[2] & 0x7F : 0;
    switch (m[0] & 0xF0) {
    case 0x80: fluid_synth_noteoff(s->synth, channel, d1); break;
    case 0x90:
        if (d2 == 0)
            fluid_synth_noteoff(s->synth, channel, d1);
        else
            fluid_synth_noteon(s->synth, channel, d1, d2);
        break;
    case 0xA0: fluid_synth_key_pressure(s->synth, channel, d1, d2); break;
    case 0xB0: fluid_synth_cc(s->synth, channel, d1, d2); break;
    case 0xC0: fluid_synth_program_change(s->synth, channel, d1); break;
    case 0xD0: fluid_synth_channel_pressure(s->synth, channel, d1); break;
    case 0xE0: fluid_synth_pitch_bend(s->synth, channel, d1 | d2 << 7); break;
    default: break;
    }
}

void Receive(Synth* s, const VstEvents* events)
{
    for (int32_t i = 0; events && i < events->numEvents; ++i) {
        const VstEvent* e = events->events[i];
        if (!e)
            continue;
        if (e->type == kVstMidiType) {
            const auto* midi = reinterpret_cast<const VstMidiEvent*>(e);
            s->schedule.Add(midi->deltaFrames, reinterpret_cast<const uint8_t*>(midi->midiData), 3);
        } else if (e->type == kVstSysExType) {
            const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(e);
            if (sysex->sysexDump && sysex->dumpBytes > 0)
                s->schedule.Add(sysex->deltaFrames, reinterpret_cast<const uint8_t*>(sysex->sysexDump), sysex->dumpBytes);
        }
    }
}

void Render(Synth* s, float* left, float* right, int32_t frames)
{
    if (!s->synth) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    int32_t done = 0;
    for (const ScheduledEvent& e : s->schedule.Take()) {
        const int32_t at = std::min(e.frame, frames);
        if (at > done) {
            fluid_synth_write_float(s->synth, at - done, left, done, 1, right, done, 1);
            done = at;
        }
        Apply(s, e.bytes);
    }
    if (frames > done)
        fluid_synth_write_float(s->synth, frames - done, left, done, 1, right, done, 1);
}

void ProcessReplacing(AEffect* effect, float**, float** outputs, int32_t frames)
{
    Render(Of(effect), outputs[0], outputs[1], frames);
}

void ProcessAccumulating(AEffect* effect, float**, float** outputs, int32_t frames)
{
    std::vector<float> left(frames), right(frames);
    Render(Of(effect), left.data(), right.data(), frames);
    for (int32_t i = 0; i < frames; ++i) {
        outputs[0][i] += left[i];
        outputs[1][i] += right[i];
    }
}

void CopyText(void* ptr, const char* text, size_t room)
{
    std::strncpy(static_cast<char*>(ptr), text, room - 1);
    static_cast<char*>(ptr)[room - 1] = 0;
}

intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float opt)
{
    Synth* s = Of(effect);
    switch (opcode) {
    case effClose:
        Release(s);
        delete s;
        return 1;
    case effSetSampleRate:
        if (opt > 0 && opt != s->rate) {
            s->rate = opt;
            Build(s);
        }
        return 1;
    case effProcessEvents:
        Receive(s, static_cast<const VstEvents*>(ptr));
        return 1;
    case effGetEffectName:
    case effGetProductString:
        CopyText(ptr, "VxSynth_M", 32);
        return 1;
    case effGetVendorString:
        CopyText(ptr, "Brannox", 64);
        return 1;
    case effGetPlugCategory:
        return kPlugCategSynth;
    case effGetVstVersion:
        return kVstVersion;
    case effCanDo:
        return ptr && (std::strcmp(static_cast<const char*>(ptr), "receiveVstEvents") == 0 ||
                       std::strcmp(static_cast<const char*>(ptr), "receiveVstMidiEvent") == 0)
                   ? 1
                   : 0;
    default:
        return 0;
    }
}

void SetParameter(AEffect*, int32_t, float) {}
float GetParameter(AEffect*, int32_t)
{
    return 0.0f;
}

} // namespace

// No instrument without a sound font: the host is told by a missing effect record.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    auto* s = new Synth;
    s->soundFont = ChooseSoundFont();
    if (s->soundFont.empty() || !Build(s)) {
        Release(s);
        delete s;
        return nullptr;
    }
    AEffect& e = s->effect;
    e.magic = kEffectMagic;
    e.dispatcher = Dispatch;
    e.process = ProcessAccumulating;
    e.setParameter = SetParameter;
    e.getParameter = GetParameter;
    e.numPrograms = 0;
    e.numParams = 0;
    e.numInputs = 0;
    e.numOutputs = 2;
    e.flags = effFlagsIsSynth | effFlagsCanReplacing;
    e.ioRatio = 1.0f;
    e.object = s;
    e.uniqueID = ('V' << 24) | ('x' << 16) | ('S' << 8) | 'M';
    e.version = 1;
    e.processReplacing = ProcessReplacing;
    return &e;
}
