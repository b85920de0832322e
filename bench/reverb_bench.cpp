// The reverbs against their peers: the convolution engine with a 3-second
// stereo impulse at 48 kHz against zita-convolver at the same block sizes,
// and the algorithmic reverb modules (both engines of the two-engine one)
// against the algorithmic reverbs of Debian's dpf-plugins-vst, all driven as
// VST 2 modules the same way; the shared four-times converter alone, as the
// two-engine reverb runs it per block; and its second
// engine alone, on one thread and with its worker, through its fast forms
// and its one-frame steps, and with its worker the CPU time of all threads.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>
#include <zita-convolver.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/dsp/SamplingRateConverter.h"
#include "impulsereverb/ConvolutionEngine.h"
#include "lsp_impulse_peer.h"
#include "reverbb/NetworkKernels.h"
#include "reverbb/ReverbEngines.h"
#include "vst2/aeffect.h"

namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kImpulseFrames = 3 * kRate;

std::vector<float> Impulse(uint32_t seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<float> n(0.0f, 0.3f);
  std::vector<float> v(kImpulseFrames);
  for (uint32_t i = 0; i < kImpulseFrames; ++i) v[i] = n(rng) * std::exp(-6.9f * static_cast<float>(i) / kImpulseFrames);
  return v;
}

std::vector<double> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  std::vector<double> v(n);
  for (double& x : v) x = u(rng);
  return v;
}

