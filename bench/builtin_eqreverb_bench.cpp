// CPU per stereo 512-frame block at 48 kHz of the built-in limiter, reverb
// and equaliser, beside the peers the same work is measured against: the
// limiter and the parametric equaliser of lsp-plugins-vst (same look-ahead,
// as many bands) and the algorithmic reverbs of dpf-plugins-vst. Every
// effect is opened, prepared and run through its VST 2 record; a peer that
// is not installed is skipped.
#include "builtin/BuiltinEntry.h"
#include "eqreverb/EQReverbEntries.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 512;
constexpr float kRate = 48000.0f;

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

intptr_t Dispatch(AEffect* e, int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f)
{
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

std::string Text(AEffect* e, int32_t opcode, int index)
{
    char text[256] = {};
    Dispatch(e, opcode, index, 0, text);
    return text;
}

int FindParameter(AEffect* e, const std::string& name)
{
    for (int i = 0; i < e->numParams; ++i)
        if (Text(e, effGetParamName, i) == name)
            return i;
    return -1;
}

// The normalised value whose shown number is closest to target (monotonic rows).
void SetShownNumber(AEffect* e, int index, double target)
{
    double lo = 0.0, hi = 1.0;
    for (int step = 0; step < 40; ++step) {
        const double mid = 0.5 * (lo + hi);
        e->setParameter(e, index, static_cast<float>(mid));
        (std::atof(Text(e, effGetParamDisplay, index).c_str()) < target ? lo : hi) = mid;
    }
    e->setParameter(e, index, static_cast<float>(0.5 * (lo + hi)));
}

// The first normalised value whose text contains the choice.
bool SetChoice(AEffect* e, int index, const std::string& choice)
{
    for (int step = 0; step <= 200; ++step) {
        e->setParameter(e, index, step / 200.0f);
        if (Text(e, effGetParamDisplay, index).find(choice) != std::string::npos)
            return true;
    }
    return false;
}

AEffect* OpenPeer(const char* path, void*& module)
{
    module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    void* symbol = dlsym(module, "VSTPluginMain");
    if (!symbol)
        symbol = dlsym(module, "main");
    auto main = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(symbol);
    AEffect* e = main ? main(Host) : nullptr;
    if (e)
        Dispatch(e, effOpen);
    return e;
}

void Resume(AEffect* e)
{
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, kRate);
    Dispatch(e, effSetBlockSize, 0, kBlock);
    Dispatch(e, effMainsChanged, 0, 1);
}

// Music-like stereo material a few dB over full scale at its peaks, made
// once: 64 blocks that the loop cycles through.
void Run(benchmark::State& state, AEffect* e)
{
    constexpr int kBlocks = 64;
    static const std::vector<float> material = [] {
        std::vector<float> v(2 * kBlocks * kBlock);
        for (int n = 0; n < kBlocks * kBlock; ++n) {
            v[2 * n] = static_cast<float>(1.4 * std::sin(n * 0.031) * std::sin(n * 0.0007));
            v[2 * n + 1] = static_cast<float>(1.2 * std::sin(n * 0.027 + 1.0) * std::sin(n * 0.0005));
        }
        return v;
    }();
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    float* in[] = {inL.data(), inR.data()};
    float* out[] = {outL.data(), outR.data()};
    int block = 0;
    for (auto _ : state) {
        const float* source = material.data() + 2 * block * kBlock;
        for (int i = 0; i < kBlock; ++i) {
            inL[i] = source[2 * i];
            inR[i] = source[2 * i + 1];
        }
        block = (block + 1) % kBlocks;
        e->processReplacing(e, in, out, kBlock);
        benchmark::DoNotOptimize(outL.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Close(AEffect* e, void* module)
{
    Dispatch(e, effMainsChanged, 0, 0);
    Dispatch(e, effClose);
    if (module)
        dlclose(module);
}

void BM_KavlenLimiter(benchmark::State& state)
{
    AEffect* e = Limiter_VSTEntry(Host);
    Resume(e);
    Run(state, e);
    Close(e, nullptr);
}

void BM_LspLimiterStereo(benchmark::State& state)
{
    void* module = nullptr;
    AEffect* e = OpenPeer("/usr/lib/vst/lsp-plugins/limiter-stereo.so", module);
    if (!e) {
        state.SkipWithError("lsp-plugins-vst is not installed");
        return;
    }
    // The built-in limiter looks 20 samples ahead at 48 kHz.
    SetShownNumber(e, FindParameter(e, "lk"), 20.0 * 1000.0 / kRate);
    Resume(e);
    Run(state, e);
    Close(e, module);
}

void BM_KavlenEQAllBands(benchmark::State& state)
{
    AEffect* e = EQ_VSTEntry(Host);
    // Both cuts at 36 dB/octave and the three bands in, with gain.
    for (int index : {1, 4, 10, 20, 28})
        e->setParameter(e, index, 1.0f);
    for (int index : {2, 5})
        e->setParameter(e, index, 1.0f);
    for (int index : {15, 23, 33})
        e->setParameter(e, index, 0.7f);
    Resume(e);
    Run(state, e);
    Close(e, nullptr);
}

void BM_LspParaEqualizerStereo(benchmark::State& state)
{
    void* module = nullptr;
    AEffect* e = OpenPeer("/usr/lib/vst/lsp-plugins/para-equalizer-x16-stereo.so", module);
    if (!e) {
        state.SkipWithError("lsp-plugins-vst is not installed");
        return;
    }
    // As many filters as the built-in one runs: two cuts and three bells.
    const char* types[] = {"Hi-pass", "Lo-pass", "Bell", "Bell", "Bell"};
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        if (!SetChoice(e, FindParameter(e, "ft_" + n), types[k]))
            SetChoice(e, FindParameter(e, "ft_" + n), "Bell");
        SetChoice(e, FindParameter(e, "s_" + n), "x3");
        e->setParameter(e, FindParameter(e, "g_" + n), 0.7f);
        e->setParameter(e, FindParameter(e, "f_" + n), 0.2f + 0.15f * static_cast<float>(k));
    }
    Resume(e);
    Run(state, e);
    Close(e, module);
}

void BM_KavlenReverb(benchmark::State& state)
{
    AEffect* e = Reverb_VSTEntry(Host);
    Resume(e);
    Run(state, e);
    Close(e, nullptr);
}

void Peer(benchmark::State& state, const char* path)
{
    void* module = nullptr;
    AEffect* e = OpenPeer(path, module);
    if (!e) {
        state.SkipWithError("dpf-plugins-vst is not installed");
        return;
    }
    Resume(e);
    Run(state, e);
    Close(e, module);
}

void BM_DpfMVerb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MVerb-vst.so"); }
void BM_DpfMaFreeverb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MaFreeverb-vst.so"); }
void BM_DpfMaGigaverb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MaGigaverb-vst.so"); }

} // namespace

BENCHMARK(BM_KavlenLimiter);
BENCHMARK(BM_LspLimiterStereo);
BENCHMARK(BM_KavlenEQAllBands);
BENCHMARK(BM_LspParaEqualizerStereo);
BENCHMARK(BM_KavlenReverb);
BENCHMARK(BM_DpfMVerb);
BENCHMARK(BM_DpfMaFreeverb);
BENCHMARK(BM_DpfMaGigaverb);

BENCHMARK_MAIN();
