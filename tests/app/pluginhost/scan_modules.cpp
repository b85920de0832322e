// Modules that test the scan, one built per QA_SCAN_KIND: one that aborts
// when opened, one whose entry never returns, one whose entry ends the
// process, a shell of two sub-plug-ins that opens the one the host asks for,
// a shell whose second sub-plug-in aborts when it is made,
// and a gain that reports a tail of 1 and a latency of the host's rate / 1000.
#include "ShellTestGain.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#define QA_SCAN_CRASH 1
#define QA_SCAN_HANG 2
#define QA_SCAN_EXIT 3
#define QA_SCAN_SHELL 4
#define QA_SCAN_TAIL 5
#define QA_SCAN_SHELL_CRASH 6

#if QA_SCAN_KIND == QA_SCAN_CRASH
class CrashingGain : public ShellTestGain {
public:
    explicit CrashingGain(audioMasterCallback host) : ShellTestGain(host) {}
    void open() override { std::abort(); }
};
QA_VST_ENTRY(CrashingGain)
#elif QA_SCAN_KIND == QA_SCAN_HANG
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    for (;;)
        pause();
}
#elif QA_SCAN_KIND == QA_SCAN_EXIT
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback)
{
    _exit(0);
}
#elif QA_SCAN_KIND == QA_SCAN_SHELL || QA_SCAN_KIND == QA_SCAN_SHELL_CRASH
namespace {
constexpr int32_t kAlpha = vst2::FourCC('S', 'h', 'A', '1');
constexpr int32_t kBeta = vst2::FourCC('S', 'h', 'B', '2');
} // namespace

class ShellOfTwo : public ShellTestGain {
public:
    explicit ShellOfTwo(audioMasterCallback host) : ShellTestGain(host)
    {
        const auto asked = static_cast<int32_t>(host(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f));
#if QA_SCAN_KIND == QA_SCAN_SHELL_CRASH
        if (asked == kBeta)
            std::abort();
#endif
        setInitialDelay(asked == kAlpha ? 10 : asked == kBeta ? 20 : 0);
    }
    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override
    {
        if (opcode == effGetPlugCategory)
            return kPlugCategShell;
        if (opcode == effShellGetNextPlugin) {
            static const char* const kNames[] = {"Alpha", "Beta"};
            static const int32_t kIds[] = {kAlpha, kBeta};
            if (next_ >= 2)
                return 0;
            std::strcpy(static_cast<char*>(ptr), kNames[next_]);
            return kIds[next_++];
        }
        return ShellTestGain::dispatcher(opcode, index, value, ptr, opt);
    }

private:
    int next_ = 0;
};
QA_VST_ENTRY(ShellOfTwo)
#else
class TailGain : public ShellTestGain {
public:
    explicit TailGain(audioMasterCallback host) : ShellTestGain(host) {}
    void open() override
    {
        ShellTestGain::open();
        setInitialDelay(static_cast<int32_t>(HostCall(audioMasterGetSampleRate) / 1000));
    }
    int32_t getGetTailSize() override { return 1; }
};
QA_VST_ENTRY(TailGain)
#endif