// range(0): host block size; range(1): 0 for partitions of 512/8192, 1 for 1024/16384
void BM_ConvolutionEngine(benchmark::State& state) {
  const auto block = static_cast<int32_t>(state.range(0));
  const std::vector<float> l = Impulse(1), r = Impulse(2);
  std::vector<double> frames(2 * kImpulseFrames);
  for (uint32_t i = 0; i < kImpulseFrames; ++i) {
    frames[2 * i] = l[i];
    frames[2 * i + 1] = r[i];
  }
  impulsereverb::CConvolutionEngine engine;
  engine.LoadImpulseFrames(frames.data(), kImpulseFrames, kRate, kRate);
  engine.SetImpulseTiming(1.0f, 0, true);
  engine.SetBlockMode(static_cast<int32_t>(state.range(1)), 0, true);
  const std::vector<double> inL = Noise(static_cast<size_t>(block) * 64, 3), inR = Noise(inL.size(), 4);
  std::vector<double> outL(static_cast<size_t>(block)), outR(static_cast<size_t>(block));
  size_t at = 0;
  for (auto _ : state) {
    engine.Process(inL.data() + at, inR.data() + at, outL.data(), outR.data(), block);
    at = (at + static_cast<size_t>(block)) % inL.size();
    benchmark::DoNotOptimize(outL.data());
  }
  state.counters["us_per_block"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// wall time and the CPU time of all threads per block, the workers' included
BENCHMARK(BM_ConvolutionEngine)
    ->Args({64, 0})
    ->Args({512, 0})
    ->Args({64, 1})
    ->Args({512, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// range(0): block size (the quantum and the smallest partition); range(1): the largest partition
void BM_ZitaConvolver(benchmark::State& state) {
  const auto block = static_cast<uint32_t>(state.range(0));
  std::vector<float> l = Impulse(1), r = Impulse(2);
  // The peer is stopped but never freed: its level threads at times miss
  // the stop at small quanta (its clean-up then waits for ever), and those
  // that take it still write to their level after check_stop() has reported
  // them stopped, so freeing it then corrupted the heap, and some later
  // allocation aborted the run.
  auto* peer = new Convproc;
  Convproc& conv = *peer;
  if (conv.configure(2, 2, kImpulseFrames, block, block, static_cast<uint32_t>(state.range(1)), 0.0f) != 0) {
    state.SkipWithError("configure");
    delete peer;
    return;
  }
  conv.impdata_create(0, 0, 1, l.data(), 0, static_cast<int32_t>(kImpulseFrames));
  conv.impdata_create(1, 1, 1, r.data(), 0, static_cast<int32_t>(kImpulseFrames));
  if (conv.start_process(0, 0) != 0) {
    state.SkipWithError("start_process");
    conv.cleanup();
    delete peer;
    return;
  }
  const std::vector<double> in = Noise(static_cast<size_t>(block) * 64, 3);
  size_t at = 0;
  for (auto _ : state) {
    float* a = conv.inpdata(0);
    float* b = conv.inpdata(1);
    for (uint32_t i = 0; i < block; ++i) a[i] = b[i] = static_cast<float>(in[at + i]);
    conv.process(true);  // waits for its own lower-priority levels, as our engine waits for its workers
    benchmark::DoNotOptimize(conv.outdata(0)[0]);
    at = (at + block) % in.size();
  }
  conv.stop_process();
  state.counters["us_per_block"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// the peer's partitions end at 8192 frames: it refuses 16384
BENCHMARK(BM_ZitaConvolver)
    ->Args({64, 8192})
    ->Args({512, 8192})
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Peers ask for the rate and block size while they are created.
intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterGetSampleRate: return kRate;
    case audioMasterGetBlockSize: return 512;
    default: return 0;
  }
}

// One module through its entry and its record, as a host drives it, with
// the given (parameter, normalised value) settings, on blocks of block
// frames; prepare, when given, readies the running module.
void RunModule(benchmark::State& state, const std::string& path,
               const std::vector<std::pair<int32_t, float>>& settings = {}, int32_t block = 512,
               const std::function<bool(AEffect*, int32_t)>& prepare = {}) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    state.SkipWithError(("cannot open " + path).c_str());
    return;
  }
  void* symbol = dlsym(module, "VSTPluginMain");
  if (symbol == nullptr) symbol = dlsym(module, "main");  // older modules export only this name
  auto entry = reinterpret_cast<VstPluginEntry>(symbol);
  AEffect* e = entry != nullptr ? entry(&Host) : nullptr;
  if (e == nullptr) {
    state.SkipWithError("no effect");
    dlclose(module);
    return;
  }
  e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
  e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
  e->dispatcher(e, effSetBlockSize, 0, block, nullptr, 0.0f);
  e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
  for (const auto& [index, value] : settings) e->setParameter(e, index, value);
  if (prepare && !prepare(e, block)) {
    state.SkipWithError("not ready");
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    dlclose(module);
    return;
  }
  const std::vector<double> noise = Noise(static_cast<size_t>(block), 5);
  const auto frames = static_cast<size_t>(block);
  std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames);
  for (int32_t i = 0; i < block; ++i) inL[static_cast<size_t>(i)] = inR[static_cast<size_t>(i)] = static_cast<float>(noise[static_cast<size_t>(i)]);
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  for (auto _ : state) {
    e->processReplacing(e, in, out, block);
    benchmark::DoNotOptimize(outL.data());
  }
  e->dispatcher(e, effMainsChanged, 0, 0, nullptr, 0.0f);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
  dlclose(module);
  state.counters["us_per_block"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One 512-frame stereo block up four times and back down, with the CPU time
// of all threads.
void BM_Converter(benchmark::State& state) {
  constexpr int32_t kBlock = 512, kFactor = 4;
  framework::SamplingRateConverter up, down;
  up.SetFactor(kFactor);
  down.SetFactor(kFactor);
  const std::vector<double> inL = Noise(kBlock, 7), inR = Noise(kBlock, 8);
  std::vector<double> wideL(kBlock * kFactor), wideR(kBlock * kFactor), outL(kBlock), outR(kBlock);
  for (auto _ : state) {
    up.Upsample(inL.data(), inR.data(), wideL.data(), wideR.data(), kBlock);
    down.Downsample(wideL.data(), wideR.data(), outL.data(), outR.data(), kBlock);
    benchmark::DoNotOptimize(outL.data());
    benchmark::DoNotOptimize(outR.data());
  }
}
BENCHMARK(BM_Converter)->UseRealTime()->MeasureProcessCPUTime();

// The second engine on the default room with blocks of noise; threaded:
// the comb lines on its worker.
struct EngineRun {
  EngineRun(bool threaded, int32_t frames)
      : engine(threaded), block(frames), inL(Noise(static_cast<size_t>(frames), 7)),
        inR(Noise(static_cast<size_t>(frames), 8)), outL(static_cast<size_t>(frames)), outR(static_cast<size_t>(frames)) {
    engine.SetSampleRate(kRate);
    engine.SetSize(static_cast<double>(10.0f / 340.0f * 10.0f));
    engine.SetDecayTime(2.0);
  }
  void Block() {
    engine.ProcessBlock(inL.data(), inR.data(), outL.data(), outR.data(), block);
    benchmark::DoNotOptimize(outL.data());
  }
  reverbb::CReverbB engine;
  int32_t block;
  std::vector<double> inL, inR, outL, outR;
};

// range(0) 0 all on the caller's thread, 1 with the worker; range(1) the
// block size.
void BM_ReverbBEngine(benchmark::State& state) {
  EngineRun run(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  for (auto _ : state) run.Block();
}
BENCHMARK(BM_ReverbBEngine)->Args({0, 512})->Args({1, 512})->UseRealTime();

// The same through the one-frame steps alone, as before the fast forms.
void BM_ReverbBEngineOneFrameSteps(benchmark::State& state) {
  reverbb::UseFastForms(false);
  BM_ReverbBEngine(state);
  reverbb::UseFastForms(true);
}
BENCHMARK(BM_ReverbBEngineOneFrameSteps)->Args({0, 512})->Args({1, 512})->UseRealTime();
// Both engines' CPU time of all their threads per block beside their wall
// time, on blocks of 64 and 512 frames, to compare under taskset with one
// core and with two.
BENCHMARK(BM_ReverbBEngine)->ArgsProduct({{0, 1}, {64, 512, 1024, 2048, 4096}})->UseRealTime()->MeasureProcessCPUTime();

// As a host plays: one block per period of its frames at the rate, the CPU
// time of all the process's threads per block counted, the waits between
// blocks included (a worker that spins there shows).
void BM_ReverbBEnginePaced(benchmark::State& state) {
  EngineRun run(state.range(0) != 0, static_cast<int32_t>(state.range(1)));
  const auto period = std::chrono::nanoseconds(static_cast<int64_t>(1e9 * run.block / kRate));
  auto next = std::chrono::steady_clock::now();
  timespec start{}, end{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
  for (auto _ : state) {
    run.Block();
    next += period;
    std::this_thread::sleep_until(next);
  }
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
  const double cpu = static_cast<double>(end.tv_sec - start.tv_sec) * 1e6 + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-3;
  state.counters["cpu_us_per_block"] = cpu / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ReverbBEnginePaced)->ArgsProduct({{0, 1}, {64, 512}})->UseRealTime()->Iterations(400);

}  // namespace

BENCHMARK_CAPTURE(RunModule, Reverb, std::string(QA_REVERB_MODULE))->UseRealTime();
// engine 0 on the caller's thread, engine 1 with its worker
BENCHMARK_CAPTURE(RunModule, ReverbB_engine0, std::string(QA_REVERBB_MODULE))->UseRealTime();
BENCHMARK_CAPTURE(RunModule, ReverbB_engine1, std::string(QA_REVERBB_MODULE),
                  std::vector<std::pair<int32_t, float>>{{3, 1.0f}})
    ->UseRealTime();
BENCHMARK_CAPTURE(RunModule, ReverbB_engine1, std::string(QA_REVERBB_MODULE),
                  std::vector<std::pair<int32_t, float>>{{3, 1.0f}})
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RunModule, ReverbB_engine1_64, std::string(QA_REVERBB_MODULE),
                  std::vector<std::pair<int32_t, float>>{{3, 1.0f}}, 64)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RunModule, MVerb, std::string("/usr/lib/vst/MVerb-vst.so"))->UseRealTime();
BENCHMARK_CAPTURE(RunModule, MVerb_64, std::string("/usr/lib/vst/MVerb-vst.so"), {}, 64)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RunModule, MaFreeverb, std::string("/usr/lib/vst/MaFreeverb-vst.so"))->UseRealTime();
BENCHMARK_CAPTURE(RunModule, MaGigaverb, std::string("/usr/lib/vst/MaGigaverb-vst.so"))->UseRealTime();

namespace {

// The impulse convolver of lsp-plugins-vst with the engine's 3-second
// impulse; range(0) the block size, range(1) its FFT frame size in
// samples. Wall time and the CPU time of all threads per block.
void BM_LspImpulseResponses(benchmark::State& state) {
  char folder[] = "/tmp/qa-lsp-irXXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string wav = std::string(folder) + "/ir.wav";
  if (!bench_peers::WriteStereoWav(wav, Impulse(1), Impulse(2), kRate)) {
    state.SkipWithError("cannot write the impulse");
    rmdir(folder);
    return;
  }
  // its frame sizes run 512 .. 65536 in eight steps over 0 .. 1
  const float frame = static_cast<float>(std::log2(static_cast<double>(state.range(1)) / 512.0) / 7.0);
  RunModule(state, bench_peers::kLspImpulseModule, {{1, frame}}, static_cast<int32_t>(state.range(0)),
            [&wav](AEffect* e, int32_t block) { return bench_peers::LoadLspImpulse(e, wav, block); });
  unlink(wav.c_str());
  rmdir(folder);
}
BENCHMARK(BM_LspImpulseResponses)
    ->Args({64, 8192})
    ->Args({512, 8192})
    ->Args({64, 16384})
    ->Args({512, 16384})
    ->Args({64, 32768})
    ->Args({512, 32768})
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
