// Importing a Standard MIDI File whose events all share one tick: the time
// per event should stay flat from 100,000 to 1,000,000 events.
#include "midi/SmfImport.h"
#include "midi/SongContainer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {
// One track of n control changes at tick 0 (running status), then its end.
std::vector<uint8_t> SameTickFile(int n)
{
    std::vector<uint8_t> body = {0, 0xB0, 0, 0};
    for (int i = 1; i < n; ++i)
        body.insert(body.end(), {0, static_cast<uint8_t>(i % 120), static_cast<uint8_t>(i / 120 % 128)});
    body.insert(body.end(), {0, 0xFF, 0x2F, 0});
    const auto size = static_cast<uint32_t>(body.size());
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0,
                                 'M', 'T', 'r', 'k', uint8_t(size >> 24), uint8_t(size >> 16),
                                 uint8_t(size >> 8), uint8_t(size)};
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

void BM_ImportSameTickEvents(benchmark::State& state)
{
    const std::vector<uint8_t> file = SameTickFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SongContainer song(true);
        std::string error;
        if (ImportStandardMidiFile(song, file.data(), file.size(), &error) != kSmfImported)
            state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportSameTickEvents)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
} // namespace

BENCHMARK_MAIN();
