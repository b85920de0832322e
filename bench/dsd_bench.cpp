// DSD conversions, on one core and on all cores. DSD to PCM: a 10-minute
// DSD64 stereo DSF file to 24-bit PCM at each rate from 44.1 to 384 kHz, ours in
// this process against FFmpeg as a child process in the same run, both
// writing a raw PCM file; for both the cost of a 1-second file of the same
// kind is taken off, so that FFmpeg's start-up and our set-up do not count.
// On one core both run on the core named by DSD_BENCH_CORE (default: the
// first this process may use); the processor time counted is that of all
// threads of this process, or of the child. PCM to DSD: 30 seconds of
// 44.1 kHz 16-bit stereo PCM to a DSD64 DSF file; the PCM to DSD
// interpolation kernel in each of its forms.
#include "InterpolationPlan.h"
#include "Kernels.h"
#include "VxDSD/VxDSD.h"

#include "TempDir.h"

#include "win32/files.h"
#include "win32/mmreg.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double Seconds = 30.0;
constexpr int DsdRate = 2822400;
// DSF blocks per channel: 60 tiles of 864 (10.03 s each) make the long file.
constexpr int TileBlocks = 864;
constexpr int LongTiles = 60;
constexpr int ShortBlocks = 87; // 1.01 s

struct Media {
    TempDir dir;
    std::string pcm;
    std::string longDsf, shortDsf;
    double longSeconds = 0, shortSeconds = 0;
    std::int64_t pcmBytes = 0;
    bool ok = false;
};

void Put(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// A DSF file of `blocks` 4096-byte blocks per channel, cut from the tile over and over.
void WriteDsf(const std::string& path, const std::string& tile, std::int64_t blocks)
{
    const std::uint64_t data = static_cast<std::uint64_t>(blocks) * 2 * 4096;
    std::string header = "DSD ";
    Put(header, 28, 8);
    Put(header, 28 + 52 + 12 + data, 8);
    Put(header, 0, 8);
    header += "fmt ";
    Put(header, 52, 8);
    for (std::uint64_t v : {1, 0, 2, 2, DsdRate, 1})
        Put(header, v, 4);
    Put(header, static_cast<std::uint64_t>(blocks) * 4096 * 8, 8);
    Put(header, 4096, 4);
    Put(header, 0, 4);
    header += "data";
    Put(header, 12 + data, 8);
    std::ofstream f(path, std::ios::binary);
    f.write(header.data(), static_cast<std::streamsize>(header.size()));
    const std::int64_t tileBlocks = static_cast<std::int64_t>(tile.size() / (2 * 4096));
    for (std::int64_t b = 0; b < blocks; b += tileBlocks)
        f.write(tile.data(), static_cast<std::streamsize>(std::min(tileBlocks, blocks - b) * 2 * 4096));
}

// Two tones through a plain second-order loop, as DSF block groups (LSB first).
std::string DsdTile()
{
    std::string tile(static_cast<std::size_t>(TileBlocks) * 2 * 4096, '\0');
    for (int c = 0; c < 2; ++c) {
        double i1 = 0, i2 = 0, y = 0;
        const double hz = c == 0 ? 440.0 : 660.0;
        for (std::int64_t n = 0; n < static_cast<std::int64_t>(TileBlocks) * 4096 * 8; ++n) {
            i1 += 0.4 * std::sin(2 * M_PI * hz * static_cast<double>(n) / DsdRate) - y;
            i2 += i1 - y;
            y = i2 >= 0 ? 1.0 : -1.0;
            if (y > 0) {
                const std::int64_t byte = n / 8, block = byte / 4096;
                tile[static_cast<std::size_t>((block * 2 + c) * 4096 + byte % 4096)] |= static_cast<char>(1 << (n % 8));
            }
        }
    }
    return tile;
}

const Media& TestMedia()
{
    static Media m;
    static bool made = false;
    if (made)
        return m;
    made = true;
    const std::size_t frames = static_cast<std::size_t>(Seconds * 44100);
    std::vector<std::int16_t> pcm(2 * frames);
    for (std::size_t n = 0; n < frames; ++n) {
        pcm[2 * n] = static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(n) / 44100));
        pcm[2 * n + 1] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 660.0 * static_cast<double>(n) / 44100));
    }
    m.pcm = m.dir.file("tone.pcm");
    WriteAllBytes(m.pcm, std::vector<unsigned char>(reinterpret_cast<unsigned char*>(pcm.data()),
                                                    reinterpret_cast<unsigned char*>(pcm.data() + pcm.size())));
    m.pcmBytes = static_cast<std::int64_t>(pcm.size() * 2);
    const std::string tile = DsdTile();
    m.longDsf = m.dir.file("long.dsf");
    m.shortDsf = m.dir.file("short.dsf");
    WriteDsf(m.longDsf, tile, static_cast<std::int64_t>(TileBlocks) * LongTiles);
    WriteDsf(m.shortDsf, tile, ShortBlocks);
    m.longSeconds = static_cast<double>(TileBlocks) * LongTiles * 4096 * 8 / DsdRate;
    m.shortSeconds = static_cast<double>(ShortBlocks) * 4096 * 8 / DsdRate;
    m.ok = true;
    return m;
}

