// A CD layout file of 40 MB: 99 tracks on one short WAV file, the rest of the
// bytes either keys no reader asks for inside the track sections, or many
// small sections no reader asks for. Read into a track list, beside one
// plain std::getline pass over the same file's lines (the least any line
// reader does), in the same run. The memory a read takes is the resident
// peak of a run of one case alone (/usr/bin/time -v with a filter): within
// one process the allocator keeps what an earlier read freed.
#include "TempDir.h"

#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWriteDataFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t kFileBytes = 40u << 20;

enum class Filler { KeysInItems, Sections };

void WriteWave(const std::string& path)
{
    const std::uint32_t frames = 44100;
    const std::uint32_t data = frames * 4;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(data);
    out << std::string(data, '\0');
}

struct Layout {
    TempDir dir;
    std::string path = dir.file("big.tls");
};

const Layout& TheLayout(Filler filler)
{
    static Layout keys, sections;
    static bool madeKeys = false, madeSections = false;
    Layout& layout = filler == Filler::KeysInItems ? keys : sections;
    bool& made = filler == Filler::KeysInItems ? madeKeys : madeSections;
    if (made)
        return layout;
    made = true;
    const std::string wave = layout.dir.file("tone.wav");
    WriteWave(wave);
    std::ofstream out(layout.path, std::ios::binary);
    out << "[Version]\nQuorlen CDWriteData Ver=2.0\n[Header]\nCDTitle=Big\nCount=99\n";
    const std::size_t perItem = kFileBytes / 100;
    std::size_t written = 0;
    const std::string pad(96, 'x');
    for (int n = 1; n <= kCdWriteDataMaxItems; ++n) {
        const std::string item = "[Item" + std::to_string(n) + "]\nFileName=" + wave + "\nSongTitle=Track " +
                                 std::to_string(n) + "\nPreGap=2000\nCrossTime=0\n";
        out << item;
        written += item.size();
        if (filler == Filler::KeysInItems)
            for (std::size_t k = 0, bytes = 0; bytes < perItem; ++k) {
                const std::string line = "Unused" + std::to_string(k) + "=" + pad + "\n";
                out << line;
                bytes += line.size();
                written += line.size();
            }
    }
    for (std::size_t s = 0; filler == Filler::Sections && written < kFileBytes; ++s) {
        const std::string section = "[Unused" + std::to_string(s) + "]\nKey=" + pad + "\n";
        out << section;
        written += section.size();
    }
    return layout;
}

void BM_ReadLayout(benchmark::State& state)
{
    const Layout& layout = TheLayout(static_cast<Filler>(state.range(0)));
    for (auto _ : state) {
        CdTrackList list;
        const CdWriteDataResult result = ReadCdWriteDataFile(layout.path, list);
        if (!result.ok || list.Count() != kCdWriteDataMaxItems || !result.problems.empty())
            state.SkipWithError("the layout was not read whole");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileBytes));
}

void BM_PlainLinePass(benchmark::State& state)
{
    const Layout& layout = TheLayout(static_cast<Filler>(state.range(0)));
    for (auto _ : state) {
        std::size_t lines = 0;
        std::ifstream in(layout.path, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFileBytes));
}

// Arg 0: unused keys inside the track sections; 1: unused sections.
BENCHMARK(BM_ReadLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainLinePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
