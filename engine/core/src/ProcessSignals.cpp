// The process-wide faders and output meter.
#include <new>

#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/MixerVU.h"

namespace {

// Built on first use (safe from other modules' static initialisers) in static
// storage and never destroyed, so callers on exit paths still find it alive.
template <class T, int Tag>
T* ProcessWide()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const object = new (storage) T;
    return object;
}

}  // namespace

CFaderPan* wpGetFaderPan()
{
    return ProcessWide<CFaderPan, 0>();
}

CFaderPan* wpGetFaderTrim()
{
    return ProcessWide<CFaderPan, 1>();
}

CFaderPan* wpGetInputFaderPan()
{
    return ProcessWide<CFaderPan, 2>();
}

CMixerVU* wpGetMixerOutVU()
{
    return ProcessWide<CMixerVU, 0>();
}
