// A 512-frame stereo block through the gain plug-in and through the six-band
// equaliser with its six bands on: each one's 64-bit build called in process,
// and its 32-bit build through the bridge library and its PlugHost32 process
// (started directly, or under the user-mode emulator on a kernel without
// 32-bit support). The difference is the bridge's round trip; a 48 kHz
// period of 512 frames is 10.67 ms. The bridge's process runs on a core apart
// from the benchmark's, and its processor time per block is reported beside
// that of this process (every thread).
#include "vst2/aeffect.h"
#include "common/ChildProcess.h"
#include "common/ProcessCpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBlock = 512;

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct Loaded {
    void* library = nullptr;
    AEffect* effect = nullptr;
    pid_t child = -1;
    int childCore = -1;
};

// The process the bridge started while opening, moved off our cores.
void PinBridgeProcess(Loaded& loaded, const std::vector<pid_t>& before)
{
    for (const pid_t pid : bench::ChildPids())
        if (std::find(before.begin(), before.end(), pid) == before.end()) {
            loaded.child = pid;
            loaded.childCore = bench::PinApart(pid);
            return;
        }
}

Loaded Open(const std::string& path, const char* bridged)
{
    Loaded loaded;
    loaded.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!loaded.library)
        return loaded;
    auto entry = reinterpret_cast<VstPluginEntry>(dlsym(loaded.library, "VSTPluginMain"));
    loaded.effect = entry ? entry(Host) : nullptr;
    if (!loaded.effect)
        return loaded;
    if (bridged) {
        const std::vector<pid_t> before = bench::ChildPids();
        reinterpret_cast<void (*)(void*, const char*)>(dlsym(loaded.library, "SetRealDll"))(loaded.effect->object,
                                                                                         bridged);
        reinterpret_cast<void (*)(void*, int32_t)>(dlsym(loaded.library, "SetThredNumber"))(loaded.effect->object,
                                                                                          65535);
        if (loaded.effect->dispatcher(loaded.effect, effVendorSpecific, 0, 0, nullptr, 0.0f) != 0) {
            loaded.effect = nullptr;
            return loaded;
        }
        PinBridgeProcess(loaded, before);
    } else {
        loaded.effect->dispatcher(loaded.effect, effOpen, 0, 0, nullptr, 0.0f);
    }
    loaded.effect->dispatcher(loaded.effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    loaded.effect->dispatcher(loaded.effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
    loaded.effect->dispatcher(loaded.effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    return loaded;
}

// Six peaks on, alternately cut and boosted, as the equaliser benchmark sets them.
Loaded SixBands(const Loaded& loaded)
{
    if (loaded.effect)
        for (int b = 0; b < 6; ++b) {
            loaded.effect->setParameter(loaded.effect, 3 + b, 1.0f);
            loaded.effect->setParameter(loaded.effect, 9 + b, 0.25f);
            loaded.effect->setParameter(loaded.effect, 21 + b, b % 2 ? 0.7f : 0.3f);
        }
    return loaded;
}

void RunBlocks(benchmark::State& state, const Loaded& loaded)
{
    if (!loaded.effect) {
        state.SkipWithError("the plug-in did not open");
        return;
    }
    std::vector<float> in[2] = {std::vector<float>(kBlock, 0.25f), std::vector<float>(kBlock, -0.25f)};
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    const double selfBefore = bench::ProcessCpuSeconds();
    const double childBefore = loaded.child > 0 ? bench::CpuSecondsOf(loaded.child) : 0;
    for (auto _ : state) {
        loaded.effect->processReplacing(loaded.effect, inputs, outputs, kBlock);
        benchmark::DoNotOptimize(out[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
    const double blocks = static_cast<double>(state.iterations());
    state.counters["cpu_us_self"] = 1e6 * (bench::ProcessCpuSeconds() - selfBefore) / blocks;
    if (loaded.child > 0) {
        state.counters["cpu_us_child"] = 1e6 * (bench::CpuSecondsOf(loaded.child) - childBefore) / blocks;
        state.SetLabel("bridge process on core " + std::to_string(loaded.childCore));
    }
}

Loaded& InProcess()
{
    static Loaded loaded = Open(QA_GAIN_MODULE, nullptr);
    return loaded;
}

Loaded& Bridged()
{
    static Loaded loaded = Open(QA_BRIDGE_LIBRARY, QA_GAIN32_MODULE);
    return loaded;
}

Loaded& SixBandInProcess()
{
    static Loaded loaded = SixBands(Open(QA_SIX_BAND_MODULE, nullptr));
    return loaded;
}

Loaded& SixBandBridged()
{
    static Loaded loaded = SixBands(Open(QA_BRIDGE_LIBRARY, QA_SIX_BAND32_MODULE));
    return loaded;
}

void Close(Loaded& loaded)
{
    // The bridged record's close also ends its process and removes its blocks.
    if (loaded.effect)
        loaded.effect->dispatcher(loaded.effect, effClose, 0, 0, nullptr, 0.0f);
    loaded.effect = nullptr;
}

void BM_InProcessBlock(benchmark::State& state)
{
    RunBlocks(state, InProcess());
}
BENCHMARK(BM_InProcessBlock);

void BM_BridgedBlock(benchmark::State& state)
{
    RunBlocks(state, Bridged());
}
BENCHMARK(BM_BridgedBlock)->UseRealTime();

void BM_SixBandInProcessBlock(benchmark::State& state)
{
    RunBlocks(state, SixBandInProcess());
}
BENCHMARK(BM_SixBandInProcessBlock);

void BM_SixBandBridgedBlock(benchmark::State& state)
{
    RunBlocks(state, SixBandBridged());
}
BENCHMARK(BM_SixBandBridgedBlock)->UseRealTime();

// Blocks timed one by one while `load` threads spin beside them, from a
// caller at the real-time priority the host's audio worker takes when the
// system grants one: the figures a player meets on a busy machine (p50, p99
// and the longest block, in microseconds; a 48 kHz period is 10667).
void RunBlocksUnderLoad(benchmark::State& state, const Loaded& loaded)
{
    if (!loaded.effect) {
        state.SkipWithError("the plug-in did not open");
        return;
    }
    // The load first, so that it does not inherit the caller's priority.
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int i = 0; i < state.range(0); ++i)
        load.emplace_back([&stop] {
            volatile unsigned spin = 0;
            while (!stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    const bool realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    std::vector<float> in[2] = {std::vector<float>(kBlock, 0.25f), std::vector<float>(kBlock, -0.25f)};
    std::vector<float> out[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loaded.effect->processReplacing(loaded.effect, inputs, outputs, kBlock);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(out[0][0]);
    }
    stop = true;
    for (std::thread& thread : load)
        thread.join();
    sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &normal);
    std::sort(micros.begin(), micros.end());
    auto at = [&micros](double share) { return micros[static_cast<std::size_t>(share * (micros.size() - 1))]; };
    if (!micros.empty()) {
        state.counters["p50_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = micros.back();
    }
    state.counters["real_time_caller"] = realTime ? 1 : 0;
}

void BM_InProcessBlockUnderLoad(benchmark::State& state)
{
    RunBlocksUnderLoad(state, InProcess());
}
BENCHMARK(BM_InProcessBlockUnderLoad)->Arg(0)->Arg(40)->Iterations(4000)->UseRealTime();

void BM_BridgedBlockUnderLoad(benchmark::State& state)
{
    RunBlocksUnderLoad(state, Bridged());
}
BENCHMARK(BM_BridgedBlockUnderLoad)->Arg(0)->Arg(40)->Iterations(4000)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Close(InProcess());
    Close(Bridged());
    Close(SixBandInProcess());
    Close(SixBandBridged());
    return 0;
}
