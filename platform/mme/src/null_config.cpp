#include "NullConfig.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace mme {

namespace {

struct NullState {
    std::mutex mutex;
    NullSettings settings;
    std::uint64_t virtualUs = 0;
    std::vector<NULLDEVICEATTEMPT> attempts;
    bool systemHidden = false;
};

bool Matches(const NullRule& rule, UINT direction, const WAVEFORMATEX& format)
{
    return (rule.directions & direction) != 0 && (rule.tag == 0 || rule.tag == format.wFormatTag) &&
           (rule.rate == 0 || rule.rate == format.nSamplesPerSec) &&
           (rule.bits == 0 || rule.bits == format.wBitsPerSample) &&
           (rule.channels == 0 || rule.channels == format.nChannels);
}

// Never destroyed: device threads may still read it at process exit.
NullState& State()
{
    static NullState* state = [] {
        auto* fresh = new NullState;
        const char* devices = std::getenv("QA_AUDIO_DEVICES");
        fresh->systemHidden = devices != nullptr && std::strcmp(devices, "null") == 0;
        // A script that does not parse is ignored as a whole.
        if (const char* script = std::getenv("QA_NULL_AUDIO"))
            ParseNullScript(script, fresh->settings);
        return fresh;
    }();
    return *state;
}

} // namespace

NullSettings GetNullSettings()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void ModifyNullSettings(const std::function<void(NullSettings&)>& change)
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    change(state.settings);
}

NullRuntime GetNullRuntime()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    const NullSettings& s = state.settings;
    const bool lost = s.noDriver == NULLNODRIVER_LOST;
    return {s.clock,
            s.delayMs,
            lost && (s.noDriverDirections & NULLDIR_OUTPUT) != 0,
            lost && (s.noDriverDirections & NULLDIR_INPUT) != 0,
            s.signal,
            s.frequency};
}

MMRESULT NullOpenAnswer(UINT direction, const WAVEFORMATEX& format, bool parsed)
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    const NullSettings& s = state.settings;
    if (s.noDriver == NULLNODRIVER_OPEN && (s.noDriverDirections & direction) != 0)
        return MMSYSERR_NODRIVER;
    for (const NullRule& rule : s.rules)
        if (Matches(rule, direction, format))
            return rule.answer;
    return parsed ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

std::uint64_t VirtualMicroseconds()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    return state.virtualUs;
}

void AdvanceVirtualMicroseconds(std::uint64_t microseconds)
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    state.virtualUs += microseconds;
}

void LogNullAttempt(const NULLDEVICEATTEMPT& attempt)
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.attempts.size() < NULLDEVICE_MAX_ATTEMPTS)
        state.attempts.push_back(attempt);
}

std::vector<NULLDEVICEATTEMPT> NullAttempts()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    return state.attempts;
}

void ClearNullAttempts()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    state.attempts.clear();
}

bool SystemDevicesHidden()
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    return state.systemHidden;
}

void SetSystemDevicesHidden(bool hidden)
{
    NullState& state = State();
    std::lock_guard lock(state.mutex);
    state.systemHidden = hidden;
}

} // namespace mme
