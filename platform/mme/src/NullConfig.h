// The null device's script, its virtual clock and its log of opens: one per
// process, read from the environment on first use.
#pragma once

#include "win32/nulldevice.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mme {

struct NullRule {
    UINT directions;
    WORD tag;
    DWORD rate;
    WORD bits;
    WORD channels;
    MMRESULT answer;
};

struct NullSettings {
    UINT clock = NULLCLOCK_REALTIME;
    DWORD delayMs = 0;
    UINT noDriver = NULLNODRIVER_NONE;
    UINT noDriverDirections = NULLDIR_BOTH;
    UINT signal = NULLSIGNAL_SILENCE;
    DWORD frequency = 1000;
    std::vector<NullRule> rules;
};

// What a running null device needs, without the rules.
struct NullRuntime {
    UINT clock;
    DWORD delayMs;
    bool lostOutput;
    bool lostInput;
    UINT signal;
    DWORD frequency;
};

NullSettings GetNullSettings();
// Changes the settings in one step.
void ModifyNullSettings(const std::function<void(NullSettings&)>& change);
NullRuntime GetNullRuntime();

// The answer of an open: no driver first, then the first matching rule, then
// WAVERR_BADFORMAT for a format the device cannot run (parsed false).
MMRESULT NullOpenAnswer(UINT direction, const WAVEFORMATEX& format, bool parsed);

std::uint64_t VirtualMicroseconds();
void AdvanceVirtualMicroseconds(std::uint64_t microseconds);

void LogNullAttempt(const NULLDEVICEATTEMPT& attempt);
std::vector<NULLDEVICEATTEMPT> NullAttempts();
void ClearNullAttempts();

bool SystemDevicesHidden();
void SetSystemDevicesHidden(bool hidden);

// The script syntax of NullDevice_Configure, applied onto `settings`.
bool ParseNullScript(const char* script, NullSettings& settings);

} // namespace mme
