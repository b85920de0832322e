// waveOutOpen and waveInOpen: the checks, the back end's answer, and the
// handle of a device that opened.
#pragma once

#include "win32/mmeapi.h"

namespace mme {

MMRESULT OpenDevice(bool output, DWORD_PTR* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);

} // namespace mme
