// The built-in drivers and the handles the API gives out for them.
#pragma once

#include "decoder.h"
#include "win32/msacm.h"

#include <vector>

namespace winacm {

struct DriverInfo {
    const char* shortName;
    const char* longName;
    WORD tags[2];
    std::unique_ptr<Decoder> (*make)(const WAVEFORMATEX& source);
};

// The driver an identifier names, or null for an unknown value.
const DriverInfo* DriverFromId(HACMDRIVERID id);
// The driver of an open driver handle, or null when it is not one.
const DriverInfo* DriverFromHandle(HACMDRIVER handle);
bool DriverTakesTag(const DriverInfo& driver, WORD tag);
// The decoder for the source from this driver, or from any when driver is null.
std::unique_ptr<Decoder> MakeDecoder(const DriverInfo* driver, const WAVEFORMATEX& source);

// Largest format record any driver hands out (MS-ADPCM with seven pairs).
inline constexpr DWORD kMaxFormatBytes = sizeof(WAVEFORMATEX) + 32;

} // namespace winacm
