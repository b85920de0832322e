#include "VxWaveCore/CpuCaps.h"

int GetCPUCaps(int type)
{
#if defined(__x86_64__) || defined(__i386__)
    switch (type) {
    case 11: return __builtin_cpu_supports("mmx") ? 1 : 0;
    case 13: return __builtin_cpu_supports("sse") ? 1 : 0;
    case 14: return __builtin_cpu_supports("sse2") ? 1 : 0;
    default: return 0;
    }
#else
    (void)type;
    return 0;
#endif
}

int has3DNow() { return GetCPUCaps(12) != 0 ? 1 : 0; }
