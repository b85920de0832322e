// The test gain that takes QA_TEST_OPEN_DELAY_MS milliseconds over its open
// (an hour when unset: a plug-in that hangs there), for the waits of a scan
// and of a bridged start.
#include "ShellTestGain.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

AEffectDispatcherProc Inner = nullptr;

intptr_t Dispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (opcode == effOpen) {
        const char* delay = std::getenv("QA_TEST_OPEN_DELAY_MS");
        std::this_thread::sleep_for(std::chrono::milliseconds(delay ? std::atol(delay) : 3600L * 1000));
    }
    return Inner(effect, opcode, index, value, ptr, opt);
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    AEffect* effect = framework::CreateEffect<ShellTestGain>(host);
    if (!effect)
        return nullptr;
    Inner = effect->dispatcher;
    effect->dispatcher = &Dispatcher;
    return effect;
}
