// The VST 3 host's cost per block: one stereo block of 512 frames between
// two distinct pairs of host buffers through the handle's effect record
// (buffers handed over, change lists, events) beside the plug-in's own
// process call on the handle's prepared buffers; and the two in turn, batch
// by batch, for their ratio on a loaded machine.
#include "vst3host/VSTHandle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kBlock = 512;

intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

class OpenHandle {
public:
    OpenHandle() : handle_(new VSTHandle(QA_GAIN3_BUNDLE))
    {
        ok_ = OpenVst3Class(handle_, "QA Gain3", 0, 44100, &SilentHost) == 1;
        handle_->SetSideChainEnabled(0);
        handle_->dispatcher(effSetBlockSize, 0, kBlock, nullptr, 0);
        handle_->dispatcher(effMainsChanged, 0, 1, nullptr, 0);
        handle_->dispatcher(effStartProcess, 0, 0, nullptr, 0);
        for (int c = 0; c < 2; ++c) {
            in_[c].resize(kBlock);
            out_[c].resize(kBlock);
            for (int i = 0; i < kBlock; ++i)
                in_[c][static_cast<size_t>(i)] = std::sin(0.01f * static_cast<float>(i));
            inputs_[c] = in_[c].data();
            outputs_[c] = out_[c].data();
        }
    }
    ~OpenHandle()
    {
        handle_->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
        handle_->Close();
        handle_->release();
    }
    bool ok() const { return ok_; }
    VSTHandle* handle() { return handle_; }
    float** inputs() { return inputs_; }
    float** outputs() { return outputs_; }

private:
    VSTHandle* handle_;
    bool ok_ = false;
    std::vector<float> in_[2], out_[2];
    float* inputs_[2];
    float* outputs_[2];
};

OpenHandle& Shared()
{
    static OpenHandle open;
    return open;
}

void BM_Vst3ThroughDispatcher(benchmark::State& state)
{
    OpenHandle& open = Shared();
    if (!open.ok()) {
        state.SkipWithError("the test plug-in did not open");
        return;
    }
    AEffect* effect = open.handle()->effect();
    for (auto _ : state) {
        effect->processReplacing(effect, open.inputs(), open.outputs(), kBlock);
        benchmark::ClobberMemory();
    }
}

void BM_Vst3DirectProcess(benchmark::State& state)
{
    OpenHandle& open = Shared();
    if (!open.ok()) {
        state.SkipWithError("the test plug-in did not open");
        return;
    }
    for (auto _ : state) {
        open.handle()->ProcessDirect(kBlock);
        benchmark::ClobberMemory();
    }
}

// Load that comes and goes falls on both calls alike when they take turns:
// the median of the batches' ratios, dispatcher over direct.
void BM_Vst3DispatcherOverDirect(benchmark::State& state)
{
    OpenHandle& open = Shared();
    if (!open.ok()) {
        state.SkipWithError("the test plug-in did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 64;
    AEffect* effect = open.handle()->effect();
    const auto dispatched = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            effect->processReplacing(effect, open.inputs(), open.outputs(), kBlock);
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto direct = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            open.handle()->ProcessDirect(kBlock);
            benchmark::ClobberMemory();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    std::vector<double> ratios;
    bool dispatcherFirst = true;
    for (auto _ : state) {
        double through = 0, own = 0;
        if (dispatcherFirst) {
            through = dispatched();
            own = direct();
        } else {
            own = direct();
            through = dispatched();
        }
        dispatcherFirst = !dispatcherFirst;
        ratios.push_back(through / own);
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}

} // namespace

BENCHMARK(BM_Vst3ThroughDispatcher);
BENCHMARK(BM_Vst3DirectProcess);
BENCHMARK(BM_Vst3DispatcherOverDirect);
BENCHMARK_MAIN();
