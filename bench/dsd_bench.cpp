// DSD conversions as multiples of real time, on one core and on all cores:
// a 30-second DSD64 stereo DSF file to 44.1 kHz 24-bit PCM against FFmpeg
// decoding the same file (to its null output) in the same run, and 30
// seconds of 44.1 kHz 16-bit stereo PCM to a DSD64 DSF file; the PCM to DSD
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
#include <string>
#include <vector>

namespace {

constexpr double Seconds = 30.0;

struct Media {
    TempDir dir;
    std::string pcm, dsf;
    std::int64_t pcmBytes = 0;
    bool ok = false;
};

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
    m.dsf = m.dir.file("tone.dsf");
    WriteAllBytes(m.pcm, std::vector<unsigned char>(reinterpret_cast<unsigned char*>(pcm.data()),
                                                    reinterpret_cast<unsigned char*>(pcm.data() + pcm.size())));
    m.pcmBytes = static_cast<std::int64_t>(pcm.size() * 2);
    WAVEFORMATEX f{1, 2, 44100, 44100 * 4, 4, 16, 0};
    HANDLE in = CreateFileA(m.pcm.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    m.ok = PCMtoDSD(DSD_FILE_DSF, in, m.dsf.c_str(), 2822400, nullptr, nullptr, nullptr, &f, m.pcmBytes, 0) == 0;
    CloseHandle(in);
    return m;
}

// Runs the body on the first `count` processors the process may use, or on all of them (0).
class Cores {
public:
    explicit Cores(long count)
    {
        sched_getaffinity(0, sizeof m_all, &m_all);
        if (count > 0) {
            cpu_set_t first;
            CPU_ZERO(&first);
            for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&first) < count; ++c)
                if (CPU_ISSET(c, &m_all))
                    CPU_SET(c, &first);
            sched_setaffinity(0, sizeof first, &first);
        }
    }
    ~Cores() { sched_setaffinity(0, sizeof m_all, &m_all); }

private:
    cpu_set_t m_all;
};

double ProcessCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The multiple of real time, and (for our conversions, which run in this
// process) the processor seconds that all their threads took per second of
// audio: the load on a busy machine bends the first, hardly the second.
void ReportRealTime(benchmark::State& state, double cpuSeconds = -1)
{
    state.counters["x_realtime"] =
        benchmark::Counter(Seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (cpuSeconds >= 0)
        state.counters["cpu_per_audio_s"] = cpuSeconds / (Seconds * static_cast<double>(state.iterations()));
}

void DsdToPcmOurs(benchmark::State& state)
{
    const Media& m = TestMedia();
    if (!m.ok) {
        state.SkipWithError("the DSF file could not be made");
        return;
    }
    Cores cores(state.range(0));
    const std::string out = m.dir.file("out.pcm");
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        HANDLE h = CreateFileA(out.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        benchmark::DoNotOptimize(DSDtoPCM(m.dsf.c_str(), h, nullptr, nullptr, 44100, 24, 0));
        CloseHandle(h);
    }
    ReportRealTime(state, ProcessCpuSeconds() - cpu);
}

void DsdToPcmFfmpeg(benchmark::State& state)
{
    const Media& m = TestMedia();
    const bool one = state.range(0) == 1;
    const std::string command = std::string(one ? "taskset -c 0 " : "") + "ffmpeg -nostdin -v error -threads " +
                                (one ? "1" : "0") + " -i '" + m.dsf + "' -ar 44100 -c:a pcm_s24le -f null - >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
    ReportRealTime(state);
}

void PcmToDsdOurs(benchmark::State& state)
{
    const Media& m = TestMedia();
    Cores cores(state.range(0));
    const std::string out = m.dir.file("out.dsf");
    WAVEFORMATEX f{1, 2, 44100, 44100 * 4, 4, 16, 0};
    const double cpu = ProcessCpuSeconds();
    for (auto _ : state) {
        HANDLE in = CreateFileA(m.pcm.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        benchmark::DoNotOptimize(
            PCMtoDSD(DSD_FILE_DSF, in, out.c_str(), 2822400, nullptr, nullptr, nullptr, &f, m.pcmBytes, 0));
        CloseHandle(in);
    }
    ReportRealTime(state, ProcessCpuSeconds() - cpu);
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
// Argument: the cores used, 0 for all.
BENCHMARK(DsdToPcmOurs)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DsdToPcmFfmpeg)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
// The target machine of this direction has two cores.
BENCHMARK(PcmToDsdOurs)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
