// Low-latency playback on a private JACK dummy server while another thread
// loads a two-minute file into the memory cache: the time the driver's thread
// takes per buffer (mean, 99th percentile, longest) against the period, the
// engine's overruns, and the server's missed periods as a null client counts
// them, first with the load alone (the machine's own share) and then with
// the engine playing beside it. The server runs on a core apart from this
// process's; the processor time of each while the engine plays is reported.
#include "document/WaveDocument.h"
#include "playback/AudioFileMemoryCache.h"
#include "playback/FillTimes.h"
#include "playback/WaveOperation.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "winui/Session.h"
#include "common/ChildProcess.h"
#include "common/ProcessCpu.h"
#include "common/StereoWav.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRate = 48000;
constexpr int kSeconds = 8;
constexpr std::int64_t kSourceFrames = 10LL * 44100;
constexpr std::int64_t kLongFrames = 120LL * 44100;
constexpr int kSegments = 100;

// jackd -d dummy under a name of its own, found by libjack through JACK_DEFAULT_SERVER.
class DummyServer {
public:
    bool Start(int period)
    {
        const std::string name = "qa-bench-" + std::to_string(getpid()) + "-" + std::to_string(period);
        const std::string rate = std::to_string(kRate);
        const std::string frames = std::to_string(period);
        std::vector<std::string> args = {"jackd", "-n", name, "-d", "dummy", "-r", rate, "-p", frames};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return false;
        core_ = bench::PinApart(pid_);
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        for (int i = 0; i < 100; ++i) {
            jack_status_t status{};
            if (jack_client_t* probe = jack_client_open("qa-probe", JackNoStartServer, &status)) {
                jack_client_close(probe);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    ~DummyServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        unsetenv("JACK_DEFAULT_SERVER");
    }
    pid_t pid() const { return pid_; }
    int core() const { return core_; }

private:
    pid_t pid_ = -1;
    int core_ = -1;
};

// A client that plays silence and counts the periods the server missed.
class NullClient {
public:
    bool Open()
    {
        jack_status_t status{};
        client_ = jack_client_open("qa-null", JackNoStartServer, &status);
        if (!client_)
            return false;
        port_ = jack_port_register(client_, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &NullClient::Process, this);
        jack_set_xrun_callback(client_, [](void* self) { return ++static_cast<NullClient*>(self)->xruns, 0; }, this);
        return port_ && jack_activate(client_) == 0;
    }
    ~NullClient()
    {
        if (client_)
            jack_client_close(client_);
    }
    std::atomic<int> xruns{0};

private:
    static int Process(jack_nframes_t frames, void* self)
    {
        auto* out = static_cast<float*>(jack_port_get_buffer(static_cast<NullClient*>(self)->port_, frames));
        for (jack_nframes_t i = 0; i < frames; ++i)
            out[i] = 0.0f;
        return 0;
    }
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
};

// Loads the long file (converted to the server's rate) and lets it go, over and over.
class Loader {
public:
    Loader(CAudioFileMemoryCache& cache, std::string path)
        : thread_([this, &cache, path] {
              while (!stop_) {
                  cache.Load(path.c_str(), kRate);
                  cache.Release(path.c_str(), FALSE);
                  ++loads;
              }
          })
    {
    }
    ~Loader()
    {
        stop_ = true;
        thread_.join();
    }
    std::atomic<int> loads{0};

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Ten seconds in segments of two cached files in turn: every segment change pins an image.
std::unique_ptr<WaveDocument> AlternatingDocument(const std::string& a, const std::string& b)
{
    auto document = std::make_unique<WaveDocument>("", 0, 44100, 16, 2);
    const std::int64_t piece = kSourceFrames / kSegments;
    for (int s = 0; s < kSegments; ++s)
        document->AppendFileRange((s % 2 ? b : a).c_str(), kSourceFrames, 44100, s * piece, (s + 1) * piece, 16, 2,
                                  true, nullptr);
    return document;
}

bool RunPeriod(int period, CAudioFileMemoryCache& cache, WaveDocument& document, const std::string& longFile)
{
    DummyServer server;
    if (!server.Start(period)) {
        std::printf("period %d: jackd -d dummy did not start\n", period);
        return false;
    }
    NullClient null;
    if (!null.Open())
        return false;
    int aloneXruns = 0;
    int aloneLoads = 0;
    {
        Loader loader(cache, longFile);
        std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
        aloneXruns = null.xruns;
        aloneLoads = loader.loads;
    }
    null.xruns = 0;
    CreateAsioDeviceEngine();
    bool ok = false;
    {
        CWaveOperationController controller;
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0};
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.document = &document;
        request.deviceIndex = GetOutputDeviceId();
        request.format = &format;
        request.rangeEnd = document.GetLength();
        request.loopCount = 0;
        const int started = controller.StartOutputOperation(&request);
        CQVTNewImmWaveOperation* operation = controller.GetOutputOperation();
        if (started == kOperationStarted && operation && operation->GetAsioFillTimes()) {
            int loads = 0;
            const double selfBefore = bench::ProcessCpuSeconds();
            const double serverBefore = bench::CpuSecondsOf(server.pid());
            {
                Loader loader(cache, longFile);
                std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
                loads = loader.loads;
            }
            const double selfCpu = bench::ProcessCpuSeconds() - selfBefore;
            const double serverCpu = bench::CpuSecondsOf(server.pid()) - serverBefore;
            const FillTimes& fills = *operation->GetAsioFillTimes();
            const double periodUs = 1e6 * period / kRate;
            std::printf("%6d %9.0f %8lld %9.1f %8d %8d %9d %9d %7d %11d %11d %8.2f %8.2f %6d\n", period, periodUs,
                        static_cast<long long>(fills.Count()), fills.MeanMicroseconds(),
                        fills.PercentileMicroseconds(0.99), fills.LongestMicroseconds(), operation->GetAsioOverruns(),
                        null.xruns.load(), loads, aloneXruns, aloneLoads, selfCpu, serverCpu, server.core());
            ok = fills.LongestMicroseconds() < periodUs / 2 && operation->GetAsioOverruns() == 0;
        } else {
            std::printf("period %d: playback did not start (%d)\n", period, started);
        }
        controller.StopOperation(kOutputSlot);
    }
    CloseAsioDriver();
    DestroyAsioDeviceEngine();
    return ok;
}

} // namespace

int main()
{
    const std::string folder = bench::ScratchFolder("qa-realtime-bench");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("QA_NO_FORMATCONV5", "1", 1);
    winui::UiSession session(winui::DisplayMode::Headless);
    const std::string a = folder + "/a.wav";
    const std::string b = folder + "/b.wav";
    const std::string longFile = folder + "/long.wav";
    if (!bench::WriteStereo16Wav(a, kSourceFrames, bench::NoiseFill(4)) ||
        !bench::WriteStereo16Wav(b, kSourceFrames, bench::NoiseFill(8)) ||
        !bench::WriteStereo16Wav(longFile, kLongFrames, bench::NoiseFill(2))) {
        std::printf("cannot write the sources in %s\n", folder.c_str());
        return 1;
    }
    CAudioFileMemoryCache cache;
    cache.SetFormat(nullptr, WAVEFORMATEX{WAVE_FORMAT_PCM, 2, 44100, 44100 * 4, 4, 16, 0});
    SetAppAudioFileMemoryCache(&cache);
    WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
    bool ok = true;
    {
        auto document = AlternatingDocument(a, b);
        std::printf("stereo document of %d segments from two cached files, looped at %d Hz; a 120 s file loaded "
                    "and released meanwhile (%d s per run)\n",
                    kSegments, kRate, kSeconds);
        std::printf("%6s %9s %8s %9s %8s %8s %9s %9s %7s %11s %11s %8s %8s %6s\n", "period", "period_us", "fills",
                    "mean_us", "p99_us", "max_us", "overruns", "xruns", "loads", "xruns_alone", "loads_alone", "cpu_s",
                    "jackd_s", "jackd_core");
        for (const int period : {64, 128, 256})
            ok = RunPeriod(period, cache, *document, longFile) && ok;
    }
    SetAppAudioFileMemoryCache(nullptr);
    std::printf("%s: longest fill under half the period and no overrun at every period\n", ok ? "met" : "NOT met");
    return 0;
}
