// Marks a floor whose bytes stay in the processor's caches between runs, so
// its figure is read as such: a bound for work on cached blocks, not for work
// that streams from memory or disk.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace bench {

// workingBytes: what one run reads and writes.
inline void LabelCacheFloor(benchmark::State& state, std::size_t workingBytes)
{
    const std::size_t kib = (workingBytes + 1023) / 1024;
    state.SetLabel("floor in cache: " + std::to_string(kib) + " KiB touched per run");
}

} // namespace bench