// Runs the body (and the children it starts) on `count` cores, or on all
// (0). One core is DSD_BENCH_CORE or the first this process may use; more
// are the first ones it may use.
class Cores {
public:
    explicit Cores(long count)
    {
        sched_getaffinity(0, sizeof m_all, &m_all);
        if (count <= 0)
            return;
        cpu_set_t chosen;
        CPU_ZERO(&chosen);
        const char* core = std::getenv("DSD_BENCH_CORE");
        if (count == 1 && core && *core)
            CPU_SET(std::atoi(core), &chosen);
        for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&chosen) < count; ++c)
            if (CPU_ISSET(c, &m_all))
                CPU_SET(c, &chosen);
        m_ok = sched_setaffinity(0, sizeof chosen, &chosen) == 0;
    }
    ~Cores() { sched_setaffinity(0, sizeof m_all, &m_all); }
    bool Ok() const { return m_ok; }

private:
    cpu_set_t m_all;
    bool m_ok = true;
};

double CpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Wall and processor seconds of one conversion.
struct Cost {
    double wall = 0, cpu = 0;
};

template <typename Run> Cost Measure(int who, Run run)
{
    const double cpu = CpuSeconds(who);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run();
    const Cost c{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), CpuSeconds(who) - cpu};
    return ok ? c : Cost{-1, -1};
}

// Each iteration converts the long file and the short one; what the long one
// costs beyond the short one is counted against the seconds between them.
template <typename Convert> void RunPair(benchmark::State& state, int who, Convert convert)
{
    const Media& m = TestMedia();
    if (!m.ok) {
        state.SkipWithError("the DSF files could not be made");
        return;
    }
    Cores cores(state.range(1));
    if (!cores.Ok()) {
        state.SkipWithError("the chosen core cannot be used");
        return;
    }
    double cpu = 0, audio = 0;
    for (auto _ : state) {
        const Cost whole = Measure(who, [&] { return convert(m.longDsf); });
        const Cost start = Measure(who, [&] { return convert(m.shortDsf); });
        if (whole.wall < 0 || start.wall < 0) {
            state.SkipWithError("the conversion failed");
            return;
        }
        state.SetIterationTime(whole.wall - start.wall);
        cpu += whole.cpu - start.cpu;
        audio += m.longSeconds - m.shortSeconds;
    }
    state.counters["x_realtime"] = benchmark::Counter(audio, benchmark::Counter::kIsRate);
    state.counters["cpu_per_audio_s"] = cpu / audio;
}

