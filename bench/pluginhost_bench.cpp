// The plug-in host's cost. One stereo block of 512 frames through a rack of
// eight slots of the gain plug-in, beside the same eight plug-ins called
// directly one after the other; and an hour's stereo document rendered to a
// wave file through one rack slot, beside the same render with the rack
// empty and beside the plug-in's own processing of an hour. Run the renders
// with TMPDIR on a tmpfs, or the disk's own noise outweighs the plug-in; the
// CPU column is the whole process's, the engine's worker included.
#include "pluginhost/EngineHost.h"
#include "pluginhost/PluginHost.h"

#include "common/StereoWav.h"
#include "document/WaveDocument.h"
#include "playback/WaveOperationController.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 512;
constexpr int kSlots = 8;
constexpr DWORD kRate = 44100;
constexpr std::int64_t kHour = 3600LL * kRate;
const std::string kGain = QA_GAIN_MODULE;

std::string Folder()
{
    static const std::string folder = bench::ScratchFolder("qa-pluginhost-bench");
    return folder;
}

WAVEFORMATEX Format(WORD tag, WORD bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = tag;
    format.nChannels = 2;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = static_cast<WORD>(2 * bits / 8);
    format.nAvgBytesPerSec = kRate * format.nBlockAlign;
    return format;
}

// A host of its own with the gain in the first `slots` rack slots.
std::unique_ptr<PluginHost> GainRack(int slots)
{
    auto host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    PluginListEntry entry;
    entry.name = "Gain";
    entry.path = kGain;
    entry.kind = 0;
    host->PluginList().push_back(entry);
    for (int slot = 0; slot < slots; ++slot)
        host->LoadSlotPlugin(kGain, "Gain", kRate, slot, -1);
    return host;
}

struct Planes {
    std::vector<float> left = std::vector<float>(kBlock, 0.25f), right = std::vector<float>(kBlock, -0.25f);
    float* p[2] = {left.data(), right.data()};
};

void BM_RackOfEightGainSlots(benchmark::State& state)
{
    auto host = GainRack(kSlots);
    host->PrepareRackAndChains(Format(WAVE_FORMAT_IEEE_FLOAT, 32), kBlock);
    Planes in, out;
    int produced = 0;
    for (auto _ : state) {
        host->ProcessRack(in.p, out.p, &produced, kBlock);
        benchmark::ClobberMemory();
    }
    SetPluginHost(nullptr);
}
BENCHMARK(BM_RackOfEightGainSlots)->Unit(benchmark::kMicrosecond);

intptr_t BareHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

void BM_EightGainsCalledDirectly(benchmark::State& state)
{
    void* module = dlopen(kGain.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto entry = reinterpret_cast<VstPluginEntry>(dlsym(module, "VSTPluginMain"));
    std::vector<AEffect*> effects;
    for (int i = 0; i < kSlots; ++i) {
        AEffect* effect = entry(BareHost);
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
        effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effects.push_back(effect);
    }
    Planes a, b, out;
    for (auto _ : state) {
        float** from = a.p;
        float** to = b.p;
        for (AEffect* effect : effects) {
            effect->processReplacing(effect, from, to, kBlock);
            std::swap(from, to);
        }
        std::copy(from[0], from[0] + kBlock, out.p[0]);
        std::copy(from[1], from[1] + kBlock, out.p[1]);
        benchmark::ClobberMemory();
    }
    for (AEffect* effect : effects)
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    dlclose(module);
}
BENCHMARK(BM_EightGainsCalledDirectly)->Unit(benchmark::kMicrosecond);

std::unique_ptr<WaveDocument> HourDocument()
{
    const std::string path = Folder() + "/hour.wav";
    bench::WriteStereo16Wav(path, kHour, [](std::int16_t* block, std::int64_t first, std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
            block[i] = static_cast<std::int16_t>(((first + i) / 2) & 0x7FFF);
    });
    SetEditableSizeLimit(0x18FFFFFFFFLL);
    auto document = std::make_unique<WaveDocument>("", 0, kRate, 16, 2);
    document->AppendFileRange(path.c_str(), kHour, kRate, 0, kHour, 16, 2, false, nullptr);
    return document;
}

// Rendered as the main effect's playback renders: through the rack.
void RenderHour(benchmark::State& state, int slots)
{
    static std::unique_ptr<WaveDocument> document = HourDocument();
    auto host = GainRack(slots);
    EngineHost engine(*host);
    SetOperationPluginHost(&engine);
    CWaveOperationController controller;
    controller.SetMainEffect(GUID{});
    const WAVEFORMATEX format = Format(WAVE_FORMAT_PCM, 16);
    const std::string target = Folder() + "/render.wav";
    for (auto _ : state) {
        const int result = controller.RenderDocument(target.c_str(), &format, document.get(), 1, 1, 0, kOpenEnd, 204,
                                                     204, nullptr, 204, 204, 2, 0, nullptr, nullptr, nullptr, 0, 0,
                                                     0, 0, 0);
        if (result != kOperationStarted)
            state.SkipWithError("render failed");
    }
    SetOperationPluginHost(nullptr);
    SetPluginHost(nullptr);
    state.SetBytesProcessed(state.iterations() * kHour * 4);
}

void BM_RenderHourWithoutSlot(benchmark::State& state)
{
    RenderHour(state, 0);
}
BENCHMARK(BM_RenderHourWithoutSlot)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

void BM_RenderHourThroughOneSlot(benchmark::State& state)
{
    RenderHour(state, 1);
}
BENCHMARK(BM_RenderHourThroughOneSlot)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

// What the plug-in itself costs over an hour, in the engine's 1024-frame calls.
void BM_GainProcessingOfAnHour(benchmark::State& state)
{
    auto host = GainRack(1);
    PluginInstance* gain = host->GetSlot(0).instance.get();
    std::vector<float> l(1024, 0.1f), r(1024, 0.1f), ol(1024), orr(1024);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    AEffect* effect = gain->effect();
    for (auto _ : state) {
        for (std::int64_t at = 0; at < kHour; at += 1024)
            effect->processReplacing(effect, in, out, 1024);
        benchmark::ClobberMemory();
    }
    SetPluginHost(nullptr);
}
BENCHMARK(BM_GainProcessingOfAnHour)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

BENCHMARK_MAIN();
