#include "VxWaveCore/WaveOut24Bits.h"

#include <atomic>

namespace {
std::atomic<int> g_waveOut24Bits{0};
}

void wvSetWaveOut24Bits(int allow) { g_waveOut24Bits.store(allow != 0 ? 1 : 0); }

int wvGetWaveOut24Bits() { return g_waveOut24Bits.load(); }
