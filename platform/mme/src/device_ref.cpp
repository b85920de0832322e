#include "DeviceRef.h"

#include "StreamTable.h"

namespace mme {

bool DeviceFromIdOrHandle(UINT_PTR idOrHandle, bool output, DeviceEntry& device)
{
    // The mapper arrives as a 32-bit or as a pointer-wide -1.
    if (idOrHandle == WAVE_MAPPER || idOrHandle == static_cast<UINT_PTR>(-1))
        return FindDevice(WAVE_MAPPER, output, device);
    if (const auto stream = FindStream(idOrHandle, output)) {
        device = stream->Device();
        return true;
    }
    return idOrHandle <= 0xFFFF && FindDevice(static_cast<UINT>(idOrHandle), output, device);
}

} // namespace mme