// Arguments: the PCM rate, and 1 for one core or 0 for all.
void DsdToPcmOurs(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const std::string out = TestMedia().dir.file("ours.pcm");
    RunPair(state, RUSAGE_SELF, [&](const std::string& dsf) {
        HANDLE h = CreateFileA(out.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const int r = DSDtoPCM(dsf.c_str(), h, nullptr, nullptr, rate, 24, 0);
        CloseHandle(h);
        return r == 0;
    });
}

// FFmpeg's decode at the DSD rate / 8, resampled to the rate unless that is 352.8 kHz.
void DsdToPcmFfmpeg(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    const bool one = state.range(1) == 1;
    const std::string out = TestMedia().dir.file("ffmpeg.pcm");
    RunPair(state, RUSAGE_CHILDREN, [&](const std::string& dsf) {
        const std::string command = std::string("ffmpeg -nostdin -y -v error -threads ") + (one ? "1" : "0") +
                                    " -i '" + dsf + "'" + (rate == 352800 ? "" : " -ar " + std::to_string(rate)) +
                                    " -c:a pcm_s24le -f s24le '" + out + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    });
}

// The multiple of real time and the processor seconds that all the threads
// took per second of audio: the load on a busy machine bends the first,
// hardly the second.
void ReportRealTime(benchmark::State& state, double cpuSeconds)
{
    state.counters["x_realtime"] =
        benchmark::Counter(Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_per_audio_s"] = cpuSeconds / (Seconds * static_cast<double>(state.iterations()));
}

// Argument: the cores used, 0 for all.
void PcmToDsdOurs(benchmark::State& state)
{
    const Media& m = TestMedia();
    Cores cores(state.range(0));
    const std::string out = m.dir.file("out.dsf");
    WAVEFORMATEX f{1, 2, 44100, 44100 * 4, 4, 16, 0};
    const double cpu = CpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        HANDLE in = CreateFileA(m.pcm.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        benchmark::DoNotOptimize(
            PCMtoDSD(DSD_FILE_DSF, in, out.c_str(), 2822400, nullptr, nullptr, nullptr, &f, m.pcmBytes, 0));
        CloseHandle(in);
    }
    ReportRealTime(state, CpuSeconds(RUSAGE_SELF) - cpu);
}

// The interpolation kernel of 44.1 kHz into DSD64 in each form this processor has.
void PhaseKernel(benchmark::State& state)
{
    const auto form = static_cast<vxdsd::KernelForm>(state.range(0));
    const vxdsd::ProcessorFeatures f = vxdsd::DetectProcessorFeatures();
    if ((form == vxdsd::KernelForm::Sse3 && !f.sse3) || (form == vxdsd::KernelForm::Avx && !f.avx)) {
        state.SkipWithError("not on this processor");
        return;
    }
    const auto plan = vxdsd::MakeInterpolationPlan(2822400, 44100);
    vxdsd::AlignedFloats x(static_cast<std::size_t>(plan.History() + plan.blockFrames + 1), 0.25f);
    std::vector<float> out(plan.entries.size());
    const auto& k = vxdsd::KernelsOfForm(form);
    for (auto _ : state) {
        k.phase(out.data(), x.data(), plan.tablePointers.data(), plan.l, plan.tapCount, plan.entries.data(),
                static_cast<int>(plan.entries.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}

} // namespace

// Argument: 0 plain loop, 1 SSE, 2 SSE3, 3 AVX.
BENCHMARK(PhaseKernel)->DenseRange(0, 3);
// The target machine of this direction has two cores.
BENCHMARK(PcmToDsdOurs)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::AddCustomContext(
        "dsd_to_pcm", "10-minute DSD64 stereo DSF to raw 24-bit PCM files, less a 1-second file's cost; ours in "
                      "process (all threads' CPU) against the ffmpeg program (the child's CPU), on one core "
                      "(DSD_BENCH_CORE) or all");
    // Arguments: the PCM rate, and 1 for one core or 0 for all. Ours and
    // FFmpeg's one after the other at each rate, so that the machine's load
    // changes as little as it can between the two.
    for (const std::int64_t cores : {1, 0})
        for (const std::int64_t rate : {44100, 48000, 88200, 96000, 176400, 192000, 352800, 384000})
            for (const auto& [name, run] :
                 {std::pair{"DsdToPcmOurs", &DsdToPcmOurs}, {"DsdToPcmFfmpeg", &DsdToPcmFfmpeg}})
                benchmark::RegisterBenchmark(name, run)
                    ->Args({rate, cores})
                    ->Iterations(2)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
