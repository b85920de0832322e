// CPU of all threads per stereo 512-frame block at 48 kHz of the built-in
// limiter, reverb and equaliser, beside the peers the same work is measured
// against: the limiter and the parametric equaliser of lsp-plugins-vst (same
// look-ahead, as many bands) and the algorithmic reverbs of dpf-plugins-vst.
// Every effect is opened, prepared and run through its VST 2 record; a peer
// that is not installed is skipped. A mono peer runs as two instances, one
// per channel, as a host puts it on a stereo track; each reverb reports the
// RT60 of its impulse response, so that like decays are compared.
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

// Either one stereo effect, or two mono ones: the left channel through the
// first, the right through the second.
void Process(const std::vector<AEffect*>& effects, float** in, float** out, int n)
{
    effects[0]->processReplacing(effects[0], in, out, n);
    if (effects.size() > 1)
        effects[1]->processReplacing(effects[1], in + 1, out + 1, n);
}

// RT60 in seconds of the left output's impulse response, from its
// backward-integrated energy between -5 and -25 dB, after five seconds of
// silence (the built-in reverb fades its early sound in over the first);
// 0 for a response that does not fall by 25 dB within six seconds.
double Rt60(const std::vector<AEffect*>& effects)
{
    const int blocks = static_cast<int>(6.0 * kRate) / kBlock, silent = static_cast<int>(5.0 * kRate) / kBlock;
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    float* in[] = {inL.data(), inR.data()};
    float* out[] = {outL.data(), outR.data()};
    for (int b = 0; b < silent; ++b)
        Process(effects, in, out, kBlock);
    std::vector<double> energy;
    for (int b = 0; b < blocks; ++b) {
        inL[0] = inR[0] = b == 0 ? 1.0f : 0.0f;
        Process(effects, in, out, kBlock);
        for (float v : outL)
            energy.push_back(double(v) * v);
    }
    for (size_t i = energy.size() - 1; i-- > 0;)
        energy[i] += energy[i + 1];
    if (!(energy[0] > 0.0))
        return 0.0;
    size_t at5 = 0, at25 = 0;
    for (size_t i = 0; i < energy.size() && at25 == 0; ++i) {
        const double db = 10.0 * std::log10(energy[i] / energy[0]);
        if (at5 == 0 && db <= -5.0)
            at5 = i;
        if (db <= -25.0)
            at25 = i;
    }
    return at25 > at5 ? 3.0 * static_cast<double>(at25 - at5) / kRate : 0.0;
}

// Music-like stereo material a few dB over full scale at its peaks, made
// once: 64 blocks that the loop cycles through.
void Run(benchmark::State& state, const std::vector<AEffect*>& effects)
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
        Process(effects, in, out, kBlock);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Run(benchmark::State& state, AEffect* e)
{
    Run(state, std::vector<AEffect*>{e});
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
    // A decay of 3.5 s gives the RT60 that MaFreeverb has at its defaults,
    // about 1.47 s measured alike.
    SetShownNumber(e, FindParameter(e, "Decay"), 3.5);
    Resume(e);
    state.counters["rt60_s"] = Rt60({e});
    Run(state, e);
    Close(e, nullptr);
}

void Peer(benchmark::State& state, const char* path)
{
    void* modules[2] = {};
    std::vector<AEffect*> effects{OpenPeer(path, modules[0])};
    if (!effects[0]) {
        state.SkipWithError("dpf-plugins-vst is not installed");
        return;
    }
    if (effects[0]->numInputs < 2)
        effects.push_back(OpenPeer(path, modules[1]));
    for (AEffect* e : effects)
        Resume(e);
    state.counters["rt60_s"] = Rt60(effects);
    Run(state, effects);
    for (int i = 0; i < static_cast<int>(effects.size()); ++i)
        Close(effects[i], modules[i]);
}

void BM_DpfMVerb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MVerb-vst.so"); }
void BM_DpfMaFreeverb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MaFreeverb-vst.so"); }
void BM_DpfMaGigaverb(benchmark::State& state) { Peer(state, "/usr/lib/vst/MaGigaverb-vst.so"); }

} // namespace

BENCHMARK(BM_KavlenLimiter)->MeasureProcessCPUTime();
BENCHMARK(BM_LspLimiterStereo)->MeasureProcessCPUTime();
BENCHMARK(BM_KavlenEQAllBands)->MeasureProcessCPUTime();
BENCHMARK(BM_LspParaEqualizerStereo)->MeasureProcessCPUTime();
BENCHMARK(BM_KavlenReverb)->MeasureProcessCPUTime();
BENCHMARK(BM_DpfMVerb)->MeasureProcessCPUTime();
BENCHMARK(BM_DpfMaFreeverb)->MeasureProcessCPUTime();
BENCHMARK(BM_DpfMaGigaverb)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
