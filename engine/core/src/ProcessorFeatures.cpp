#include "VxWaveCore/ProcessorFeatures.h"

#include <atomic>

#include "VxWaveCore/CpuCaps.h"

namespace {
std::atomic<int> g_hasMmx{0};
}

int ProbeProcessorFeatures()
{
    g_hasMmx.store(GetCPUCaps(11) != 0 ? 1 : 0);
    return g_hasMmx.load();
}

int ProcessorHasMmx() { return g_hasMmx.load(); }
