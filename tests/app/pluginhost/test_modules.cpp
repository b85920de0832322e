// Modules that test the host's refusals and its delay line, one built per
// QA_MODULE_KIND: a gain with 64 frames of latency, an instrument, an entry
// that gives no effect, an effect record with a wrong magic, and a module
// with no entry at all; and for the bridge's files a gain whose programs
// travel as parameter values, and one whose chunks are broken (a negative
// program size, no bank at all); and a gain that takes its time over every
// block, for renders still running when they are stopped.
#include "ShellTestGain.h"

#define QA_KIND_LATENCY 1
#define QA_KIND_INSTRUMENT 2
#define QA_KIND_NULL 3
#define QA_KIND_BAD_MAGIC 4
#define QA_KIND_NO_ENTRY 5
#define QA_KIND_VALUES 6
#define QA_KIND_BROKEN_CHUNK 7
#define QA_KIND_SLOW 8
#define QA_KIND_HUGE_STATE 9

#if QA_MODULE_KIND == QA_KIND_LATENCY
class LatencyGain : public ShellTestGain {
public:
    explicit LatencyGain(audioMasterCallback host) : ShellTestGain(host) { setInitialDelay(64); }
};
QA_VST_ENTRY(LatencyGain)
#elif QA_MODULE_KIND == QA_KIND_INSTRUMENT
class InstrumentGain : public ShellTestGain {
public:
    explicit InstrumentGain(audioMasterCallback host) : ShellTestGain(host) { isSynth(); }
};
QA_VST_ENTRY(InstrumentGain)
#elif QA_MODULE_KIND == QA_KIND_VALUES
// The shell sets the chunk flag once it is built, so it is taken off here.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    AEffect* effect = framework::CreateEffect<ShellTestGain>(host);
    if (effect)
        effect->flags &= ~effFlagsProgramChunks;
    return effect;
}
#elif QA_MODULE_KIND == QA_KIND_BROKEN_CHUNK
class BrokenChunkGain : public ShellTestGain {
public:
    explicit BrokenChunkGain(audioMasterCallback host) : ShellTestGain(host) {}
    int32_t getChunk(void** data, bool isPreset) override
    {
        static char byte = 0;
        *data = isPreset ? &byte : nullptr;
        return -4;
    }
};
QA_VST_ENTRY(BrokenChunkGain)
#elif QA_MODULE_KIND == QA_KIND_HUGE_STATE
// Claims a chunk larger than a state block can say; a host that copied it
// would read far past the few bytes behind it.
class HugeStateGain : public ShellTestGain {
public:
    explicit HugeStateGain(audioMasterCallback host) : ShellTestGain(host) {}
    int32_t getChunk(void** data, bool) override
    {
        static char bytes[16] = {};
        *data = bytes;
        return 0x7FFFFFF8;
    }
};
QA_VST_ENTRY(HugeStateGain)
#elif QA_MODULE_KIND == QA_KIND_SLOW
#include <chrono>
#include <thread>
// A heavy effect: 20 ms per block, whatever the machine.
class SlowGain : public ShellTestGain {
public:
    explicit SlowGain(audioMasterCallback host) : ShellTestGain(host) {}

protected:
    void ProcessBlock(float** inputs, float** outputs, int32_t frames) override
    {
        ShellTestGain::ProcessBlock(inputs, outputs, frames);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};
QA_VST_ENTRY(SlowGain)
#elif QA_MODULE_KIND == QA_KIND_NULL
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    return nullptr;
}
#elif QA_MODULE_KIND == QA_KIND_BAD_MAGIC
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    static AEffect effect{};
    effect.magic = vst2::FourCC('N', 'o', 'p', 'e');
    return &effect;
}
#else
extern "C" __attribute__((visibility("default"))) int NotAnEntry()
{
    return 0;
}
#endif
